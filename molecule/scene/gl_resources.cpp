/*
 * Keeps what the scene draws through display lists in its OpenGL context. Quadric shapes and
 * outline glyphs are compiled into a list on first use, kept in maps keyed by every argument that
 * shapes them, and called afterwards. The 127 bitmap glyph lists sit at a fixed base and are
 * rebuilt only when the font key changes. A full map or a missing list name makes a shape or glyph
 * draw directly, and so does picking for shapes. use_context forgets the maps without deleting
 * anything, while release deletes every list.
 */
#include "molecule/scene/gl_resources.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "molecule/scene/glyphs.h"

namespace molecule {

namespace {

enum ShapeKind { kSphere, kCylinder, kDisk };

// A glyph without bits gets the one-byte dummy, so glBitmap still has a pointer and still moves
// the raster position by the advance; such glyphs only space the text.
void compile_bitmap_glyph(unsigned list, const BitmapGlyph& glyph) {
  glNewList(list, GL_COMPILE);
  const GLubyte none = 0;
  glBitmap(glyph.width, glyph.height, glyph.x_origin, glyph.y_origin, glyph.advance, 0,
           glyph.bits.empty() ? &none : glyph.bits.data());
  glEndList();
}

// Each vertex is six floats, position then normal, and a short tail is ignored. The glTranslatef
// is compiled into the list with the triangles, so calling the list also moves the pen.
void draw_mesh(const GlyphMesh& mesh) {
  glBegin(GL_TRIANGLES);
  for (std::size_t i = 0; i + 5 < mesh.vertices.size(); i += 6) {
    const float* v = &mesh.vertices[i];
    glNormal3f(v[3], v[4], v[5]);
    glVertex3f(v[0], v[1], v[2]);
  }
  glEnd();
  glTranslatef(mesh.advance, 0, 0);
}

}  // namespace

void turn_by_view_angles(float angle_x, float angle_y, float angle_z) {
  glRotatef(angle_x, 1, 0, 0);
  glRotatef(angle_y, 0, 1, 0);
  glRotatef(angle_z, 0, 0, 1);
}

// The bitmap glyph lists use names 1000 to 1126 without reserving them, so a name glGenLists hands
// out in that range is passed over and another one is asked for. A 0 from a failed glGenLists ends
// the loop and is returned.
unsigned GlResources::new_list() {
  GLuint list = glGenLists(1);
  while (list >= GlResources::kBitmapListBase &&
         list < GlResources::kBitmapListBase + GlResources::kBitmapGlyphCount) {
    list = glGenLists(1);
  }
  return list;
}

GlResources::GlResources() {
  quadric_ = gluNewQuadric();
  if (quadric_ != nullptr) {
    gluQuadricDrawStyle(quadric_, GLU_FILL);
    gluQuadricNormals(quadric_, GLU_SMOOTH);
  }
}

GlResources::~GlResources() {
  if (quadric_ != nullptr) gluDeleteQuadric(quadric_);
}

bool GlResources::call_shape(const ShapeKey& key) {
  if (selecting_) return false;
  auto it = shapes_.find(key);
  if (it != shapes_.end()) {
    glCallList(it->second);
    return true;
  }
  if (shapes_.size() >= kShapeCacheLimit) return false;
  const GLuint list = new_list();
  if (list == 0) return false;
  glNewList(list, GL_COMPILE);
  switch (key.kind) {
    case kSphere:
      gluSphere(quadric_, key.a, key.d, key.e);
      break;
    case kCylinder:
      gluCylinder(quadric_, key.a, key.b, key.c, key.d, key.e);
      break;
    default:
      gluDisk(quadric_, key.a, key.b, key.d, key.e);
      break;
  }
  glEndList();
  shapes_.emplace(key, list);
  glCallList(list);
  return true;
}

int GlResources::detail(float radius, int wanted, int least) const {
  // A pixel scale of 0 or NaN keeps full detail. Example: 100 pixels a unit and radius 0.05 give 5
  // pixels; acos(0.9) is about 0.451 and pi over that is 6.97, so the shape gets 7 sides instead
  // of a wanted 20. Radius 1 gives 100 pixels and 32 sides, so the wanted 20 stays.
  if (!(pixels_per_unit_ > 0) || wanted <= least) return wanted;
  const float pixels = std::abs(radius) * pixels_per_unit_;
  if (!std::isfinite(pixels)) return wanted;
  if (pixels <= 1) return least;
  // A polygon of n sides strays r (1 - cos(pi / n)) from its circle.
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kStray = 0.5;
  const double sides = std::ceil(kPi / std::acos(1.0 - kStray / pixels));
  return sides >= wanted ? wanted : std::max(least, static_cast<int>(sides));
}

void GlResources::sphere(float radius, int slices, int stacks) {
  if (quadric_ == nullptr) return;
  slices = detail(radius, slices);
  stacks = detail(radius, stacks);
  // The key holds the radius and the reduced counts, so each distinct radius and detail gets a
  // list of its own.
  if (!call_shape({kSphere, radius, 0, 0, slices, stacks})) gluSphere(quadric_, radius, slices, stacks);
}

void GlResources::cylinder(float base_radius, float top_radius, float height, int slices, int stacks) {
  if (quadric_ == nullptr) return;
  // A tube of equal radii keeps its normals when stretched along its axis,
  // so one list serves every length; a cone keeps its own length.
  stacks = 1;
  slices = detail(std::max(base_radius, top_radius), slices);
  const bool tube = base_radius == top_radius;
  const float list_height = tube ? 1.0f : height;
  // Push and pop keep the stretch along z from reaching whatever the caller draws next.
  glPushMatrix();
  if (tube) glScalef(1, 1, height);
  if (!call_shape({kCylinder, base_radius, top_radius, list_height, slices, stacks})) {
    gluCylinder(quadric_, base_radius, top_radius, list_height, slices, stacks);
  }
  glPopMatrix();
}

void GlResources::disk(float inner_radius, float outer_radius, int slices, int loops) {
  if (quadric_ == nullptr) return;
  if (!call_shape({kDisk, inner_radius, outer_radius, 0, slices, loops})) {
    gluDisk(quadric_, inner_radius, outer_radius, slices, loops);
  }
}

void GlResources::use_bitmap_font(const SceneFont& font) {
  const std::string key = font.glyph_key();
  if (bitmap_font_ == key) return;
  const std::vector<BitmapGlyph> glyphs = rasterise_bitmap_glyphs(font, 0, kBitmapGlyphCount);
  // glBitmap copies the bits when the list is compiled, under the current unpack state. Glyph rows
  // are padded only to whole bytes, so alignment 1 is set for the compile and the caller's
  // alignment is restored afterwards.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int c = 0; c < kBitmapGlyphCount; ++c) {
    compile_bitmap_glyph(kBitmapListBase + static_cast<unsigned>(c), glyphs[static_cast<std::size_t>(c)]);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  bitmap_font_ = key;
}

void GlResources::outline_glyph(const SceneFont& font, char32_t code, float extrusion) {
  const auto key = std::make_tuple(font.glyph_key(), code, extrusion);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) {
    glCallList(it->second);
    return;
  }
  const GlyphMesh mesh = build_outline_glyph(font, code, extrusion);
  if (glyphs_.size() >= kGlyphCacheLimit) {
    draw_mesh(mesh);  // a full cache draws the glyph without keeping it
    return;
  }
  const GLuint list = new_list();
  if (list == 0) {
    draw_mesh(mesh);
    return;
  }
  glNewList(list, GL_COMPILE);
  draw_mesh(mesh);
  glEndList();
  glyphs_.emplace(key, list);
  glCallList(list);
}

void GlResources::use_context(const void* context) {
  if (context == context_) return;
  shapes_.clear();
  glyphs_.clear();
  bitmap_font_.reset();
  context_ = context;
}

void GlResources::release() {
  for (const auto& [key, list] : shapes_) glDeleteLists(list, 1);
  shapes_.clear();
  for (const auto& [key, list] : glyphs_) glDeleteLists(list, 1);
  glyphs_.clear();
  if (bitmap_font_) glDeleteLists(kBitmapListBase, kBitmapGlyphCount);
  bitmap_font_.reset();
}

}  // namespace molecule
