// A scripted experiment built with real clicks: a button whose program
// (written in the event-program editor from the button settings) adds one
// to a variable, a curve object plotting that variable against time, a run
// in which a click on the button moves the curve, and a save and reopen that
// keep all of it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "editor/app/bench_view.h"
#include "editor/app/main_window.h"
#include "editor/dialogs/program_editor_model.h"
#include "editor/dialogs/variable_editor_model.h"
#include "platform/services.h"
#include "tests/editor/window/editor_window_fixture.h"
#include "tests/support/dialog_answer.h"

namespace {

using window_test::click_later;
using ButtonCurveWindow = window_test::EditorWindowTest;

TEST_F(ButtonCurveWindow, AButtonProgramMovesACurveAndBothSurviveSaving) {
  editor::Editor& e = window->editor();
  ASSERT_FALSE(editor::add_variable(e.lab(), "a", "0", "计数"));
  QWidget* bench = window->bench_view();
  const QPoint button_at(150, 120);

  // The button: its program first (a nested editor), then its caption.
  bool program_written = false;
  {
    test_support::DialogAnswer answering([&](QDialog& dialog) {
      if (dialog.objectName() == "GcForm") {
        dialog.findChild<QPlainTextEdit*>("Memo1")->setPlainText("a=a+1");
        click_later(dialog, "SpeedButton4");
      } else if (dialog.objectName() == "TForm_button" && !program_written) {
        program_written = true;
        click_later(dialog, "BitBtn4");
      } else if (dialog.objectName() == "TForm_button") {
        dialog.findChild<QLineEdit*>("Edit1")->setText(QString::fromUtf8("加一"));
        click_later(dialog, "BitBtn2");
      }
    });
    e.arm_tool(lab::kButtonTool, 0);
    QTest::mouseClick(bench, Qt::LeftButton, {}, button_at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.lab().allbutton[0].in_use == 1 && !QApplication::activeModalWidget(); },
                                20000));
  }
  EXPECT_EQ(e.lab().allbutton[0].caption, "加一");
  EXPECT_EQ(e.lab().allcx.count, 2);
  EXPECT_EQ(editor::program_lines(e.lab(), 1), std::vector<std::string>{"a=a+1"});

  // The curve, bound to t and a in its properties.
  e.arm_tool(lab::kCurveTool, 0);
  QTest::mouseClick(bench, Qt::LeftButton, {}, QPoint(450, 250));
  ASSERT_EQ(e.lab().sel_type, lab::kCurveKind);
  {
    test_support::DialogAnswer answering([](QDialog& dialog) {
      if (dialog.objectName() != "TF_fun_graph") return dialog.reject();
      dialog.findChild<QComboBox*>("ComboBox1")->setCurrentText("t");
      dialog.findChild<QComboBox*>("ComboBox2")->setCurrentText("a");
      dialog.findChild<QLineEdit*>("Edit4")->setText("0.1");
      click_later(dialog, "BitBtn1");
    });
    window->run_command("Menu_property");
    EXPECT_FALSE(answering.timed_out());
  }
  const lab::FUN_GRAPH& graph = e.lab().allgraph[0];
  EXPECT_EQ(graph.x_bl[0], "t");
  EXPECT_EQ(graph.y_bl[0], "a");
  EXPECT_EQ(graph.y_scale, 0.1);

  // Run, click the button twice: the variable and the curve's last point follow.
  e.run();
  QTest::qWait(200);
  EXPECT_EQ(graph.cur_y[0], 0.0);
  QTest::mouseClick(bench, Qt::LeftButton, {}, button_at);
  QTest::mouseClick(bench, Qt::LeftButton, {}, button_at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return graph.cur_y[0] == 2.0; }, 5000)) << graph.cur_y[0];
  EXPECT_EQ(e.lab().allbl.bl[1].value, "2");
  window->grab().save(QString::fromStdString(
      (std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "button_curve_run.png").string()));
  e.stop();

  // Saved and opened again, the button, its program and the curve stay.
  const std::filesystem::path file = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "button_curve.cvn";
  std::filesystem::remove(file);
  seams.files.script(platform::FileDialogAnswer{file.string(), 0});
  ASSERT_TRUE(e.save_as());
  e.new_document();
  EXPECT_EQ(e.lab().allbutton[0].in_use, 0);
  seams.files.script(platform::FileDialogAnswer{file.string(), 0});
  e.open_document();
  EXPECT_EQ(e.lab().allbutton[0].caption, "加一");
  EXPECT_EQ(e.lab().allcx.count, 2);
  EXPECT_EQ(editor::program_lines(e.lab(), 1), std::vector<std::string>{"a=a+1"});
  EXPECT_EQ(e.lab().allgraph[0].y_bl[0], "a");
  EXPECT_EQ(e.lab().allbl.find_bl("a"), 1);
  window.reset();
}

}  // namespace
