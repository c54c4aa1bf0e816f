// The font dialog of annotations and buttons: what it gives back when only
// some of it is changed, and its colour list.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>

#include "editor/forms/font_dialog.h"
#include "tests/support/window_app.h"

namespace {

lab::FontFields font(const char* name, int height, int size, int color, bool bold) {
  lab::FontFields f;
  f.font_name = name;
  f.font_height = height;
  f.font_size = size;
  f.font_color = color;
  f.font_style.bold = bold;
  return f;
}

// A family that really has an italic face: the dialog gives back only styles
// the family can show, and which families have one depends on the fonts
// installed.
QString family_with_italic() {
  for (const QString& family : QFontDatabase::families())
    for (const QString& style : QFontDatabase::styles(family))
      if (QFontDatabase::italic(family, style)) return family;
  return {};
}

void expect_same(const lab::FontFields& a, const lab::FontFields& b, const std::string& what) {
  EXPECT_EQ(a.font_name, b.font_name) << what;
  EXPECT_EQ(a.font_height, b.font_height) << what;
  EXPECT_EQ(a.font_size, b.font_size) << what;
  EXPECT_EQ(a.font_color, b.font_color) << what;
  EXPECT_EQ(a.font_style, b.font_style) << what;
  EXPECT_EQ(a.charset, b.charset) << what;
}

// 确定 without touching the lists gives back the font as it came, even for
// faces the machine does not have (the documents' Chinese faces) and pixel
// heights the size list cannot show.
TEST(FontDialog, UntouchedListsGiveTheFontBack) {
  test_support::application("editor_forms_tests");
  const lab::FontFields fonts[] = {
      lab::FontFields{},                                  // 宋体, -14, dark blue
      font("黑体", -12, 9, 0x0000FF, true),
      font("DejaVu Sans", -20, 15, 0x123456, false),   // a colour of its own
      font("No Such Face", -13, 10, 0x008000, false),
  };
  for (const lab::FontFields& f : fonts) {
    editor::forms::FontDialog dialog(f);
    expect_same(dialog.chosen(), f, f.font_name);
  }
}

// The colour list has the sixteen basic colours, and an own entry for any
// other colour; the chosen family, size, style and colour come back.
TEST(FontDialog, ChangesComeBack) {
  test_support::application("editor_forms_tests");
  editor::forms::FontDialog dialog(font("宋体", -14, 11, 0x123456, false));
  QComboBox* colors = dialog.colors();
  ASSERT_EQ(colors->count(), 17);
  EXPECT_EQ(colors->currentText(), QString::fromUtf8("自定义"));
  colors->setCurrentIndex(colors->findText(QString::fromUtf8("绿色")));
  const QString family = family_with_italic();
  ASSERT_FALSE(family.isEmpty()) << "no installed family has an italic face";
  QFont chosen(family, 18);
  chosen.setItalic(true);
  dialog.fonts()->setCurrentFont(chosen);
  const lab::FontFields f = dialog.chosen();
  EXPECT_EQ(f.font_name, family.toStdString());
  EXPECT_EQ(f.font_size, 18);
  EXPECT_EQ(f.font_height, -24);
  EXPECT_TRUE(f.font_style.italic);
  EXPECT_EQ(f.font_color, 0x008000);
  EXPECT_EQ(f.charset, 134);
}

}  // namespace
