/*
 * Copies font settings from one FontFields to another, optionally keeping the receiver's colour,
 * and resets a BUTTON's box to zero size with fixed grey colours.
 */
#include "lab/model/annotation.h"

namespace lab {

void FontFields::set_font(const FontFields& font, bool keep_color) {
  charset = font.charset;
  // With keep_color the receiver's own colour survives while every other font field is copied.
  if (!keep_color) font_color = font.font_color;
  font_height = font.font_height;
  pitch = font.pitch;
  font_size = font.font_size;
  font_style = font.font_style;
  font_name = font.font_name;
}

FontFields default_label_font() { return FontFields{}; }

void BUTTON::reset_box() {
  btn_width = 0;
  btn_height = 0;
  btn_style = 1;
  border_color = 0x969696;
  hover_border_color = 0x969696;
  face_color = 0xBFBFBF;
  hover_color = 0xDCDCDC;
  spare = {};
}

}  // namespace lab
