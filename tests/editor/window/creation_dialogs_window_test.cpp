// The dialogs that placing an object opens, on the real window with real
// clicks: the alkali-metal form refusing bad masses before it creates the
// piece, and the annotation editor taking a font and colour from the font
// dialog that then survive saving and opening.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "editor/app/apparatus_box.h"
#include "editor/app/bench_view.h"
#include "editor/app/main_window.h"
#include "tests/editor/window/editor_window_fixture.h"
#include "tests/support/dialog_answer.h"

namespace {

using window_test::click_later;
using test_support::DialogAnswer;

class CreationDialogsWindow : public window_test::EditorWindowTest {
 protected:
  CreationDialogsWindow() { size = {900, 640}; }

  // Arms a tool of the "辅助器件" group and clicks the bench at `at` while
  // `answer` handles the dialogs that opens; returns the first one's title.
  QString place(const char* button, QPoint at, DialogAnswer::Answer answer) {
    editor::ApparatusBox* box = window->apparatus_box();
    box->open_group(1);
    QToolButton* arm = box->button(button);
    EXPECT_TRUE(arm) << button;
    if (!arm) return {};
    QTest::mouseClick(arm, Qt::LeftButton);
    DialogAnswer answering(std::move(answer));
    QTest::mouseClick(window->bench_view(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answering.answers() > 0 && !QApplication::activeModalWidget(); },
                                20000));
    EXPECT_FALSE(answering.timed_out());
    return answering.seen();
  }
};

TEST_F(CreationDialogsWindow, TheAlkaliMetalFormRefusesBadMassesThenCreatesThePiece) {
  QStringList offered;
  QString first_metal, first_mass;
  const QString seen = place("SpeedButton50", QPoint(300, 200), [&](QDialog& dialog) {
    if (dialog.objectName() != "TForm15") return dialog.reject();
    auto* metal = dialog.findChild<QComboBox*>("ComboBox1");
    auto* mass = dialog.findChild<QLineEdit*>("Edit1");
    auto* ok = dialog.findChild<QPushButton*>("Button1");
    ASSERT_TRUE(metal && mass && ok);
    for (int i = 0; i < metal->count(); ++i) offered << metal->itemText(i);
    first_metal = metal->currentText();
    first_mass = mass->text();
    QTest::mouseClick(ok, Qt::LeftButton);  // mass 0
    metal->setCurrentIndex(1);
    mass->setText("abc");
    QTest::mouseClick(ok, Qt::LeftButton);
    mass->setText("2.3");
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  EXPECT_EQ(seen, QString::fromUtf8("editor::forms::AlkaliMetalForm:碱金属"));
  EXPECT_EQ(offered, QStringList({QString::fromUtf8("Li(固体)"), QString::fromUtf8("Na(固体)"),
                                  QString::fromUtf8("K(固体)")}));
  EXPECT_EQ(first_metal, QString::fromUtf8("Li(固体)"));
  EXPECT_EQ(first_mass, "0");
  ASSERT_EQ(seams.messages.shown.size(), 2u);
  EXPECT_EQ(seams.messages.shown[0].text, "质量的范围是0~5克！");
  EXPECT_EQ(seams.messages.shown[1].text, "质量大小应该是个实数！");
  ASSERT_EQ(lab().rq_count(), 1);
  const lab::RONGQI& piece = lab().allrq[0];
  EXPECT_EQ(piece.kind, lab::kAlkaliMetal);
  EXPECT_EQ(piece.x, 300);
  EXPECT_EQ(piece.y, 200);
  ASSERT_EQ(piece.yp_count, 1);
  EXPECT_EQ(piece.yp[0]->full_name, "Na(固体)");
  EXPECT_DOUBLE_EQ(piece.yp_mass[0], 2.3);
  EXPECT_DOUBLE_EQ(piece.yp_mol[0], 2.3 / piece.yp[0]->molar_mass);
  EXPECT_EQ(lab().tool_type, 0);

  // 取消 creates nothing and releases the tool.
  place("SpeedButton50", QPoint(500, 200), [](QDialog& dialog) {
    if (dialog.objectName() != "TForm15") return dialog.reject();
    dialog.findChild<QLineEdit*>("Edit1")->setText("1");
    click_later(dialog, "Button2");
  });
  EXPECT_EQ(lab().rq_count(), 1);
  EXPECT_EQ(lab().tool_type, 0);
}

// 选择字体 opens the font dialog; the font and colour chosen in its real
// font lists and colour list reach the annotation on 确定 and come back
// from the saved document.
TEST_F(CreationDialogsWindow, TheAnnotationTakesTheFontChosenInTheFontDialog) {
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  const QString wanted = families.contains("DejaVu Serif") ? QString("DejaVu Serif") : families.back();
  bool font_requested = false;
  bool font_chosen = false;
  QFont chosen;
  QString shown_color;
  place("SpeedButton30", QPoint(200, 150), [&](QDialog& dialog) {
    if (dialog.objectName() == "FontDialog1") {
      auto* fonts = dialog.findChild<QFontDialog*>();
      auto* colors = dialog.findChild<QComboBox*>("ColorBox");
      ASSERT_TRUE(fonts && colors);
      fonts->setCurrentFont(QFont(wanted, 16, QFont::Bold));
      chosen = fonts->currentFont();
      shown_color = colors->currentText();
      colors->setCurrentIndex(colors->findText(QString::fromUtf8("红色")));
      font_chosen = true;
      click_later(dialog, "OKButton");
      return;
    }
    if (dialog.objectName() != "TForm7") return dialog.reject();
    if (!font_requested) {
      font_requested = true;
      dialog.findChild<QPlainTextEdit*>("Memo1")->setPlainText(QString::fromUtf8("铁丝燃烧\n{t}秒"));
      click_later(dialog, "BitBtn1");
    } else if (font_chosen) {
      click_later(dialog, "BitBtn2");
    }
  });
  ASSERT_TRUE(font_chosen);
  EXPECT_EQ(chosen.family(), wanted);
  EXPECT_EQ(shown_color, QString::fromUtf8("深蓝色"));  // the annotation's colour at the start
  auto expect_font = [&](const char* when) {
    const lab::ZHU_SHI_S& a = lab().allzhushi[0];
    EXPECT_EQ(a.in_use, 1) << when;
    EXPECT_EQ(a.lines, (std::vector<std::string>{"铁丝燃烧", "{t}秒"})) << when;
    EXPECT_EQ(a.font_name, wanted.toStdString()) << when;
    EXPECT_EQ(a.font_size, 16) << when;
    EXPECT_EQ(a.font_height, -21) << when;
    EXPECT_TRUE(a.font_style.bold) << when;
    EXPECT_FALSE(a.font_style.italic) << when;
    EXPECT_EQ(a.font_color, 0x0000FF) << when;
    EXPECT_EQ(a.height, 54) << when;  // trunc(2 x 21 x 1.3)
  };
  expect_font("chosen");

  const std::filesystem::path file = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "annotation_font.cvn";
  std::filesystem::remove(file);
  editor::Editor& e = window->editor();
  seams.files.script(platform::FileDialogAnswer{file.string(), 0});
  ASSERT_TRUE(e.save_as());
  e.new_document();
  EXPECT_EQ(lab().allzhushi[0].in_use, 0);
  seams.files.script(platform::FileDialogAnswer{file.string(), 0});
  e.open_document();
  expect_font("opened");
}

}  // namespace
