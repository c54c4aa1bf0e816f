#include "molecule/scene/bitmap_texts.h"

#include <GL/gl.h>

#include "molecule/scene/gl_resources.h"

namespace molecule {

TBTexts::TBTexts(const SceneFont& text_font, std::uint32_t text_colour) { set_font(text_font, text_colour); }

void TBTexts::set_font(const SceneFont& text_font, std::uint32_t text_colour) {
  font = text_font;
  colour = colour_from_value(text_colour);
}

std::string TBTexts::drawable_bytes() const {
  std::string bytes;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < GlResources::kBitmapGlyphCount) bytes.push_back(c);
  }
  return bytes;
}

void TBTexts::draw(GlResources& gl) const {
  glPushMatrix();
  turn_by_view_angles(scene_angle_x, scene_angle_y, scene_angle_z);
  draw_text(gl);
  glPopMatrix();
}

void TBTexts::draw_text(GlResources&) const {
  const std::string bytes = drawable_bytes();
  glListBase(GlResources::kBitmapListBase);
  glColor3f(colour[0], colour[1], colour[2]);
  glPushMatrix();
  glScalef(scene_scale[0], scene_scale[1], scene_scale[2]);
  glTranslatef(position[0], position[1], position[2]);
  glRasterPos3f(0, 0, 0);
  if (!bytes.empty()) glCallLists(static_cast<GLsizei>(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
  glPopMatrix();
}

}  // namespace molecule
