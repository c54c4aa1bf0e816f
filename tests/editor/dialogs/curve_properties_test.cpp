#include "editor/dialogs/curve_model.h"

#include <gtest/gtest.h>

#include "editor/dialogs/variable_editor_model.h"
#include "lab/model/lab.h"

namespace dialogs_test {
namespace {

using editor::CurveEditor;

TEST(CurveProperties, LiveEditsShowAtOnceAndCancelRestoresThem) {
  lab::FUN_GRAPH graph;
  graph.x_scale = 2.5;
  CurveEditor editor(graph);
  // Typing: numbers (0 too) take effect, other text and empty text leave it.
  const std::pair<const char*, double> typed[] = {{"0", 0.0}, {"", 0.0}, {"abc", 0.0}, {"1e3", 1000.0}, {"-4", -4.0}};
  for (const auto& [text, expected] : typed) {
    editor.scale_typed(true, text);
    EXPECT_EQ(graph.x_scale, expected) << text;
  }
  editor.drag(30, -30);  // one grid square right and up
  editor.set_back_color(0x00FF00);
  EXPECT_EQ(graph.origin_x, 150.0);
  EXPECT_EQ(graph.origin_height, 150.0);
  EXPECT_EQ(graph.back_color, 0x00FF00);
  editor.cancel();
  EXPECT_EQ(graph.x_scale, 2.5);
  EXPECT_EQ(graph.origin_x, 120.0);
  EXPECT_EQ(graph.origin_height, 120.0);
  EXPECT_EQ(graph.back_color, 0xFFFFFF);
}

TEST(CurveProperties, OkRefusesScalesThatAreNoNumberOrZero) {
  lab::FUN_GRAPH graph;
  CurveEditor editor(graph);
  editor::CurveChoices choices = editor.choices();
  choices.y_names[0] = "a";
  choices.transparent = true;
  const struct {
    const char* x;
    const char* y;
    std::string_view message;
    bool x_field;
  } refused[] = {
      {"x", "1", editor::kXScaleNotNumber, true}, {"0", "1", editor::kXScaleZero, true},
      {"1", "", editor::kYScaleNotNumber, false}, {"1", "0.0", editor::kYScaleZero, false},
  };
  for (const auto& c : refused) {
    const auto r = editor.confirm(c.x, c.y, choices);
    ASSERT_TRUE(r) << c.x << " " << c.y;
    EXPECT_EQ(r->message, c.message);
    EXPECT_EQ(r->x_field, c.x_field);
    EXPECT_EQ(graph.y_bl[0], "数值0");  // nothing stored
  }
  ASSERT_FALSE(editor.confirm("0.5", "2", choices));
  EXPECT_EQ(graph.x_scale, 0.5);
  EXPECT_EQ(graph.y_scale, 2.0);
  EXPECT_EQ(graph.y_bl[0], "a");
  EXPECT_EQ(graph.transparent, 1);
}

TEST(CurveProperties, TheListsOfferTheVariablesAfterNoVariable) {
  lab::Lab lab;
  EXPECT_EQ(CurveEditor::variable_choices(lab), (std::vector<std::string>{"数值0", "t"}));
  ASSERT_FALSE(editor::add_variable(lab, "a", "1", ""));
  EXPECT_EQ(CurveEditor::variable_choices(lab), (std::vector<std::string>{"数值0", "t", "a"}));
  EXPECT_EQ(CurveEditor::choice_of(lab, "a"), 2);
  EXPECT_EQ(CurveEditor::choice_of(lab, "数值0"), 0);
  EXPECT_EQ(CurveEditor::choice_of(lab, "gone"), 0);
  EXPECT_EQ(CurveEditor::scale_text(0.1), "0.1");
}

}  // namespace
}  // namespace dialogs_test
