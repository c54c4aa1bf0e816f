#include <gtest/gtest.h>

#include "editor/dialogs/annotation_model.h"
#include "editor/dialogs/button_model.h"
#include "lab/model/lab.h"

namespace dialogs_test {
namespace {

TEST(AnnotationEditor, OkMeasuresTheLinesAndRefusesEmptyText) {
  lab::ZHU_SHI_S a;
  a.lines = {"old"};
  lab::FontFields font;
  font.font_height = -12;
  font.font_name = "黑体";
  const auto measure = [](const std::string& line) { return 7.0 * static_cast<double>(line.size()); };
  for (const std::vector<std::string>& empty : {std::vector<std::string>{}, std::vector<std::string>{"", ""}}) {
    const auto refused = editor::confirm_annotation(a, empty, font, measure);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, "请填入注释。");
    EXPECT_EQ(a.lines, std::vector<std::string>{"old"});
    EXPECT_EQ(a.in_use, 0);
  }
  // Four lines at height -12: trunc(4 x 12 x 1.3) = 62; empty lines stay.
  EXPECT_FALSE(editor::confirm_annotation(a, {"", "", "H2O", "{a}+1"}, font, measure));
  EXPECT_EQ(a.in_use, 1);
  EXPECT_EQ(a.height, 62);
  EXPECT_EQ(a.width, 35);
  EXPECT_EQ(a.lines.size(), 4u);
  EXPECT_EQ(a.font_name, "黑体");
}

TEST(ButtonSettingsTest, ANewButtonTakesTwiceItsTextAndCountsItsProgram) {
  lab::Lab lab;
  editor::ButtonSettings settings;
  settings.caption = "";
  EXPECT_EQ(*editor::confirm_button(lab, 0, settings), "请输入按钮文字。");
  EXPECT_EQ(lab.allbutton[0].in_use, 0);
  EXPECT_EQ(lab.allcx.count, 1);

  // Three new buttons: 80 x 24 boxes of 40 x 12 texts, programs 0..3.
  settings.caption = "加热";
  settings.text_width = 40;
  settings.text_height = 12;
  for (int k = 0; k < 3; ++k) {
    ASSERT_FALSE(editor::confirm_button(lab, k, settings));
    EXPECT_EQ(lab.allcx.count, k + 2);
  }
  const lab::BUTTON& b = lab.allbutton[1];
  EXPECT_EQ(b.btn_width, 80);
  EXPECT_EQ(b.btn_height, 24);
  EXPECT_EQ(b.width, 40);
  EXPECT_EQ(b.height, 12);
  EXPECT_EQ(b.in_use, 1);

  // An existing button keeps its box and the count; the text box follows
  // the new caption.
  settings.caption = "加热到沸腾";
  settings.text_width = 100;
  settings.style = 0;
  ASSERT_FALSE(editor::confirm_button(lab, 1, settings));
  EXPECT_EQ(lab.allbutton[1].btn_width, 80);
  EXPECT_EQ(lab.allbutton[1].width, 100);
  EXPECT_EQ(lab.allbutton[1].btn_style, 0);
  EXPECT_EQ(lab.allcx.count, 4);
}

}  // namespace
}  // namespace dialogs_test
