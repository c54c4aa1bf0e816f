#include "molecule/scene/outline_text_batch.h"

#include <GL/gl.h>

#include <QString>

#include "molecule/scene/scene.h"

namespace molecule {

const GlyphMesh& OutlineTextBatch::glyph(const SceneFont& font, char32_t code, float extrusion) {
  const auto key = std::make_tuple(font.glyph_key(), code, extrusion);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) it = glyphs_.emplace(key, build_outline_glyph(font, code, extrusion)).first;
  return it->second;
}

void OutlineTextBatch::build(const TSence& s) {
  vertices_.clear();
  has_last_normal_ = false;
  const std::array<float, 3> scene_scale{s.scale_x, s.scale_y, s.scale_z};
  for (const auto& text : s.outline_texts()) {
    if (!text) continue;
    const TOTexts& t = *text;
    // The text's own drawing: scene scale, then its position, then its
    // own scale, each glyph moved along x by the advances before it. Normals
    // take the inverse of the scales, as OpenGL's normal matrix gives them.
    float scale[3], inverse[3];
    for (int k = 0; k < 3; ++k) {
      scale[k] = scene_scale[static_cast<std::size_t>(k)] * t.own_scale[static_cast<std::size_t>(k)];
      inverse[k] = scale[k] != 0 ? 1 / scale[k] : 0;
    }
    float advance = 0;
    for (char32_t code : QString::fromStdString(t.text).toStdU32String()) {
      const GlyphMesh& mesh = glyph(t.font, code, t.extrusion);
      for (std::size_t i = 0; i + 5 < mesh.vertices.size(); i += 6) {
        const float* v = &mesh.vertices[i];
        const float local[3] = {v[0] + advance, v[1], v[2]};
        Vertex out{};
        float* p = &out.x;
        float* n = &out.nx;
        for (int k = 0; k < 3; ++k) {
          p[k] = scene_scale[static_cast<std::size_t>(k)] * t.position[static_cast<std::size_t>(k)] + scale[k] * local[k];
          n[k] = v[3 + k] * inverse[k];
        }
        out.r = t.colour[0], out.g = t.colour[1], out.b = t.colour[2];
        vertices_.push_back(out);
        last_normal_ = {v[3], v[4], v[5]};
        has_last_normal_ = true;
      }
      advance += mesh.advance;
    }
  }
  built_generation_ = s.object_generation();
  built_scale_ = scene_scale;
  built_ = true;
}

void OutlineTextBatch::draw(const TSence& s) {
  if (s.outline_texts().empty()) return;
  const std::array<float, 3> scale{s.scale_x, s.scale_y, s.scale_z};
  if (!built_ || built_generation_ != s.object_generation() || built_scale_ != scale) build(s);
  if (vertices_.empty()) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &vertices_[0].x);
  glNormalPointer(GL_FLOAT, sizeof(Vertex), &vertices_[0].nx);
  glColorPointer(3, GL_FLOAT, sizeof(Vertex), &vertices_[0].r);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  // The current normal the texts' drawing leaves behind (the flat texts'
  // raster position takes it): the last glyph vertex's, as given.
  if (has_last_normal_) glNormal3f(last_normal_[0], last_normal_[1], last_normal_[2]);
}

}  // namespace molecule
