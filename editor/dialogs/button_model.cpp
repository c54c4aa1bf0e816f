#include "editor/dialogs/button_model.h"

#include <algorithm>
#include <cmath>

#include "lab/model/lab.h"
#include "lab/model/text_fields.h"

namespace editor {
namespace {

int whole(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::min(std::fabs(v), 1.0e6));
}

}  // namespace

ButtonSettings button_settings(const lab::BUTTON& button) {
  ButtonSettings s;
  s.caption = button.caption;
  s.style = button.btn_style == 0 ? 0 : 1;
  s.face_color = button.face_color;
  s.hover_color = button.hover_color;
  s.font.set_font(button);
  return s;
}

std::optional<std::string> confirm_button(lab::Lab& lab, int k, const ButtonSettings& settings) {
  if (settings.caption.empty()) return std::string(kEnterButtonText);
  if (k < 0 || k >= lab::kUsableButtons) return std::string(kEnterButtonText);
  if (auto refused = lab::text_too_long(lab::TextField::button_caption, settings.caption)) return refused;
  lab::BUTTON& b = lab.allbutton[static_cast<std::size_t>(k)];
  b.caption = settings.caption;
  b.face_color = settings.face_color;
  b.hover_color = settings.hover_color;
  b.set_font(settings.font);
  b.width = whole(settings.text_width);
  b.height = whole(settings.text_height);
  if (b.in_use == 0) {
    b.btn_width = whole(settings.text_width * 2);
    b.btn_height = whole(settings.text_height * 2);
    lab.allcx.count = std::max(lab.allcx.count, std::min(k + 2, lab::kMaxPrograms));
  }
  b.btn_style = settings.style == 0 ? 0 : 1;
  b.in_use = 1;
  return std::nullopt;
}

}  // namespace editor
