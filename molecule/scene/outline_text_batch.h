#pragma once
// Draws every 3-D text of the scene from one vertex array instead of one
// display list call per glyph: the software renderer pays for every call,
// and a library structure labels thousands of atoms. Each glyph's solid is
// placed, scaled and lit as the text's own drawing would place it (under
// the scene's turn), its outline as fine as its size on the screen needs;
// the array is made again only when the scene marks its objects changed or
// the scale or zoom changes, and kept in a buffer object of the context
// between those changes.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "molecule/scene/gl_array.h"
#include "molecule/scene/glyphs.h"
#include "molecule/scene/outline_texts.h"
#include "molecule/scene/view_groups.h"

namespace molecule {

class TSence;

class OutlineTextBatch {
 public:
  // Draws the scene's 3-D texts under the current modelview matrix (the
  // scene's view turn, without its scale). Groups of texts wholly outside
  // the view are left out. Context current.
  void draw(const TSence& scene);
  std::size_t triangles() const { return indices_.size() / 3; }
  // Triangles sent by the last draw (those of the groups in view).
  std::size_t triangles_drawn() const { return triangles_drawn_; }
  // The next draw builds the array again (a new context, or the context
  // about to go: it must be current then).
  void forget();

 private:
  struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float r, g, b;
  };
  // A glyph's solid with each distinct vertex (position and normal) kept
  // once: the triangles' corners share them, so a frame transforms each once.
  struct IndexedGlyph {
    std::vector<std::array<float, 6>> vertices;
    std::vector<std::uint32_t> indices;
    float advance = 0;
  };
  // The glyph's solid, its outline simplified within `tolerance` (em).
  const IndexedGlyph& glyph(const SceneFont& font, char32_t code, float extrusion, float tolerance);
  void build(const TSence& scene);
  void close_group(std::size_t first_vertex, std::size_t first_index);

  std::map<std::tuple<std::string, char32_t, float, float>, IndexedGlyph> glyphs_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  ViewGroups groups_;  // of consecutive texts' indices
  std::size_t triangles_drawn_ = 0;
  GlArray vertex_array_{QOpenGLBuffer::VertexBuffer};
  GlArray index_array_{QOpenGLBuffer::IndexBuffer};
  std::uint64_t built_generation_ = 0;
  std::array<float, 3> built_scale_{};
  float built_zoom_divisor_ = 0;  // with the scale, the glyphs' size on the screen
  std::array<float, 3> last_normal_{0, 0, 1};  // of the last glyph vertex, as given
  bool has_last_normal_ = false;
  // Every text keeps its solids' turning sense (no mirroring scale), so the
  // faces turned away from the viewer lie behind the solid and can be left
  // out before they are rasterised.
  bool unmirrored_ = false;
  bool built_ = false;
};

}  // namespace molecule
