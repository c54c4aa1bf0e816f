#include "molecule/scene/outline_text_batch.h"

#include <GL/gl.h>

#include <QString>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

#include "molecule/scene/scene.h"

namespace molecule {

const OutlineTextBatch::IndexedGlyph& OutlineTextBatch::glyph(const SceneFont& font, char32_t code, float extrusion,
                                                               float tolerance) {
  const auto key = std::make_tuple(font.glyph_key(), code, extrusion, tolerance);
  auto [it, added] = glyphs_.try_emplace(key);
  IndexedGlyph& indexed = it->second;
  if (!added) return indexed;
  const GlyphMesh mesh = build_outline_glyph(font, code, extrusion, tolerance);
  indexed.advance = mesh.advance;
  // Vertices are the same when their bits are (no rounding, no NaN order).
  std::map<std::array<std::uint32_t, 6>, std::uint32_t> seen;
  for (std::size_t i = 0; i + 5 < mesh.vertices.size(); i += 6) {
    std::array<float, 6> v;
    std::copy_n(&mesh.vertices[i], 6, v.begin());
    const auto [at, is_new] =
        seen.try_emplace(std::bit_cast<std::array<std::uint32_t, 6>>(v), static_cast<std::uint32_t>(indexed.vertices.size()));
    if (is_new) indexed.vertices.push_back(v);
    indexed.indices.push_back(at->second);
  }
  return indexed;
}

namespace {

constexpr int kGroupTexts = 32;  // texts per group of the view test

// How far (em) a glyph's outline may stray for an em of `em_pixels` on the
// screen: a fifth of a pixel, in halving steps so that few sizes of one
// glyph are kept; none above 64 pixels, where every point of the font's
// outline is drawn.
float outline_tolerance(float em_pixels) {
  if (!(em_pixels > 0) || !std::isfinite(em_pixels)) return 0;
  float tolerance = 1.0f / 256;
  if (0.2f / em_pixels < tolerance) return 0;
  while (tolerance * 2 <= 0.2f / em_pixels && tolerance < 0.25f) tolerance *= 2;
  return tolerance;
}

}  // namespace

void OutlineTextBatch::close_group(std::size_t first_vertex, std::size_t first_index) {
  BoundingBox box;
  for (std::size_t v = first_vertex; v < vertices_.size(); ++v) box.add(vertices_[v].x, vertices_[v].y, vertices_[v].z);
  groups_.add(first_index, indices_.size(), box);
}

void OutlineTextBatch::build(const TSence& s) {
  vertices_.clear();
  indices_.clear();
  groups_.clear();
  std::size_t group_vertex = 0, group_index = 0;
  int group_texts = 0;
  has_last_normal_ = false;
  unmirrored_ = true;
  const std::array<float, 3> scene_scale{s.scale_x, s.scale_y, s.scale_z};
  // The view shows 2 width / zoom_divisor units across its width pixels.
  const float pixels_per_unit = s.zoom_divisor / 2;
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
    if (!(scale[0] * scale[1] * scale[2] > 0)) unmirrored_ = false;
    const float tolerance = outline_tolerance(std::max(std::abs(scale[0]), std::abs(scale[1])) * pixels_per_unit);
    float advance = 0;
    for (char32_t code : QString::fromStdString(t.text).toStdU32String()) {
      const IndexedGlyph& g = glyph(t.font, code, t.extrusion, tolerance);
      const auto base = static_cast<std::uint32_t>(vertices_.size());
      for (const std::array<float, 6>& v : g.vertices) {
        const float local[3] = {v[0] + advance, v[1], v[2]};
        Vertex out{};
        float* p = &out.x;
        float* n = &out.nx;
        for (int k = 0; k < 3; ++k) {
          p[k] = scene_scale[static_cast<std::size_t>(k)] * t.position[static_cast<std::size_t>(k)] + scale[k] * local[k];
          n[k] = v[3 + static_cast<std::size_t>(k)] * inverse[k];
        }
        out.r = t.colour[0], out.g = t.colour[1], out.b = t.colour[2];
        vertices_.push_back(out);
      }
      for (std::uint32_t i : g.indices) indices_.push_back(base + i);
      if (!g.indices.empty()) {
        const std::array<float, 6>& last = g.vertices[g.indices.back()];
        last_normal_ = {last[3], last[4], last[5]};
        has_last_normal_ = true;
      }
      advance += g.advance;
    }
    if (++group_texts == kGroupTexts) {
      close_group(group_vertex, group_index);
      group_vertex = vertices_.size(), group_index = indices_.size(), group_texts = 0;
    }
  }
  close_group(group_vertex, group_index);
  vertex_array_.upload(vertices_);
  index_array_.upload(indices_);
  built_generation_ = s.object_generation();
  built_scale_ = scene_scale;
  built_zoom_divisor_ = s.zoom_divisor;
  built_ = true;
}

void OutlineTextBatch::forget() {
  built_ = false;
  vertex_array_.forget();
  index_array_.forget();
}

void OutlineTextBatch::draw(const TSence& s) {
  triangles_drawn_ = 0;
  if (s.outline_texts().empty()) return;
  const std::array<float, 3> scale{s.scale_x, s.scale_y, s.scale_z};
  if (!built_ || built_generation_ != s.object_generation() || built_scale_ != scale ||
      built_zoom_divisor_ != s.zoom_divisor) {
    build(s);
  }
  if (indices_.empty()) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  const std::uintptr_t v = vertex_array_.bind(vertices_.data());
  glVertexPointer(3, GL_FLOAT, sizeof(Vertex), gl_address(v, offsetof(Vertex, x)));
  glNormalPointer(GL_FLOAT, sizeof(Vertex), gl_address(v, offsetof(Vertex, nx)));
  glColorPointer(3, GL_FLOAT, sizeof(Vertex), gl_address(v, offsetof(Vertex, r)));
  const std::uintptr_t i = index_array_.bind(indices_.data());
  const GLboolean culling = glIsEnabled(GL_CULL_FACE);
  GLint cull_face = GL_BACK, front_face = GL_CCW;
  glGetIntegerv(GL_CULL_FACE_MODE, &cull_face);
  glGetIntegerv(GL_FRONT_FACE, &front_face);
  if (unmirrored_) {
    // The glyph solids are closed and wound counter-clockwise seen from outside.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
  }
  groups_.for_runs_in_view(s.turn_box(), [&](std::size_t first, std::size_t count) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   gl_address(i, first * sizeof(std::uint32_t)));
    triangles_drawn_ += count / 3;
  });
  if (!culling) glDisable(GL_CULL_FACE);
  glCullFace(static_cast<GLenum>(cull_face));
  glFrontFace(static_cast<GLenum>(front_face));
  index_array_.release();
  vertex_array_.release();
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  // The current normal the texts' drawing leaves behind (the flat texts'
  // raster position takes it): the last glyph vertex's, as given.
  if (has_last_normal_) glNormal3f(last_normal_[0], last_normal_[1], last_normal_[2]);
}

}  // namespace molecule
