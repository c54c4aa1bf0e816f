#include "molecule/scene/outline_texts.h"

#include <GL/gl.h>

#include <QString>

#include "molecule/scene/gl_resources.h"

namespace molecule {

TOTexts::TOTexts(const SceneFont& text_font, std::uint32_t text_colour, int size) {
  set_font(text_font, text_colour, size);
}

void TOTexts::set_font(const SceneFont& text_font, std::uint32_t text_colour, int size) {
  font = text_font;
  const float scale = static_cast<float>(size) * 0.2f;
  set_scale(scale, scale, scale);
  colour = colour_from_value(text_colour);
}

void TOTexts::apply_material(MaterialState& state) const {
  state.load(MaterialFace::front_and_back, mat_ambient, mat_diffuse, mat_specular, shininess, mat_emission);
}

void TOTexts::draw(GlResources& gl) const {
  glPushMatrix();
  turn_by_view_angles(scene_angle_x, scene_angle_y, scene_angle_z);
  draw_text(gl);
  glPopMatrix();
}

void TOTexts::draw_text(GlResources& gl) const {
  glColor3f(colour[0], colour[1], colour[2]);
  glPushMatrix();
  glScalef(scene_scale[0], scene_scale[1], scene_scale[2]);
  glTranslatef(position[0], position[1], position[2]);
  glScalef(own_scale[0], own_scale[1], own_scale[2]);
  for (char32_t code : QString::fromStdString(text).toStdU32String()) gl.outline_glyph(font, code, extrusion);
  glPopMatrix();
}

}  // namespace molecule
