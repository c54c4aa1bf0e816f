/*
 * Holds a flat text's font and converted colour, and filters its text to the bytes that have
 * glyphs.
 */
#include "molecule/scene/bitmap_texts.h"


namespace molecule {

TBTexts::TBTexts(const SceneFont& text_font, std::uint32_t text_colour) { set_font(text_font, text_colour); }

void TBTexts::set_font(const SceneFont& text_font, std::uint32_t text_colour) {
  font = text_font;
  colour = colour_from_value(text_colour);
}

std::string TBTexts::drawable_bytes() const {
  std::string bytes;
  for (char c : text) {
    // Read as unsigned so that bytes above 127 fail the test instead of passing as negative
    // values.
    const auto code = static_cast<unsigned char>(c);
    if (code < kBitmapGlyphCount) bytes.push_back(c);
  }
  return bytes;
}

}  // namespace molecule
