#pragma once
// Draws every 3-D text of the scene from one vertex array instead of one
// display list call per glyph: the software renderer pays for every call,
// and a library structure labels thousands of atoms. Each glyph's solid is
// placed, scaled and lit as the text's own drawing would place it (under
// the scene's turn); the array is made again only when the scene marks its
// objects changed or the scale changes.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "molecule/scene/glyphs.h"
#include "molecule/scene/outline_texts.h"

namespace molecule {

class TSence;

class OutlineTextBatch {
 public:
  // Draws the scene's 3-D texts under the current modelview matrix (the
  // scene's view turn, without its scale). Context current.
  void draw(const TSence& scene);
  std::size_t triangles() const { return vertices_.size() / 3; }

 private:
  struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float r, g, b;
  };
  const GlyphMesh& glyph(const SceneFont& font, char32_t code, float extrusion);
  void build(const TSence& scene);

  std::map<std::tuple<std::string, char32_t, float>, GlyphMesh> glyphs_;
  std::vector<Vertex> vertices_;
  std::uint64_t built_generation_ = 0;
  std::array<float, 3> built_scale_{};
  std::array<float, 3> last_normal_{0, 0, 1};  // of the last glyph vertex, as given
  bool has_last_normal_ = false;
  bool built_ = false;
};

}  // namespace molecule
