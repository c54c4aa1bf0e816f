// The valve and condenser dialogs and the player's about box.

#include <gtest/gtest.h>

#include "tests/support/window_app.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <memory>

#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/session/bench_drawing.h"
#include "lab/session/bench_session.h"
#include "platform/services.h"
#include "tests/support/dialog_answer.h"
#include "platform/shell.h"
#include "lab/ui/condenser_dialog.h"
#include "lab/ui/valve_dialog.h"
#include "platform/message_box.h"
#include "player/small_dialogs.h"

namespace {

using test_support::application;

// A lab holding one Kipp valve at (40, 40), with its opening preset to 0.37.
struct Valve {
  lab::Lab lab;
  int index;
  // lab is declared before index, so it is built before create_rq is called on it in the
  // initializer.
  Valve() : index(lab.create_rq(lab::kKippValve, 0, 40, 40)) { opening() = 0.37; }
  // A reference into the valve's opening slot, so tests can both read and set it.
  double& opening() { return lab.allrq[static_cast<std::size_t>(index)][lab::KippSlots::opening]; }
};

TEST(ValveDialog, TheSliderSetsTheOpeningAtOnceAndCancelPutsItBack) {
  application();
  Valve v;
  {
    lab::ui::ValveDialog dialog(v.lab, v.index);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("阀门调节"));
    // Moving the slider from 25 to trunc(0.37 x 50) is a change like any
    // other: the opening snaps to the slider's 36 %.
    EXPECT_EQ(dialog.slider()->value(), 18);
    EXPECT_EQ(dialog.field()->text(), "36");
    EXPECT_DOUBLE_EQ(v.opening(), 0.36);
    EXPECT_FALSE(dialog.field()->isEnabled());
    // The opening is the slider value times 2 percent: 40 gives 80 in the field and 0.8 as the
    // opening.
    dialog.slider()->setValue(40);
    EXPECT_EQ(dialog.field()->text(), "80");
    EXPECT_DOUBLE_EQ(v.opening(), 0.8);
    dialog.show();
    // BitBtn2 puts back 0.37, the opening from before the dialog opened, not the 0.36 set on
    // construction.
    dialog.findChild<QPushButton*>("BitBtn2")->click();
    EXPECT_DOUBLE_EQ(v.opening(), 0.37) << "取消";
  }
  {
    lab::ui::ValveDialog dialog(v.lab, v.index);
    dialog.slider()->setValue(10);
    dialog.show();
    dialog.close();  // the close box keeps what the slider set
    // Slider 10 gives 20 %, kept by the close box.
    EXPECT_DOUBLE_EQ(v.opening(), 0.2);
  }
  {
    lab::ui::ValveDialog dialog(v.lab, v.index);
    dialog.slider()->setValue(50);
    dialog.show();
    dialog.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_DOUBLE_EQ(v.opening(), 1.0) << "确定";
  }
}

TEST(AboutBox, ShowsThePlayersVersionAndOpensTheMakersAddress) {
  application();
  platform::RecordingShell shell;
  // The shell records each call as text instead of opening anything, so the link click can be
  // checked.
  player::AboutBox box(&shell);
  EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Quenvarolistex播放器"));
  EXPECT_EQ(box.size(), QSize(330, 78));
  auto* version = box.findChild<QLabel*>("Label1");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->text(), QString::fromUtf8("Quenvarolistex  V3.5 编译"));
  box.show();
  auto* link = box.findChild<QLabel*>("Label2");
  ASSERT_TRUE(link);
  // Clicking the link label must make exactly one call, "open " followed by the label's text.
  QTest::mouseClick(link, Qt::LeftButton);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0], "open " + link->text().toStdString());
  box.findChild<QPushButton*>("BitBtn1")->click();
  EXPECT_FALSE(box.isVisible());
}

}  // namespace

namespace {

TEST(CondenserDialog, RefusesTemperaturesOutsideTheRangeAndKeepsTheDialogOpen) {
  application();
  lab::Lab lab;
  const int c = lab.create_rq(lab::kCondenser, 0, 40, 40);
  platform::RecordingMessageBoxes messages;
  // Messages go to the recording boxes, so the refusal can be counted without a real message box.
  lab::ui::CondenserDialog dialog(lab, c, &messages);
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("设置冷凝管的温度"));
  // The field starts at the condenser's temperature of 20.
  EXPECT_EQ(dialog.field()->text(), "20");
  dialog.show();
  auto* ok = dialog.findChild<QPushButton*>("BitBtn1");
  // -30.5 lies below the lower bound of -30.0, so OK shows one message, the dialog stays open and
  // the temperature stays 20.
  dialog.field()->setText("-30.5");
  ok->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "温度范围(-30.0~20.0)，请重新输入。");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_DOUBLE_EQ(lab.allrq[static_cast<std::size_t>(c)].temperature, 20.0);
  // -12.5 is inside the range, so OK closes the dialog and stores the value.
  dialog.field()->setText("-12.5");
  ok->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_DOUBLE_EQ(lab.allrq[static_cast<std::size_t>(c)].temperature, -12.5);
}

// The property command of every lab window: the valve dialog opens only on
// a selected valve, and 确定 on a stopped bench prepares it again.
TEST(ValveDialog, ThePropertyCommandOpensItOnlyOnASelectedValve) {
  application();
  platform::TestServices ts;
  lab::SessionSeams seams;
  seams.services = ts.services();
  // A session with a real drawing, so accepting the dialog on a stopped bench goes through its
  // redraw notification.
  lab::BenchSession session(seams, std::make_unique<lab::BenchDrawing>(seams.services, seams.flavour));
  session.set_view_size(300, 200);
  lab::Lab& lab = session.lab();
  const int valve = lab.create_rq(lab::kKippValve, 0, 40, 40);
  const int beaker = lab.create_rq(lab::kBeaker, 1, 140, 40);
  struct Case {
    const char* name;
    int sel_type, sel_index;
    bool opens;
  };
  // Only the first case selects an existing valve; 7 is past the two vessels created and -1 is
  // negative.
  const Case cases[] = {
      {"the valve", lab::kKippValve, valve, true},
      {"a beaker", lab::kBeaker, beaker, false},
      {"a valve index past the objects", lab::kKippValve, 7, false},
      {"a negative index", lab::kKippValve, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lab.sel_type = c.sel_type;
    lab.sel_index = c.sel_index;
    int redraws = 0;
    // Counts redraws, which happen only when the dialog opened and was accepted.
    session.on_bench_changed = [&redraws] { ++redraws; };
    // Clicks BitBtn1 on whichever dialog appears; timed_out stays false when edit_selection
    // returns within 10 s.
    test_support::DialogAnswer ok([](QDialog& dialog) { dialog.findChild<QPushButton*>("BitBtn1")->click(); },
                                  std::chrono::seconds(10));
    lab::ui::ValveDialog::edit_selection(session, nullptr);
    EXPECT_EQ(ok.seen().startsWith("lab::ui::ValveDialog"), c.opens) << ok.seen().toStdString();
    EXPECT_EQ(redraws > 0, c.opens) << "the stopped bench prepared again";
    EXPECT_FALSE(ok.timed_out());
  }
  // Cleared so the session keeps no callback to the loop's counter once the loop is over.
  session.on_bench_changed = nullptr;
}

// Both stay above the bench with only the system menu and the close box,
// at a size of their own.
TEST(OnTopDialogs, OnlyTheCloseBoxAndAlwaysOnTop) {
  application();
  lab::Lab lab;
  const int condenser = lab.create_rq(lab::kCondenser, 0, 40, 40);
  Valve v;
  lab::ui::CondenserDialog temperature(lab, condenser, nullptr);
  lab::ui::ValveDialog valve(v.lab, v.index);
  // Both dialogs are checked with the same flag expectations.
  for (QDialog* dialog : {static_cast<QDialog*>(&temperature), static_cast<QDialog*>(&valve)}) {
    const Qt::WindowFlags flags = dialog->windowFlags();
    const std::string name = dialog->objectName().toStdString();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << name;
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint)) << name;
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint)) << name;
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << name;
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << name;
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << name;
    dialog->show();
    // Once shown, minimum and maximum sizes are equal, so neither dialog can be resized.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << name;
    dialog->hide();
  }
}

}  // namespace
