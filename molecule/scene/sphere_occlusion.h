#pragma once
// SphereOcclusion: which spheres of a frame are wholly hidden behind nearer
// spheres, so that the sphere program need not shade them. A packed
// structure hides most of its atoms, and the program writes each pixel's
// depth itself, which makes the software renderer shade every covered pixel
// of every sphere before its depth test.
//
// The test is conservative: a coarse grid over the window keeps, per cell,
// the least depth (view z, larger is nearer) that some sphere is known to
// reach over the whole cell; a sphere is hidden when every cell its square
// touches holds a depth nearer than the sphere's own nearest point within
// that cell (towards its rim a sphere's surface falls away). What is
// left out could not have shown, whatever the drawing order, so the picture
// stays the same. Of a sphere partly hidden, only the rectangle around the
// cells not surely covered need be drawn: its pixels outside that rectangle
// lose the depth test anyway, and most of a crowded frame's shaded pixels
// are such hidden parts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "molecule/scene/view_box.h"

namespace molecule {

class SphereOcclusion {
 public:
  struct Sphere {
    float x, y, z;  // centre, model units
    float radius;   // model units
  };
  // The part of a sphere's square that may show, in fractions of its radius
  // across and up from its centre (the whole square is -1 to 1 both ways).
  struct Part {
    float left = -1, right = 1, bottom = -1, top = 1;
    friend bool operator==(const Part&, const Part&) = default;
  };
  // Works out the hidden spheres of a frame of `width` x `height` pixels
  // showing `view` (orthographic; the matrix has one scale for all axes).
  void compute(const std::vector<Sphere>& spheres, const ViewBox& view, int width, int height);
  // Nothing hidden.
  void clear() {
    hidden_.clear();
    last_hidden_.clear();
    parts_.clear();
  }
  bool hidden(std::size_t sphere) const { return sphere < hidden_.size() && hidden_[sphere] != 0; }
  Part shown_part(std::size_t sphere) const { return sphere < parts_.size() ? parts_[sphere] : Part{}; }
  std::size_t hidden_count() const;

 private:
  struct OnScreen {
    float x, y;    // window pixels
    float pixels;  // radius in pixels
    float z;       // view depth of the centre, larger is nearer
    float radius;  // view units
    bool usable;   // finite and inside the depth range: may hide and be hidden
  };
  OnScreen project(const Sphere& s, const ViewBox& view, float pixels_per_unit, int width, int height) const;
  void cover(const OnScreen& s);
  // The part of the sphere outside the surely covered cells; none when all
  // of it is covered.
  std::optional<Part> uncovered_part(const OnScreen& s) const;

  int columns_ = 0;
  int rows_ = 0;
  float depth_margin_ = 0;
  std::vector<float> nearest_;  // per cell
  std::vector<std::uint8_t> hidden_;
  std::vector<std::uint8_t> last_hidden_;  // of the previous frame
  std::vector<Part> parts_;
  std::vector<OnScreen> on_screen_;
};

}  // namespace molecule
