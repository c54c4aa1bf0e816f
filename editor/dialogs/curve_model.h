#pragma once
// What the curve object properties TF_fun_graph do, without widgets. The
// scales, the axes' crossing and the background and axis colours change in
// the object as soon as the user changes them (the preview and the bench
// show them live); a copy taken when the dialog opens lets Cancel undo it.
// The curve colours, the plotted variables and the transparency change only
// on OK.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/model/fun_graph.h"

namespace lab {
class Lab;
}

namespace editor {

inline constexpr std::string_view kXScaleNotNumber = "横坐标的比例必须是个实数，请输入一个实数。";
inline constexpr std::string_view kXScaleZero = "横坐标的比例不能为0，请重新输入。";
inline constexpr std::string_view kYScaleNotNumber = "纵坐标的比例必须是个实数，请输入一个实数。";
inline constexpr std::string_view kYScaleZero = "纵坐标的比例不能为0，请重新输入。";

struct CurveRefusal {
  std::string message;
  bool x_field = true;  // Edit3 (x) or Edit4 (y) takes the focus
};

// What OK stores besides the scales.
struct CurveChoices {
  std::array<int, lab::kCurvesPerGraph> colors{};
  std::array<std::string, lab::kCurvesPerGraph> x_names;
  std::array<std::string, lab::kCurvesPerGraph> y_names;
  bool transparent = false;
};

class CurveEditor {
 public:
  // Takes the backup of `graph`.
  explicit CurveEditor(lab::FUN_GRAPH& graph);

  // The lists' items: "数值0", then every variable in table order.
  static std::vector<std::string> variable_choices(const lab::Lab& lab);
  // The item a binding selects: its variable's index + 1, or 0 ("数值0").
  static int choice_of(const lab::Lab& lab, const std::string& binding);
  // The scale text as shown: up to 15 significant digits.
  static std::string scale_text(double scale);
  // The current choices of the object (what the dialog shows first).
  CurveChoices choices() const;

  // Typing in Edit3 (x) or Edit4 (y): a number (0 included) becomes the
  // scale at once; empty or other text leaves it.
  void scale_typed(bool x, std::string_view text);
  // Dragging on the preview: the axes follow the mouse.
  void drag(int dx, int dy);
  void set_back_color(int color) { graph_.back_color = color; }
  void set_axis_color(int color) { graph_.axis_color = color; }

  // OK: both scales must be numbers other than 0.
  std::optional<CurveRefusal> confirm(std::string_view x_text, std::string_view y_text, const CurveChoices& choices);
  // Cancel: the object as it was when the dialog opened.
  void cancel();

  const lab::FUN_GRAPH& graph() const { return graph_; }

 private:
  lab::FUN_GRAPH& graph_;
  lab::FUN_GRAPH backup_;
};

}  // namespace editor
