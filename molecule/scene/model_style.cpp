/*
 * Maps between the six-item style list and the fields of ModelStyle: choose_style writes the
 * fields for a list index, and style_list_index reads them back. The two agree on every index, so
 * choosing index 3 sets characters with characters_3d 1 and characters_flat 0, and because flat is
 * 0 the style reads back as 3 again.
 */
#include "molecule/scene/model_style.h"

namespace molecule {

bool choose_style(ModelStyle& style, int list_index) {
  switch (list_index) {
    case 0:
    case 1:
      style.ball_stick_type = list_index == 0 ? 1 : 0;
      style.model_style = style_byte::ball_and_stick;
      return true;
    case 2:
      style.model_style = style_byte::space_filling;
      return true;
    case 3:
    case 4:
      style.model_style = style_byte::characters;
      style.characters_3d = list_index == 3 ? 1 : 0;
      style.characters_flat = list_index == 4 ? 1 : 0;
      return true;
    case 5:
      style.model_style = style_byte::wireframe;
      return true;
    default:
      return false;
  }
}

int style_list_index(const ModelStyle& style) {
  switch (style.model_style) {
    case style_byte::ball_and_stick:
      return style.ball_stick_type != 0 ? 0 : 1;
    case style_byte::space_filling:
      return 2;
    case style_byte::characters:
      // Only characters_flat tells 3 from 4, so a characters style with both flags at 0 also reads
      // back as 3.
      return style.characters_flat != 0 ? 4 : 3;
    // Wireframe, and any style byte above 3, reads back as 5.
    default:
      return 5;
  }
}

}  // namespace molecule
