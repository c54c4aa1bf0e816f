/*
 * Draws a batch of TBTexts as bitmap glyph quads with a small GLSL 1.20 program, placed the way a
 * fixed-function raster position would be. Each text's anchor goes through its own turned and
 * scaled modelview and the current projection, and a text whose anchor falls outside the clip
 * volume is dropped. draw reads the matrices, viewport, current normal and lighting from the
 * current GL context. It fills placed_, stamps_ and looks_ in step, and may let TextOcclusion
 * clear shown_ entries for texts hidden behind the depth buffer. It then packs the shown glyphs
 * into corners_ for one glDrawArrays call. use_font rebuilds the atlas when the font's glyph key
 * changes, and upload_atlas re-sends it when its generation moves on.
 */
#include "molecule/scene/flat_text_drawing.h"

#include <GL/gl.h>

#include <QOpenGLShaderProgram>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "molecule/scene/context_lighting.h"
#include "molecule/scene/glyph_atlas.h"
#include "molecule/scene/glyphs.h"

namespace molecule {

namespace {

// The texts come lit (their colour the one the light gives their raster
// position, worked out once per colour and turn): the corners only pass it on.
constexpr const char* kGlyphVertex = R"(#version 120
uniform vec2 viewport;
uniform vec2 atlas_size;
void main() {
  gl_FrontColor = gl_Color;
  gl_TexCoord[0] = vec4(gl_MultiTexCoord0.xy / atlas_size, 0.0, 1.0);
  gl_Position = vec4(2.0 * gl_Vertex.xy / viewport - 1.0, 2.0 * gl_Vertex.z - 1.0, 1.0);
}
)";

// Atlas texels with alpha below 0.5 are discarded, so glyphs get hard edges and leave the pixels
// around them untouched.
constexpr const char* kGlyphFragment = R"(#version 120
uniform sampler2D glyphs;
void main() {
  if (texture2D(glyphs, gl_TexCoord[0].st).a < 0.5) discard;
  gl_FragColor = gl_Color;
}
)";

using Matrix4 = std::array<float, 16>;  // column-major, as OpenGL keeps it

// Column-major product a × b: element (row, column c) sits at c × 4 + row.
Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r{};
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += a[static_cast<std::size_t>(k * 4 + row)] * b[static_cast<std::size_t>(c * 4 + k)];
      r[static_cast<std::size_t>(c * 4 + row)] = v;
    }
  }
  return r;
}

// glRotatef about one of the axes (0 x, 1 y, 2 z).
Matrix4 turn_about(int axis, float degrees) {
  Matrix4 r{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float a = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  // i and j are the other two axes in cyclic order. For z (axis 2), i = 0 and j = 1, which puts s
  // at column 0 row 1 and −s at column 1 row 0, the usual z rotation.
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  r[static_cast<std::size_t>(i * 4 + i)] = c;
  r[static_cast<std::size_t>(j * 4 + j)] = c;
  r[static_cast<std::size_t>(i * 4 + j)] = s;
  r[static_cast<std::size_t>(j * 4 + i)] = -s;
  return r;
}

// Column-major matrix times a column vector.
std::array<float, 4> transform(const Matrix4& m, const std::array<float, 4>& v) {
  std::array<float, 4> r{};
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) r[static_cast<std::size_t>(row)] += m[static_cast<std::size_t>(k * 4 + row)] * v[static_cast<std::size_t>(k)];
  }
  return r;
}

// The modelview a text's own drawing uses: the base turned by the text's
// view angles, then scaled by its scene scale.
Matrix4 text_matrix(const Matrix4& base, const TBTexts& t) {
  // The turns about x, y and z, then the scale, are applied in the order of successive glRotatef
  // and glScalef calls.
  Matrix4 m = multiply(base, turn_about(0, t.scene_angle_x));
  m = multiply(m, turn_about(1, t.scene_angle_y));
  m = multiply(m, turn_about(2, t.scene_angle_z));
  return multiply(m, Matrix4{t.scene_scale[0], 0, 0, 0, 0, t.scene_scale[1], 0, 0, 0, 0, t.scene_scale[2], 0, 0, 0, 0, 1});
}

// The depth difference the depth buffer surely keeps apart, when the
// depth test keeps only nearer pixels and records them; otherwise none, and
// no text may be left out as hidden.
std::optional<float> depth_step_that_hides() {
  if (glIsEnabled(GL_DEPTH_TEST) != GL_TRUE) return std::nullopt;
  GLboolean writes = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
  GLint test = GL_ALWAYS, bits = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &test);
  glGetIntegerv(GL_DEPTH_BITS, &bits);
  if (writes != GL_TRUE || test != GL_LESS || bits <= 0 || bits > 32) return std::nullopt;
  // Four steps of the depth buffer's resolution: with 24 bits that is 4 / 2^24 ≈ 2.4e−7 in window
  // depth.
  return 4.0f / static_cast<float>(std::exp2(bits));
}

}  // namespace

FlatTextDrawing::FlatTextDrawing() {
  // The program is compiled once; if any stage fails, program_ stays empty and draw returns at
  // once, drawing nothing.
  auto program = std::make_unique<QOpenGLShaderProgram>();
  if (program->addShaderFromSourceCode(QOpenGLShader::Vertex, kGlyphVertex) &&
      program->addShaderFromSourceCode(QOpenGLShader::Fragment, kGlyphFragment) && program->link()) {
    program_ = std::move(program);
  }
}

FlatTextDrawing::~FlatTextDrawing() = default;

void FlatTextDrawing::release() {
  // Deletes the texture in the current context and marks the atlas for a fresh upload if drawing
  // goes on.
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  texture_ = 0;
  uploaded_ = false;
}

void FlatTextDrawing::use_font(const SceneFont& font) {
  const std::string key = font.glyph_key();
  // The same glyph key with an atlas already built costs nothing; otherwise all kBitmapGlyphCount
  // glyphs are rasterised anew.
  if (font_key_ == key && atlas_) return;
  atlas_ = std::make_unique<GlyphAtlas>(rasterise_bitmap_glyphs(font, 0, kBitmapGlyphCount));
  font_key_ = key;
  uploaded_ = false;
}

void FlatTextDrawing::upload_atlas() {
  // Skipped while the texture already holds this atlas generation.
  if (texture_ != 0 && uploaded_ && uploaded_generation_ == atlas_->generation()) return;
  if (texture_ == 0) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // Rows of one-byte alpha texels need not be a multiple of four wide, so unpack alignment is set
  // to 1 and the previous value is restored after the upload.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> texels = atlas_->texels();
  // Pads or trims the texels to exactly width × height bytes, the amount glTexImage2D reads.
  texels.resize(static_cast<std::size_t>(atlas_->width() * atlas_->height()), 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlas_->width(), atlas_->height(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
               texels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  uploaded_generation_ = atlas_->generation();
  uploaded_ = true;
}

void FlatTextDrawing::draw(const std::vector<std::unique_ptr<TBTexts>>& texts, const SceneFont& font,
                           bool leave_out_hidden) {
  if (!program_) return;
  use_font(font);
  Matrix4 base{}, projection{};
  glGetFloatv(GL_MODELVIEW_MATRIX, base.data());
  glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
  GLint viewport[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // These defaults stand only until glGetFloatv fills in the context's current normal.
  std::array<float, 4> current_normal{0, 0, 1, 0};
  glGetFloatv(GL_CURRENT_NORMAL, current_normal.data());
  const ContextLighting lighting;
  // The per-frame vectors are members, so their capacity is reused from frame to frame.
  placed_.clear();
  stamps_.clear();
  looks_.clear();
  // Every text of a frame usually carries the scene's one turn and scale:
  // its matrix and normal are worked out once for a run of such texts.
  std::optional<std::array<float, 6>> turn;
  Matrix4 m{};
  std::array<float, 3> n{};
  // Texts of one colour under one turn are lit alike unless a light or the
  // viewer stands at a point.
  std::optional<std::array<float, 3>> lit_colour_of;
  Look lit{};
  for (const auto& text : texts) {
    if (!text) continue;
    const TBTexts& t = *text;
    const std::array<float, 6> text_turn{t.scene_angle_x,  t.scene_angle_y,  t.scene_angle_z,
                                         t.scene_scale[0], t.scene_scale[1], t.scene_scale[2]};
    // An empty optional differs from any turn, so the first text always builds m and n; later
    // texts rebuild them only when an angle or scale changes.
    if (turn != text_turn) {
      m = text_matrix(base, t);
      n = eye_normal(m, {current_normal[0], current_normal[1], current_normal[2]});
      turn = text_turn;
      // A new normal invalidates the cached lit colour.
      lit_colour_of.reset();
    }
    const std::array<float, 4> eye = transform(m, {t.position[0], t.position[1], t.position[2], 1});
    const std::array<float, 4> clip = transform(projection, eye);
    const float w = clip[3];
    // A raster position outside the view draws nothing of its text.
    if (!std::all_of(clip.begin(), clip.end(), [](float c) { return std::isfinite(c); })) continue;
    // Like a raster position, the anchor must lie within −w..w on every axis with w > 0: with w =
    // 2, a clip x of 2.5 drops the text.
    if (!(w > 0) || std::abs(clip[0]) > w || std::abs(clip[1]) > w || std::abs(clip[2]) > w) continue;
    // Pixels from the viewport origin: NDC x = 0 on an 800-pixel viewport gives 400. NDC depth
    // −1..1 maps to 0..1.
    const float xr = (clip[0] / w + 1) * static_cast<float>(viewport[2]) / 2;
    const float yr = (clip[1] / w + 1) * static_cast<float>(viewport[3]) / 2;
    const float zr = (clip[2] / w + 1) / 2;
    const std::size_t first = stamps_.size();
    atlas_->add_stamps(t.drawable_bytes(), stamps_);
    // A text with no drawable glyphs is skipped before anything is pushed, which keeps placed_ and
    // looks_ index-aligned.
    if (stamps_.size() == first) continue;
    placed_.push_back({static_cast<int>(std::floor(xr)), static_cast<int>(std::floor(yr)), zr, first,
                       stamps_.size() - first});
    const std::array<float, 3> colour{t.colour[0], t.colour[1], t.colour[2]};
    // The colour is lit again when it differs from the last lit one, or for every text when a
    // positional light or viewer makes each eye position matter.
    if (lit_colour_of != colour || lighting.depends_on_position()) {
      const std::array<float, 3> c = lighting.lit(colour, n, {eye[0], eye[1], eye[2]});
      lit = {c[0], c[1], c[2]};
      lit_colour_of = colour;
    }
    looks_.push_back(lit);
  }
  // Every text starts shown; occlusion can only clear entries, and it runs only when asked and the
  // depth state gives a usable step.
  shown_.assign(placed_.size(), 1);
  if (const std::optional<float> step = leave_out_hidden ? depth_step_that_hides() : std::nullopt) {
    occlusion_.find_shown(placed_, stamps_, *atlas_, viewport[2], viewport[3], *step, shown_);
  }
  corners_.clear();
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    if (!shown_[i]) continue;
    const TextOcclusion::PlacedText& p = placed_[i];
    const Look& look = looks_[i];
    // Each glyph gets four corners, counter-clockwise from the bottom left, in window pixels and
    // atlas texels. The vertex shader divides by the viewport and atlas sizes.
    for (std::size_t s = p.first_stamp; s < p.first_stamp + p.stamp_count; ++s) {
      const GlyphAtlas::Stamp& g = stamps_[s];
      const auto x0 = static_cast<float>(viewport[0] + p.x + g.left);
      const auto y0 = static_cast<float>(viewport[1] + p.y + g.bottom);
      const float x1 = x0 + static_cast<float>(g.width), y1 = y0 + static_cast<float>(g.height);
      const auto u0 = static_cast<float>(g.u), v0 = static_cast<float>(g.v);
      const float u1 = u0 + static_cast<float>(g.width), v1 = v0 + static_cast<float>(g.height);
      for (const auto& [cx, cy, u, v] : {std::array<float, 4>{x0, y0, u0, v0}, std::array<float, 4>{x1, y0, u1, v0},
                                         std::array<float, 4>{x1, y1, u1, v1}, std::array<float, 4>{x0, y1, u0, v1}}) {
        corners_.push_back({cx, cy, p.depth, u, v, look.r, look.g, look.b});
      }
    }
  }
  // With nothing visible, neither the texture upload nor the program bind happens.
  if (corners_.empty()) return;
  upload_atlas();
  program_->bind();
  program_->setUniformValue("viewport", static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
  program_->setUniformValue("glyphs", 0);
  program_->setUniformValue("atlas_size", static_cast<float>(atlas_->width()), static_cast<float>(atlas_->height()));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // The Corner arrays are interleaved, so each pointer starts at its field of the first corner and
  // strides by sizeof(Corner).
  glVertexPointer(3, GL_FLOAT, sizeof(Corner), &corners_[0].x);
  glColorPointer(3, GL_FLOAT, sizeof(Corner), &corners_[0].r);
  glClientActiveTexture(GL_TEXTURE0);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Corner), &corners_[0].u);
  // GL_QUADS takes four corners per glyph.
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(corners_.size()));
  // Client arrays, the texture binding and the program are switched off again, so later
  // fixed-function drawing starts from the usual state.
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindTexture(GL_TEXTURE_2D, 0);
  program_->release();
}

}  // namespace molecule
