#include "editor/dialogs/curve_model.h"

#include <cmath>

#include "lab/model/lab.h"
#include "platform/number_text.h"

namespace editor {
namespace {

std::optional<CurveRefusal> check_scale(std::string_view text, bool x) {
  const auto value = platform::parse_real(text);
  if (!value || !std::isfinite(*value))
    return CurveRefusal{std::string(x ? kXScaleNotNumber : kYScaleNotNumber), x};
  if (*value == 0.0) return CurveRefusal{std::string(x ? kXScaleZero : kYScaleZero), x};
  return std::nullopt;
}

}  // namespace

CurveEditor::CurveEditor(lab::FUN_GRAPH& graph) : graph_(graph), backup_(graph) {}

std::vector<std::string> CurveEditor::variable_choices(const lab::Lab& lab) {
  std::vector<std::string> items{lab::kNoVariable};
  for (int k = 0; k < lab.allbl.count && k < lab::kMaxVariables; ++k)
    items.push_back(lab.allbl.bl[static_cast<std::size_t>(k)].name);
  return items;
}

int CurveEditor::choice_of(const lab::Lab& lab, const std::string& binding) {
  const int k = lab.allbl.find_bl(binding);
  return k < 0 ? 0 : k + 1;
}

std::string CurveEditor::scale_text(double scale) { return platform::format_real(scale, 15); }

CurveChoices CurveEditor::choices() const {
  CurveChoices c;
  c.colors = graph_.color;
  c.x_names = graph_.x_bl;
  c.y_names = graph_.y_bl;
  c.transparent = graph_.transparent != 0;
  return c;
}

void CurveEditor::scale_typed(bool x, std::string_view text) {
  if (text.empty()) return;
  const auto value = platform::parse_real(text);
  if (!value || !std::isfinite(*value)) return;
  (x ? graph_.x_scale : graph_.y_scale) = *value;
}

void CurveEditor::drag(int dx, int dy) {
  graph_.origin_x += dx;
  graph_.origin_height -= dy;
}

std::optional<CurveRefusal> CurveEditor::confirm(std::string_view x_text, std::string_view y_text,
                                                 const CurveChoices& choices) {
  if (auto refused = check_scale(x_text, true)) return refused;
  if (auto refused = check_scale(y_text, false)) return refused;
  graph_.x_scale = *platform::parse_real(x_text);
  graph_.y_scale = *platform::parse_real(y_text);
  graph_.color = choices.colors;
  graph_.x_bl = choices.x_names;
  graph_.y_bl = choices.y_names;
  graph_.transparent = choices.transparent ? 1 : 0;
  return std::nullopt;
}

void CurveEditor::cancel() { graph_ = backup_; }

}  // namespace editor
