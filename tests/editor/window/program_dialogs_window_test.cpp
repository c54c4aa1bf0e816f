// The program menu's editors on the real window: the variable editor from
// 程序 → 变量编辑器 driven through its fields and buttons, the event-program
// editor opened by a failing clock program at its faulty line, stopping or
// resuming the run, the about box and the help and web items through the
// shell.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/app/main_window.h"
#include "editor/dialogs/program_editor_model.h"
#include "editor/dialogs/variable_editor_model.h"
#include "editor/forms/program_editor_form.h"
#include "platform/services.h"
#include "tests/editor/window/editor_window_fixture.h"
#include "tests/support/dialog_answer.h"

namespace {

template <class T>
T* find(QObject& parent, const char* name) {
  T* w = parent.findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

class ProgramDialogsWindow : public window_test::EditorWindowTest {
 protected:
  QAction* item(const char* name) { return window->findChild<QAction*>(name); }
  // Triggers a menu item while `answer` handles the dialog it opens.
  QString trigger_answering(const char* name, test_support::DialogAnswer::Answer answer) {
    test_support::DialogAnswer answering(std::move(answer));
    item(name)->trigger();
    EXPECT_FALSE(answering.timed_out());
    return answering.seen();
  }
};

TEST_F(ProgramDialogsWindow, TheVariableEditorAddsModifiesAndRefusesThroughItsFields) {
  bool refused_seen = false;
  const QString seen = trigger_answering("N20", [&](QDialog& dialog) {
    if (dialog.objectName() != "BlForm") return dialog.reject();
    auto* name = find<QLineEdit>(dialog, "Edit1");
    auto* value = find<QLineEdit>(dialog, "Edit2");
    auto* add = find<QPushButton>(dialog, "SpeedButton1");
    name->setText("speed");
    value->setText("fast");
    QTest::mouseClick(add, Qt::LeftButton);
    refused_seen = !seams.messages.shown.empty() && seams.messages.last().text == "输入的值有误,请检查";
    value->setText("3");
    QTest::mouseClick(add, Qt::LeftButton);
    auto* grid = find<QTableWidget>(dialog, "StringGrid1");
    // Row of "speed" (the widget's row 1), renamed in place.
    grid->cellClicked(1, 0);
    EXPECT_EQ(name->text(), "speed");
    name->setText("v");
    QTest::mouseClick(find<QPushButton>(dialog, "SpeedButton4"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(dialog, "SpeedButton3"), Qt::LeftButton);
  });
  EXPECT_TRUE(seen.contains(QString::fromUtf8("变量编辑器"))) << seen.toStdString();
  EXPECT_TRUE(refused_seen);
  EXPECT_EQ(lab().allbl.count, 2);
  EXPECT_EQ(lab().allbl.bl[1].name, "v");
  EXPECT_EQ(lab().allbl.bl[1].init_value, "3");
}

// A clock program failing at its third line opens the program editor with
// the caret on that line and the caption naming it; 取消 lets the run go on
// (the program fails again), 停止运行 ends it.
TEST_F(ProgramDialogsWindow, ARunErrorOpensTheProgramEditorAtTheFaultyLine) {
  ASSERT_FALSE(editor::add_variable(lab(), "a", "0", ""));
  ASSERT_FALSE(editor::store_program(lab(), 0, {"a=a+1", "a=a*2", "nosuch=1", "a=0"}));
  int showings = 0;
  QString title;
  int caret_line = -1;
  // Two errors come one after the other, each opening the editor: the
  // answer must still be there for the second after the first is gone.
  test_support::DialogAnswer answering(
      [&](QDialog& dialog) {
        if (dialog.objectName() != "GcForm") return dialog.reject();
        if (dialog.property("answered").toBool()) return;
        dialog.setProperty("answered", true);
        ++showings;
        title = dialog.windowTitle();
        caret_line = find<QPlainTextEdit>(dialog, "Memo1")->textCursor().blockNumber();
        const char* button = showings == 1 ? "SpeedButton5" : "SpeedButton2";
        QTimer::singleShot(0, &dialog, [&dialog, button] {
          dialog.setProperty("answered", false);
          QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        });
      },
      std::chrono::seconds(30), test_support::DialogAnswer::Dialogs::several);
  window->editor().run();
  ASSERT_TRUE(QTest::qWaitFor([&] { return showings >= 2 && lab().run_state == lab::kStopped; }, 20000));
  EXPECT_EQ(title.toStdString(), "程序编辑器-系统时钟事件(程序中第3行有误)");
  EXPECT_EQ(caret_line, 2);
  EXPECT_FALSE(item("N24")->isEnabled());  // stopped: the stop item is off again
  EXPECT_TRUE(item("N23")->isEnabled());
}

TEST_F(ProgramDialogsWindow, HelpAboutAndWebItemsReachTheShell) {
  const QString seen = trigger_answering("Menu_about", [](QDialog& dialog) {
    if (auto* link = dialog.findChild<QWidget*>("Label2")) QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  });
  EXPECT_TRUE(seen.contains(QString::fromUtf8("关于TovaskQuenvarolistex"))) << seen.toStdString();
  item("Menu_show_help")->trigger();
  item("Menu_home_page")->trigger();
  item("Menu_mail_to_work_group")->trigger();
  ASSERT_GE(seams.shell.calls.size(), 4u);
  EXPECT_EQ(seams.shell.calls[0], "open http://www.tovasksoft.com");
  EXPECT_EQ(seams.shell.calls[1], "open " + (std::filesystem::path(CORVANE_DATA_DIR) / "help" / "index.htm").string());
  EXPECT_EQ(seams.shell.calls[3].rfind("open mailto:", 0), 0u);
  // The shipped page explains building, running, scripting and exporting.
  std::ifstream page(std::filesystem::path(CORVANE_DATA_DIR) / "help" / "index.htm");
  const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  for (const char* heading : {"搭建实验", "运行实验", "编写事件程序", "输出实验"})
    EXPECT_NE(html.find(heading), std::string::npos) << heading;
}

// The lab settings: a click on a sample picture picks its set.
TEST_F(ProgramDialogsWindow, TheLabSettingsPickTheSetOfTheClickedSample) {
  bool samples_shown = false;
  const QString seen = trigger_answering("Menu_lab_set", [&](QDialog& dialog) {
    auto* lines = dialog.findChild<QLabel*>("Image1");
    auto* shaded = dialog.findChild<QLabel*>("Image2");
    samples_shown = lines && shaded && !lines->pixmap().isNull() && !shaded->pixmap().isNull();
    QTest::mouseClick(lines, Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  });
  EXPECT_TRUE(seen.contains(QString::fromUtf8("实验室设置"))) << seen.toStdString();
  EXPECT_TRUE(samples_shown);
  EXPECT_EQ(lab().tietu_mode, 0);
}

// A shortcut acts only when its rule holds now: Ctrl+A with nothing
// selected opens nothing even after the Edit menu was last shown with a
// selection.
TEST_F(ProgramDialogsWindow, CommandsAskTheirRuleWhenInvoked) {
  const int beaker = lab().create_rq(lab::kBeaker, 0, 100, 100);
  lab().sel_type = lab::kBeaker;
  lab().sel_index = beaker;
  lab().sel_type = 0;
  lab().sel_index = -1;
  test_support::DialogAnswer answering([](QDialog& dialog) { dialog.reject(); }, std::chrono::seconds(2));
  window->run_command("Menu_property");
  QTest::qWait(50);
  EXPECT_TRUE(answering.seen().isEmpty()) << answering.seen().toStdString();
}

}  // namespace
