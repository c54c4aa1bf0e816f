/*
 * Sets a 3-D text's font, a uniform scale of a fifth of its point size, and its colour, and loads
 * the text's own material for both faces.
 */
#include "molecule/scene/outline_texts.h"


namespace molecule {

TOTexts::TOTexts(const SceneFont& text_font, std::uint32_t text_colour, int size) {
  set_font(text_font, text_colour, size);
}

void TOTexts::set_font(const SceneFont& text_font, std::uint32_t text_colour, int size) {
  font = text_font;
  // A 10-point font gives a scale of 2 on every axis.
  const float scale = static_cast<float>(size) * 0.2f;
  set_scale(scale, scale, scale);
  colour = colour_from_value(text_colour);
}

void TOTexts::apply_material(MaterialState& state) const {
  state.load(MaterialFace::front_and_back, mat_ambient, mat_diffuse, mat_specular, shininess, mat_emission);
}

}  // namespace molecule
