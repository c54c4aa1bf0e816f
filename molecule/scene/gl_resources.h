#pragma once
// What the scene keeps inside its OpenGL context: the GLU quadric, display
// lists of the quadric shapes, the bitmap glyph lists at list base 1000 and
// the outline glyph lists. Every member function needs the context current.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "molecule/scene/scene_font.h"

struct GLUquadric;

namespace molecule {

// Turns the current matrix by the scene's view angles in degrees: about x,
// then y, then z (the turn of the scene and of each object and text in it).
void turn_by_view_angles(float angle_x, float angle_y, float angle_z);

class GlResources {
 public:
  static constexpr unsigned kBitmapListBase = 1000;
  static constexpr int kBitmapGlyphCount = 127;  // codes 0 to 126
  static constexpr std::size_t kShapeCacheLimit = 4096;
  static constexpr std::size_t kGlyphCacheLimit = 4000;

  GlResources();
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  // Quadric shapes, drawn through cached display lists. A sphere or
  // cylinder small on the screen takes fewer slices (and stacks): the
  // fewest whose outline strays at most half a pixel from the circle, at
  // least 6. It looks the same and costs the software renderer far less. A cylinder is
  // one stack high (its shading does not change along its length) and drawn
  // one unit long, stretched along z to its height.
  void sphere(float radius, int slices, int stacks);
  void cylinder(float base_radius, float top_radius, float height, int slices, int stacks);
  void disk(float inner_radius, float outer_radius, int slices, int loops);

  // Builds the 127 bitmap glyph lists from `font` unless they already show it.
  void use_bitmap_font(const SceneFont& font);
  const std::optional<std::string>& bitmap_font_key() const { return bitmap_font_; }

  // Draws the outline glyph of `code` and moves along x by its advance.
  void outline_glyph(const SceneFont& font, char32_t code, float extrusion);
  std::size_t outline_glyph_count() const { return glyphs_.size(); }

  // While picking (selection render mode) shapes are drawn directly: this
  // system's software OpenGL cannot run display lists in selection mode.
  void set_selecting(bool selecting) { selecting_ = selecting; }
  // Screen pixels per model unit of the frame being drawn (0: unknown, full detail).
  void set_pixels_per_unit(float pixels) { pixels_per_unit_ = pixels; }
  float pixels_per_unit() const { return pixels_per_unit_; }
  // The tessellation a shape of `radius` gets for the wanted one: as few
  // sides as keep its outline within half a pixel of the circle, but not
  // fewer than `least`.
  int detail(float radius, int wanted, int least = 6) const;

  // The context about to be drawn in: lists made in another context are
  // forgotten (they belong to that context).
  void use_context(const void* context);
  const void* context() const { return context_; }

  // A new display list name outside the bitmap glyph lists.
  static unsigned new_list();

  // Deletes every display list; the context must be current.
  void release();

 private:
  struct ShapeKey {
    int kind;
    float a, b, c;
    int d, e;
    auto tie() const { return std::tie(kind, a, b, c, d, e); }
    bool operator<(const ShapeKey& o) const { return tie() < o.tie(); }
  };
  bool call_shape(const ShapeKey& key);

  GLUquadric* quadric_ = nullptr;
  const void* context_ = nullptr;
  bool selecting_ = false;
  float pixels_per_unit_ = 0;
  std::map<ShapeKey, unsigned> shapes_;
  std::optional<std::string> bitmap_font_;
  std::map<std::tuple<std::string, char32_t, float>, unsigned> glyphs_;
};

}  // namespace molecule
