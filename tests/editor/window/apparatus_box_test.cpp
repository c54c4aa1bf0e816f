// The apparatus box and the variant picker on the real window: a bench
// built with clicks, saved, undone and reopened.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include <unistd.h>

#include "lab/model/rongqi_slots.h"
#include "lab/physics/pouring.h"
#include "editor/app/apparatus_box.h"
#include "editor/app/bench_view.h"
#include "editor/app/main_window.h"
#include "editor/app/system_clipboard.h"
#include "editor/app/variant_picker.h"
#include "editor/core/seat_mark.h"
#include "editor/core/palette.h"
#include "platform/services.h"
#include "platform/text_codec.h"
#include "tests/editor/window/editor_window_fixture.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/popup_choice.h"
#include "tests/support/window_app.h"

namespace {

using test_support::application;
using Seams = test_support::WindowSeams;

class ApparatusBox : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    window = std::make_unique<editor::MainWindow>(seams.services(), nullptr, CORVANE_DATA_DIR, "");
    window->setGeometry(0, 0, 900, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->started(); }, 5000));
    QTest::qWait(50);
  }
  void TearDown() override { window.reset(); }

  lab::Lab& lab() { return window->editor().lab(); }
  QToolButton* palette_button(const char* name) { return window->apparatus_box()->findChild<QToolButton*>(name); }
  QToolButton* picker_button(int panel, const char* name) {
    return window->variant_picker()->panel(panel)->findChild<QToolButton*>(name);
  }
  void click(QWidget* w, QPoint at = {}) {
    ASSERT_TRUE(w);
    QWidget* popup = w->window()->windowType() == Qt::Popup ? w->window() : nullptr;
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    QTest::qWait(10);
    if (popup && !popup->isVisible()) focus_back_to_window();
  }
  // A closed pop-up leaves the keyboard focus nowhere when no window manager
  // hands it back; the program then learns late that it is inactive, and
  // being inactive closes the pop-up opened next. The test gives the focus
  // back, as the desktop would, and waits until the window has it.
  void focus_back_to_window() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 10000));
  }
  void click_bench(int x, int y) { click(window->bench_view(), QPoint(x, y)); }
  // Right click on the bench at (x, y) and choose a pop-up item by name.
  void choose_from_popup(int x, int y, const char* item) {
    test_support::choose_from_popup(window->bench_view(), QPoint(x, y), item);
  }
  // A mouse move over the bench, delivered at once.
  void move_on_bench(int x, int y) {
    QWidget* bench = window->bench_view();
    const QPoint at(x, y);
    QMouseEvent move(QEvent::MouseMove, at, bench->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bench, &move);
  }
  // A menu item by its shortcut: the item must carry it, then it runs
  // (without a window manager the window is not reliably active for keys).
  void shortcut(const char* item, QKeySequence keys) {
    auto* action = window->findChild<QAction*>(item);
    ASSERT_TRUE(action) << item;
    EXPECT_EQ(action->shortcut(), keys) << item;
    action->trigger();
  }

  // Clicks the bench while a modal dialog will open: `fill` runs on it once
  // it shows, again until it is gone; a dialog still open at the deadline
  // fails the test and is rejected.
  // Only the press reaches the bench, as with a real mouse: the modal
  // dialog takes the release.
  void click_bench_with_dialog(int x, int y, const char* dialog_name, const std::function<void(QWidget*)>& fill) {
    test_support::DialogAnswer answer([&](QDialog& dialog) {
      EXPECT_EQ(dialog.objectName(), dialog_name);
      if (dialog.objectName() == dialog_name) fill(&dialog);
    });
    QTest::mousePress(window->bench_view(), Qt::LeftButton, {}, QPoint(x, y));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.answers() > 0 && !QApplication::activeModalWidget(); }, 30000))
        << dialog_name;
    EXPECT_FALSE(answer.timed_out()) << dialog_name;
    QTest::qWait(20);  // what the window posted for after the dialog runs
  }

  // Adds a reagent to the object under (x, y) through its pop-up menu's
  // 添加药品: on the add-reagent dialog's page `page` the name, the quantity
  // chosen by `radio` in the field `edit`, then 添加 and 关闭.
  struct Reagent {
    int page;
    const char* name_edit;
    const char* name;
    const char* radio;
    const char* edit;
    const char* value;
  };
  void add_reagent(int x, int y, const Reagent& r) {
    bool added = false;
    test_support::DialogAnswer fill([&](QDialog& d) {
      if (d.objectName() != "TForm5") return d.reject();
      if (!added) {
        added = true;
        d.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(r.page);
        d.findChild<QLineEdit*>(r.name_edit)->setText(QString::fromUtf8(r.name));
        d.findChild<QRadioButton*>(r.radio)->setChecked(true);
        d.findChild<QLineEdit*>(r.edit)->setText(QString::fromUtf8(r.value));
        QTest::mouseClick(d.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
      }
      QTest::mouseClick(d.findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    });
    choose_from_popup(x, y, "N16");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fill.answers() > 0 && !QApplication::activeModalWidget(); }, 10000));
  }
  // Adds a solution by mass fraction to the object under (x, y): on the
  // add-reagent dialog's solution page the typed name, `percent` and the
  // total `grams`, then 添加 and 关闭.
  void add_solution(int x, int y, const char* typed, const char* percent, const char* grams) {
    test_support::DialogAnswer fill([&](QDialog& d) {
      if (d.objectName() != "TForm5") return d.reject();
      if (d.property("added").toBool()) return window_test::click_later(d, "BitBtn2");
      d.setProperty("added", true);
      d.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(4);
      d.findChild<QLineEdit*>("Edit17")->setText(QString::fromUtf8(typed));
      d.findChild<QTabWidget*>("PageControl2")->setCurrentIndex(1);
      d.findChild<QLineEdit*>("Edit20")->setText(percent);
      d.findChild<QLineEdit*>("Edit21")->setText(grams);
      QTest::mouseClick(d.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
      window_test::click_later(d, "BitBtn2");
    });
    choose_from_popup(x, y, "N16");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fill.answers() > 0 && !QApplication::activeModalWidget(); }, 10000));
  }
  // Saves the bench to a file of this process's own folder, clears it with
  // 新建 and opens the file again.
  std::string save_and_reopen(const char* file) {
    const auto folder = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "apparatus_box" / std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string path = (folder / file).string();
    std::filesystem::remove(path);
    seams.files.script(platform::FileDialogAnswer{path, 0});
    EXPECT_TRUE(window->editor().save());
    window->editor().new_document();
    EXPECT_EQ(lab().rq_count(), 0);
    seams.files.script(platform::FileDialogAnswer{path, 0});
    window->editor().open_document();
    return path;
  }
  void slanted_tube_over_lamp();
  void first_stand(const char* ring_item);
  void first_stand_with_lit_lamp(const char* ring_item);
  void press_run() { QTest::mouseClick(window->findChild<QToolButton*>("SpeedButton19"), Qt::LeftButton); }
  void press_stop() {
    QTest::mouseClick(window->findChild<QToolButton*>("SpeedButton20"), Qt::LeftButton);
    QTest::qWait(20);
  }

  Seams seams;
  std::unique_ptr<editor::MainWindow> window;
};

TEST_F(ApparatusBox, EveryButtonArmsItsToolOrOpensItsPanel) {
  for (const editor::PaletteGroup& group : editor::palette_groups()) {
    window->apparatus_box()->open_group(&group == &editor::palette_groups()[0] ? 0 : 1);
    for (const editor::PaletteButton& b : group.buttons) {
      SCOPED_TRACE(std::string(b.name));
      QToolButton* button = palette_button(std::string(b.name).c_str());
      ASSERT_TRUE(button);
      EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint.data(), static_cast<int>(b.hint.size())));
      EXPECT_EQ(button->size(), QSize(25, b.height));
      EXPECT_FALSE(button->icon().isNull());
      // A button that opens the picker shows the triangle in its corner.
      const QImage icon = button->icon().pixmap(button->iconSize()).toImage();
      const QColor corner = icon.pixelColor(icon.width() - 2, icon.height() - 2);
      EXPECT_EQ(corner.alpha() > 200 && qGray(corner.rgb()) < 60, b.panel != 0);
      window->editor().arm_tool(0, 0);
      click(button);
      EXPECT_TRUE(button->isChecked());
      if (b.panel == 0) {
        EXPECT_EQ(lab().tool_type, b.tool.kind);
        EXPECT_EQ(lab().tool_size, b.tool.size);
        continue;
      }
      editor::VariantPicker* picker = window->variant_picker();
      ASSERT_TRUE(picker && picker->isVisible());
      EXPECT_EQ(picker->shown_panel(), b.panel);
      const editor::PickerPanel* panel = editor::picker_panel(b.panel);
      EXPECT_EQ(picker->size(), QSize(panel->width, panel->height));
      EXPECT_EQ(picker->panel(b.panel)->pos(), QPoint(0, 0));
      // Each variant arms its tool and closes the picker.
      for (const editor::PickerButton& v : panel->buttons) {
        if (!picker->isVisible()) click(button);
        QToolButton* variant = picker_button(b.panel, std::string(v.name).c_str());
        ASSERT_TRUE(variant) << v.name;
        EXPECT_FALSE(variant->icon().isNull());
        click(variant);
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(std::pair(lab().tool_type, lab().tool_size), std::pair(v.tool.kind, v.tool.size)) << v.name;
      }
    }
  }
  // The pointer disarms and releases every button.
  click(window->findChild<QToolButton*>("SpeedButton0"));
  EXPECT_EQ(std::pair(lab().tool_type, lab().tool_size), std::pair(0, 0));
  EXPECT_FALSE(palette_button("SpeedButton24")->isChecked());
}

TEST_F(ApparatusBox, ClosingThePickerElsewhereArmsNothing) {
  click(palette_button("SpeedButton6"));
  ASSERT_TRUE(window->variant_picker()->isVisible());
  EXPECT_EQ(window->variant_picker()->size(), QSize(75, 25));
  window->variant_picker()->close();  // what a click outside the pop-up does
  EXPECT_EQ(lab().tool_type, 0);
}

TEST_F(ApparatusBox, BenchBuiltWithClicksIsSavedUndoneAndReopened) {
  // A 100 ml beaker from the picker.
  click(palette_button("SpeedButton1"));
  click(picker_button(1, "SpeedButton1"));
  click_bench(200, 300);
  ASSERT_EQ(lab().rq_count(), 1);
  EXPECT_EQ(lab().allrq[0].kind, lab::kBeaker);
  EXPECT_EQ(lab().allrq[0].size, 100);
  EXPECT_FALSE(palette_button("SpeedButton1")->isChecked());

  // A tube from its mouth, two clicks.
  const int mouth_y = 300 - lab().rq_height(0) / 2 + 4;
  click(palette_button("SpeedButton16"));
  click(picker_button(5, "SpeedButton8"));
  click_bench(200, mouth_y);
  EXPECT_EQ(lab().tube_pending, 1);
  move_on_bench(260, 200);
  EXPECT_EQ(std::pair(lab().alldg[0].x2, lab().alldg[0].y2), std::pair(260, 200));
  click_bench(320, 150);
  ASSERT_EQ(lab().dg_count(), 1);
  EXPECT_EQ(lab().tube_pending, 0);
  EXPECT_EQ(std::pair(lab().alldg[0].x2, lab().alldg[0].y2), std::pair(320, 150));
  EXPECT_EQ(lab().alldg[0].end1_name, "容器0");

  // An annotation with its text.
  click(window->apparatus_box()->findChild<QToolButton*>("OutlookGroup3"));
  click(palette_button("SpeedButton30"));
  click_bench_with_dialog(500, 80, "TForm7", [](QWidget* dialog) {
    dialog->findChild<QPlainTextEdit*>("Memo1")->setPlainText(QString::fromUtf8("盐酸与锌"));
    dialog->findChild<QPushButton*>("BitBtn2")->click();
  });
  ASSERT_EQ(lab().zhu_shi_s_count(), 1);
  EXPECT_EQ(lab().allzhushi[0].lines, std::vector<std::string>{"盐酸与锌"});
  // The press ended although its release never came: nothing is dragged.
  EXPECT_EQ(lab().dragging, 0);
  move_on_bench(600, 300);
  EXPECT_EQ(std::pair(lab().allzhushi[0].x, lab().allzhushi[0].y), std::pair(500, 80));

  // Save.
  // A folder of this process: copies of the test running at once never share the file.
  const auto folder = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "apparatus_box" / std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "built.cvn").string();
  std::filesystem::remove(path);
  seams.files.script(platform::FileDialogAnswer{path, 0});
  ASSERT_TRUE(window->editor().save());

  // Three undos give the empty bench back.
  for (int k = 0; k < 3; ++k) shortcut("N42", QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(lab().rq_count(), 0);
  EXPECT_EQ(lab().dg_count(), 0);
  EXPECT_EQ(lab().zhu_shi_s_count(), 0);

  // Reopened: all three are there.
  seams.messages.script(platform::Answer::No);
  seams.files.script(platform::FileDialogAnswer{path, 0});
  window->editor().open_document();
  EXPECT_EQ(lab().rq_count(), 1);
  EXPECT_EQ(lab().dg_count(), 1);
  EXPECT_EQ(lab().zhu_shi_s_count(), 1);
  EXPECT_EQ(lab().alldg[0].end1_name, "容器0");
}

TEST_F(ApparatusBox, CopyAndPasteThroughTheEditMenuShortcuts) {
  click(palette_button("SpeedButton2"));
  click(picker_button(2, "SpeedButton7"));
  click_bench(150, 200);
  ASSERT_EQ(lab().sel_type, lab::kConicalFlask);
  shortcut("Menu_copy", QKeySequence(Qt::CTRL | Qt::Key_C));
  move_on_bench(400, 260);
  shortcut("Menu_paste", QKeySequence(Qt::CTRL | Qt::Key_V));
  ASSERT_EQ(lab().rq_count(), 2);
  EXPECT_EQ(lab().allrq[1].name, "容器1");
  EXPECT_EQ(std::pair(lab().allrq[1].x, lab().allrq[1].y), std::pair(400, 260));
  // Del asks first; OK removes the selected original.
  seams.messages.script(platform::Answer::Ok);
  shortcut("Menu_delete", QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(lab().rq_count(), 1);
  EXPECT_EQ(lab().allrq[0].name, "容器1");
  EXPECT_EQ(seams.messages.shown.back().text, "确定要删除此对象吗？");
}

TEST_F(ApparatusBox, AnnotationTextGoesToTheClipboardInCodePage936) {
  editor::SystemClipboard clipboard;
  const std::vector<std::string> lines{"Quenvarolistex 2003-4-8", "zhu_shi_s", "1000", "氢气"};
  clipboard.set_lines(lines);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data && data->hasFormat(editor::kGbkTextMime));
  const QByteArray gbk = data->data(editor::kGbkTextMime);
  EXPECT_EQ(std::string(gbk.constData(), static_cast<std::size_t>(gbk.size())),
            *platform::utf8_to_gbk("Quenvarolistex 2003-4-8\r\nzhu_shi_s\r\n1000\r\n氢气\r\n"));
  EXPECT_EQ(clipboard.lines(), lines);
  // Plain text from another program reads as well.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("a\nb"));
  EXPECT_EQ(clipboard.lines(), (std::vector<std::string>{"a", "b"}));
}

// A press, moves in steps and a release on the bench, as the mouse makes
// them; `during` runs while the button is still down at the end point.
void drag_on_bench(QWidget* bench, QPoint from, QPoint to, const std::function<void()>& during = {}) {
  QTest::mousePress(bench, Qt::LeftButton, {}, from);
  for (int s = 1; s <= 5; ++s) QTest::mouseMove(bench, from + (to - from) * s / 5);
  if (during) during();
  QTest::mouseRelease(bench, Qt::LeftButton, {}, to);
  QTest::qWait(10);
}

// Types `text` as the keyboard does: plain keys for ASCII, the input
// method's committed text for Chinese.
void type_text(QWidget* w, const QString& text) {
  QString run;
  const auto flush = [&](bool ascii) {
    if (run.isEmpty()) return;
    if (ascii) {
      QTest::keyClicks(w, run);
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(run);
      QApplication::sendEvent(w, &commit);
    }
    run.clear();
  };
  for (int k = 0; k < text.size(); ++k) {
    const bool ascii = text[k].unicode() < 128;
    if (k > 0 && ascii != (text[k - 1].unicode() < 128)) flush(!ascii);
    run += text[k];
  }
  flush(!text.isEmpty() && text.back().unicode() < 128);
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int seat_mark_pixels(const platform::Bitmap& bench) {
  int n = 0;
  for (int y = 0; y < bench.height(); ++y)
    for (int x = 0; x < bench.width(); ++x) n += (bench.pixel(x, y) & 0xFFFFFF) == editor::kSeatMarkColor ? 1 : 0;
  return n;
}

// The second iron stand with its clamp dragged 17 px down, a lit lamp
// dragged onto its foot (the foot framed while the lamp moves over it) and
// the slanted test tube clicked into the clamp over the flame: objects 0, 1
// and 2.
void ApparatusBox::slanted_tube_over_lamp() {
  QWidget* bench = window->bench_view();
  auto rq = [&](int i) -> const lab::RONGQI& { return lab().allrq[static_cast<std::size_t>(i)]; };
  // The second iron stand.
  click(window->apparatus_box()->findChild<QToolButton*>("OutlookGroup3"));
  click(palette_button("SpeedButton14"));
  click(picker_button(4, "SpeedButton5"));
  click_bench(250, 250);
  ASSERT_EQ(lab().rq_count(), 1);
  ASSERT_EQ(rq(0).kind, lab::kIronStand);
  ASSERT_EQ(rq(0).size, 1);
  const int sx = rq(0).x, sy = rq(0).y, half_h = lab().rq_height(0) / 2;
  ASSERT_EQ(rq(0)[lab::StandSlots::clamp_height], 100);

  // The clamp 17 px lower: pressed 5 px below its top, moved down.
  const int clamp_top = sy + half_h - 100;
  drag_on_bench(bench, {sx, clamp_top + 5}, {sx, clamp_top + 5 + 17});
  ASSERT_EQ(rq(0)[lab::StandSlots::clamp_height], 83);

  // The lamp, placed beside the stand and dragged onto its foot.
  click(palette_button("SpeedButton15"));
  click_bench(420, 300);
  ASSERT_EQ(lab().rq_count(), 2);
  ASSERT_EQ(rq(1).kind, lab::kAlcoholLamp);
  const int foot_y = sy + half_h - 7 - lab().rq_height(1) / 2;
  int framed = 0;
  drag_on_bench(bench, {420, 300}, {sx, foot_y}, [&] { framed = seat_mark_pixels(window->editor().bench()); });
  EXPECT_GT(framed, 40) << "the foot was not framed while the lamp was over it";
  EXPECT_EQ(rq(1).support_kind, lab::kSupportStandFoot);
  EXPECT_EQ(rq(1).support_name, rq(0).name);
  EXPECT_EQ(seat_mark_pixels(window->editor().bench()), 0);  // gone once dropped
  // Lit from its own pop-up menu (the stand under it does not take the click).
  ASSERT_EQ(rq(1)[lab::VesselSlots::stopper], 1);
  choose_from_popup(rq(1).x, rq(1).y, "N9");
  QTest::qWait(20);
  ASSERT_EQ(rq(1)[lab::VesselSlots::stopper], 0);

  // The slanted test tube clicked into the clamp, over the flame.
  click(window->apparatus_box()->findChild<QToolButton*>("OutlookGroup1"));
  click(palette_button("SpeedButton6"));
  click(picker_button(3, "SpeedButton13"));
  click_bench(sx + 15, sy + 55);
  ASSERT_EQ(lab().rq_count(), 3);
  ASSERT_EQ(rq(2).kind, lab::kTestTube);
  ASSERT_EQ(rq(2).size, 97);
  EXPECT_EQ(rq(2).support_kind, lab::kSupportStandClamp);
}

// Oxygen from permanganate heated in a slanted test tube held by the second
// stand, built with clicks only: the clamp dragged down, the lamp dragged
// onto the foot (its seat framed while it moves), the tube clicked into
// the clamp, the permanganate added from the tube's own pop-up menu (the
// clamp under it no longer takes the click), a delivery tube to a gas jar.
// Without a stopper the status bar says the gas escapes; with one the jar
// collects oxygen.
TEST_F(ApparatusBox, OxygenFromPermanganateInASlantedTubeIsCollected) {
  // Objects by index: the table grows, so no reference is kept.
  auto rq = [&](int i) -> const lab::RONGQI& { return lab().allrq[static_cast<std::size_t>(i)]; };
  ASSERT_NO_FATAL_FAILURE(slanted_tube_over_lamp());
  const int sx = rq(0).x, sy = rq(0).y;

  // 3 g of permanganate from the tube's pop-up menu, clicked where the
  // clamp lies under the tube.
  add_reagent(sx, rq(2).y, {0, "Edit12", "KMnO4(固体)", "RadioButton2", "Edit2", "3"});
  ASSERT_EQ(rq(2).yp_count, 1);
  EXPECT_EQ(rq(2).yp[0]->full_name, "KMnO4(固体)");
  EXPECT_EQ(rq(2).yp_mass[0], 3);  // as typed

  // The gas jar and the delivery tube from the tube's mouth into it.
  click(palette_button("SpeedButton5"));
  click_bench(sx + 190, sy + 94);
  ASSERT_EQ(lab().rq_count(), 4);
  ASSERT_EQ(rq(3).kind, lab::kGasJar);
  click(palette_button("SpeedButton16"));
  click(picker_button(5, "SpeedButton9"));  // first across, then down
  click_bench(rq(2).x + 30, rq(2).y);       // inside the mouth, the other end beyond it
  click_bench(rq(3).x, rq(3).y + 15);
  ASSERT_EQ(lab().dg_count(), 1);
  EXPECT_EQ(lab().alldg[0].end1_name, rq(2).name);
  EXPECT_EQ(lab().alldg[0].end2_name, rq(3).name);

  auto oxygen_in_jar = [&] {
    const int k = rq(3).find_yp_in_rq("O2(气体)");
    return k < 0 ? 0.0 : rq(3).yp_mol[static_cast<std::size_t>(k)];
  };
  auto* status = window->findChild<QLabel*>("StatusPanel2");
  ASSERT_TRUE(status);

  // Open: the gas escapes, and the status bar says so.
  QTest::mouseClick(window->findChild<QToolButton*>("SpeedButton19"), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !status->text().isEmpty(); }, 20000))
      << "heat " << rq(2).heat_kind << " at " << rq(2).temperature << " C, " << rq(2).fcs_count << " equations, lamp "
      << rq(1)[lab::VesselSlots::stopper] << " at " << rq(1).x << "," << rq(1).y << ", tube at " << rq(2).x << ","
      << rq(2).y << ", gas " << rq(2).gas_made;
  EXPECT_TRUE(status->text().contains(QString::fromStdString(rq(2).name))) << status->text().toStdString();
  QTest::mouseClick(window->findChild<QToolButton*>("SpeedButton20"), Qt::LeftButton);
  QTest::qWait(20);
  EXPECT_TRUE(status->text().isEmpty());

  // Stoppered, the jar collects oxygen. (The bench is kept as a document
  // to look at in the program.)
  choose_from_popup(sx, rq(2).y, "N2");
  QTest::qWait(20);
  ASSERT_EQ(rq(2)[lab::VesselSlots::stopper], 1);
  std::filesystem::create_directories(CORVANE_TEST_OUTPUT_DIR);
  ASSERT_TRUE(
      lab().save_file((std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "oxygen_slanted_tube.cvn").string(), 1));
  QTest::mouseClick(window->findChild<QToolButton*>("SpeedButton19"), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return oxygen_in_jar() > 1e-5; }, 30000)) << oxygen_in_jar();
  EXPECT_TRUE(status->text().isEmpty()) << status->text().toStdString();
  QTest::mouseClick(window->findChild<QToolButton*>("SpeedButton20"), Qt::LeftButton);
}

// Ammonia from ammonium chloride and slaked lime heated in the slanted tube,
// collected by downward displacement of air: the delivery tube runs across
// and up into an inverted gas jar, which keeps the light gas. Saved,
// reopened and run; after Stop the document saves to the same bytes.
TEST_F(ApparatusBox, AmmoniaIsCollectedInAnInvertedJar) {
  auto rq = [&](int i) -> const lab::RONGQI& { return lab().allrq[static_cast<std::size_t>(i)]; };
  ASSERT_NO_FATAL_FAILURE(slanted_tube_over_lamp());
  const int sx = rq(0).x, sy = rq(0).y;
  add_reagent(sx, rq(2).y, {0, "Edit12", "NH4Cl(固体)", "RadioButton2", "Edit2", "5.35"});
  add_reagent(sx, rq(2).y, {0, "Edit12", "Ca(OH)2(固体)", "RadioButton2", "Edit2", "3.7"});
  ASSERT_EQ(rq(2).yp_count, 2);
  choose_from_popup(sx, rq(2).y, "N2");  // stoppered: the gas leaves through the tube
  QTest::qWait(20);

  // The gas jar above the tube's mouth, turned mouth down.
  click(palette_button("SpeedButton5"));
  click_bench(sx + 190, sy - 40);
  ASSERT_EQ(lab().rq_count(), 4);
  ASSERT_EQ(rq(3).kind, lab::kGasJar);
  choose_from_popup(rq(3).x, rq(3).y, "N45");
  QTest::qWait(20);
  ASSERT_EQ(rq(3).state, lab::kInverted);
  click(palette_button("SpeedButton16"));
  click(picker_button(5, "SpeedButton9"));  // first across, then up
  click_bench(rq(2).x + 30, rq(2).y);
  click_bench(rq(3).x, rq(3).y - 15);
  ASSERT_EQ(lab().dg_count(), 1);
  EXPECT_EQ(lab().alldg[0].end1_name, rq(2).name);
  EXPECT_EQ(lab().alldg[0].end2_name, rq(3).name);

  const std::string path = save_and_reopen("ammonia.cvn");
  ASSERT_EQ(lab().rq_count(), 4);
  auto ammonia_in_jar = [&] {
    const int k = rq(3).find_yp_in_rq("NH3(气体)");
    return k < 0 ? 0.0 : rq(3).yp_mol[static_cast<std::size_t>(k)];
  };
  // The tube gathers its equations in the first run and keeps them; from
  // then on Run and Stop give the document back to the byte.
  std::string saved[2];
  for (std::string& after_stop : saved) {
    press_run();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ammonia_in_jar() > 1e-5; }, 30000))
        << ammonia_in_jar() << " mol, tube at " << rq(2).temperature << " C";
    press_stop();
    EXPECT_EQ(ammonia_in_jar(), 0);
    EXPECT_EQ(rq(2).yp_mass[0], 5.35);
    ASSERT_TRUE(window->editor().save());
    after_stop = file_bytes(path);
  }
  EXPECT_GT(rq(2).fcs_count, 0);
  EXPECT_EQ(saved[1], saved[0]);
}

// An evaporation, by clicks: the first stand with its bare ring, a lit lamp dragged onto its foot, an evaporating
// dish dragged onto the ring and 20 g of 10 % salt water from the solution
// page. Saved, reopened and run: the dish heats to the boil, water leaves
// it and the salt stays; Stop gives the water back.
// The first iron stand at (250, 250) with `ring_item` chosen from its
// pop-up menu on its foot (石棉网 takes the gauze off the ring, 铁圈 the
// ring itself): object 0.
void ApparatusBox::first_stand(const char* ring_item) {
  auto rq = [&](int i) -> const lab::RONGQI& { return lab().allrq[static_cast<std::size_t>(i)]; };
  click(window->apparatus_box()->findChild<QToolButton*>("OutlookGroup3"));
  click(palette_button("SpeedButton14"));
  click(picker_button(4, "SpeedButton4"));
  click_bench(250, 250);
  ASSERT_EQ(lab().rq_count(), 1);
  // A new stand carries its ring with gauze.
  ASSERT_EQ(rq(0)[lab::StandSlots::ring], 2);
  choose_from_popup(rq(0).x, rq(0).y + lab().rq_height(0) / 2 - 3, ring_item);
  QTest::qWait(20);
}

// That stand with a lit lamp dragged onto its foot: objects 0 and 1.
void ApparatusBox::first_stand_with_lit_lamp(const char* ring_item) {
  QWidget* bench = window->bench_view();
  auto rq = [&](int i) -> const lab::RONGQI& { return lab().allrq[static_cast<std::size_t>(i)]; };
  ASSERT_NO_FATAL_FAILURE(first_stand(ring_item));
  const int sx = rq(0).x, sy = rq(0).y, half_h = lab().rq_height(0) / 2;
  click(palette_button("SpeedButton15"));
  click_bench(450, 330);
  ASSERT_EQ(lab().rq_count(), 2);
  drag_on_bench(bench, {450, 330}, {sx, sy + half_h - 7 - lab().rq_height(1) / 2});
  ASSERT_EQ(rq(1).support_kind, lab::kSupportStandFoot);
  choose_from_popup(rq(1).x, rq(1).y, "N9");
  QTest::qWait(20);
  ASSERT_EQ(rq(1)[lab::VesselSlots::stopper], 0);
}

TEST_F(ApparatusBox, SaltWaterEvaporatesInADishOnTheRing) {
  QWidget* bench = window->bench_view();
  auto rq = [&](int i) -> const lab::RONGQI& { return lab().allrq[static_cast<std::size_t>(i)]; };
  // 石棉网 takes the gauze off: the dish sits on the bare ring.
  ASSERT_NO_FATAL_FAILURE(first_stand_with_lit_lamp("N14"));
  ASSERT_EQ(rq(0)[lab::StandSlots::ring], 1);
  const int sx = rq(0).x, sy = rq(0).y, half_h = lab().rq_height(0) / 2;
  const int ring_y = sy + half_h - rq(0)[lab::StandSlots::ring_height];

  click(window->apparatus_box()->findChild<QToolButton*>("OutlookGroup1"));
  click(palette_button("SpeedButton33"));
  click_bench(450, 150);
  ASSERT_EQ(lab().rq_count(), 3);
  ASSERT_EQ(rq(2).kind, lab::kEvaporatingDish);
  drag_on_bench(bench, {450, 150}, {sx, ring_y + 18 - lab().rq_height(2) / 2});
  ASSERT_EQ(rq(2).support_kind, lab::kSupportStandRing);

  // 20 g of 10 % salt water from the solution page.
  add_solution(rq(2).x, rq(2).y, "NaCl(溶解)", "10", "20");
  auto grams = [&](const char* name) {
    const int k = rq(2).find_yp_in_rq(name);
    return k < 0 ? 0.0 : rq(2).yp_mass[static_cast<std::size_t>(k)];
  };
  ASSERT_NEAR(grams("H2O(液体)"), 18, 1e-9) << (seams.messages.shown.empty() ? "" : seams.messages.shown.back().text);
  ASSERT_NEAR(grams("NaCl(溶解)"), 2, 1e-9);

  save_and_reopen("evaporation.cvn");
  ASSERT_EQ(lab().rq_count(), 3);
  press_run();
  EXPECT_TRUE(QTest::qWaitFor([&] { return grams("H2O(液体)") < 17.5; }, 60000))
      << grams("H2O(液体)") << " g of water at " << rq(2).temperature << " C, heat " << rq(2).heat_kind;
  EXPECT_NEAR(rq(2).temperature, 100, 1e-9);
  EXPECT_NEAR(grams("NaCl(溶解)") + grams("NaCl(固体)"), 2, 1e-6);  // the salt stays
  press_stop();
  EXPECT_NEAR(grams("H2O(液体)"), 18, 1e-9);
}

// Grams of `name` in object i, 0 when it holds none.
double grams_in(const lab::Lab& lab, int i, const char* name) {
  const lab::RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const int k = rq.find_yp_in_rq(name);
  return k < 0 ? 0.0 : rq.yp_mass[static_cast<std::size_t>(k)];
}

// A filtration, by clicks: the first stand's ring without gauze, a funnel
// dragged into it and given filter paper from its pop-up menu, a beaker
// under its stem, and a tilted beaker of water stirred with manganese
// dioxide pouring into the funnel. Run: the clear water runs through into
// the beaker, the black powder stays on the paper; Stop gives the bench
// back as saved.
TEST_F(ApparatusBox, ASuspensionIsFilteredThroughPaperInAFunnelOnTheRing) {
  QWidget* bench = window->bench_view();
  auto rq = [&](int i) -> const lab::RONGQI& { return lab().allrq[static_cast<std::size_t>(i)]; };
  ASSERT_NO_FATAL_FAILURE(first_stand("N14"));  // the gauze off: a funnel hangs in the bare ring
  ASSERT_EQ(rq(0)[lab::StandSlots::ring], 1);
  const int sx = rq(0).x, sy = rq(0).y, half_h = lab().rq_height(0) / 2;
  const int ring_y = sy + half_h - rq(0)[lab::StandSlots::ring_height];

  // The funnel, dragged into the ring, with filter paper.
  click(window->apparatus_box()->findChild<QToolButton*>("OutlookGroup1"));
  click(palette_button("SpeedButton9"));
  click_bench(500, 150);
  ASSERT_EQ(lab().rq_count(), 2);
  ASSERT_EQ(rq(1).kind, lab::kFunnel);
  drag_on_bench(bench, {500, 150}, {sx, ring_y + 54 - lab().rq_height(1) / 2});
  ASSERT_EQ(rq(1).support_kind, lab::kSupportStandRing);
  ASSERT_EQ(rq(1)[lab::VesselSlots::filter_paper], 0);
  choose_from_popup(rq(1).x, rq(1).y - lab().rq_height(1) / 4, "N40");
  QTest::qWait(20);
  ASSERT_EQ(rq(1)[lab::VesselSlots::filter_paper], 1);

  // The 200 ml beaker, dragged onto the foot under the stem.
  const lab::BenchPoint stem{rq(1).x, rq(1).y + lab().rq_height(1) / 2};
  click(palette_button("SpeedButton1"));
  click(picker_button(1, "SpeedButton2"));
  click_bench(500, 330);
  ASSERT_EQ(lab().rq_count(), 3);
  ASSERT_EQ(rq(2).kind, lab::kBeaker);
  drag_on_bench(bench, {500, 330}, {stem.x, sy + half_h - 7 - lab().rq_height(2) / 2});
  ASSERT_EQ(rq(2).support_kind, lab::kSupportStandFoot);
  ASSERT_EQ(lab::find_outlet_target(lab(), stem, false, true), 2) << "the stem ends outside the beaker";

  // 50 ml of water and 2 g of manganese dioxide in a 100 ml beaker, tilted
  // and dragged until its lip is over the funnel.
  click(palette_button("SpeedButton1"));
  click(picker_button(1, "SpeedButton1"));
  click_bench(600, 120);
  ASSERT_EQ(lab().rq_count(), 4);
  add_reagent(600, 120, {1, "Edit13", "H2O(液体)", "RadioButton5", "Edit5", "50"});
  add_reagent(600, 120, {0, "Edit12", "MnO2(固体)", "RadioButton2", "Edit2", "2"});
  ASSERT_EQ(rq(3).yp_count, 2);
  choose_from_popup(600, 120, "N18");
  QTest::qWait(20);
  ASSERT_EQ(rq(3).state, lab::kTilted);
  lab::BenchPoint lip;
  ASSERT_TRUE(lab::mouth_point(lab(), 3, lip));
  const QPoint grip(rq(3).x, rq(3).y);
  const QPoint over_funnel(rq(1).x + 4, rq(1).y - lab().rq_height(1) / 2 - 10);
  drag_on_bench(bench, grip, grip + over_funnel - QPoint(lip.x, lip.y));
  ASSERT_TRUE(lab::mouth_point(lab(), 3, lip));
  ASSERT_EQ(lab::find_mouth_target(lab(), lip), 1) << "the lip at " << lip.x << "," << lip.y;

  const std::string path = save_and_reopen("filtration.cvn");
  ASSERT_EQ(lab().rq_count(), 4);
  const std::string saved = file_bytes(path);
  press_run();
  EXPECT_TRUE(QTest::qWaitFor([&] { return grams_in(lab(), 2, "H2O(液体)") > 49; }, 30000))
      << grams_in(lab(), 2, "H2O(液体)") << " g of water in the beaker, " << grams_in(lab(), 1, "H2O(液体)")
      << " g in the funnel";
  EXPECT_TRUE(QTest::qWaitFor([&] { return grams_in(lab(), 3, "MnO2(固体)") == 0; }, 10000));
  QTest::qWait(300);  // a funnel without paper would have let the powder through by now
  EXPECT_NEAR(grams_in(lab(), 1, "MnO2(固体)"), 2, 1e-9);  // on the paper
  EXPECT_EQ(grams_in(lab(), 2, "MnO2(固体)"), 0);          // the filtrate is clear
  press_stop();
  EXPECT_NEAR(grams_in(lab(), 3, "MnO2(固体)"), 2, 1e-9);
  ASSERT_TRUE(window->editor().save());
  EXPECT_EQ(file_bytes(path), saved);
}

// A distillation, by clicks: a round-bottom flask of salt water (the
// solution typed as its bare formula) in the clamp of the first stand over
// its lit lamp, stoppered; a second stand set higher holds the condenser;
// a delivery tube from the flask's mouth up and across into the
// condenser's inlet; a conical flask under the condenser's outlet. Run:
// the water boils, condenses and the distillate collects in the conical
// flask without salt.
TEST_F(ApparatusBox, SaltWaterIsDistilledThroughACondenserIntoAFlask) {
  auto rq = [&](int i) -> const lab::RONGQI& { return lab().allrq[static_cast<std::size_t>(i)]; };
  // 铁圈 takes the ring away: the flask hangs in the clamp over the flame.
  ASSERT_NO_FATAL_FAILURE(first_stand_with_lit_lamp("N12"));
  ASSERT_EQ(rq(0)[lab::StandSlots::ring], 0);
  const int sx = rq(0).x, sy = rq(0).y, half_h = lab().rq_height(0) / 2;
  const int clamp_y = sy + half_h - rq(0)[lab::StandSlots::clamp_height];

  click(window->apparatus_box()->findChild<QToolButton*>("OutlookGroup1"));
  click(palette_button("SpeedButton3"));
  click_bench(sx + 6, clamp_y - 12 + 81 / 2);
  ASSERT_EQ(lab().rq_count(), 3);
  ASSERT_EQ(rq(2).kind, lab::kRoundFlask);
  ASSERT_EQ(rq(2).support_kind, lab::kSupportStandClamp) << rq(2).x << "," << rq(2).y << " h " << lab().rq_height(2);
  add_solution(rq(2).x, rq(2).y, "NaCl", "10", "50");
  ASSERT_NEAR(grams_in(lab(), 2, "H2O(液体)"), 45, 1e-9)
      << (seams.messages.shown.empty() ? "" : seams.messages.shown.back().text);
  ASSERT_NEAR(grams_in(lab(), 2, "NaCl(溶解)"), 5, 1e-9);
  choose_from_popup(rq(2).x, rq(2).y, "N2");
  QTest::qWait(20);
  ASSERT_EQ(rq(2)[lab::VesselSlots::stopper], 1);

  // The second stand, 100 px higher and 260 px to the right, with the
  // condenser in its clamp.
  click(window->apparatus_box()->findChild<QToolButton*>("OutlookGroup3"));
  click(palette_button("SpeedButton14"));
  click(picker_button(4, "SpeedButton5"));
  click_bench(sx + 260, sy - 100);
  ASSERT_EQ(lab().rq_count(), 4);
  const int cx = rq(3).x, clamp2_y = rq(3).y + lab().rq_height(3) / 2 - rq(3)[lab::StandSlots::clamp_height];
  click(window->apparatus_box()->findChild<QToolButton*>("OutlookGroup1"));
  click(palette_button("SpeedButton39"));
  click_bench(cx, clamp2_y + 12);
  ASSERT_EQ(lab().rq_count(), 5);
  ASSERT_EQ(rq(4).kind, lab::kCondenser);
  ASSERT_EQ(rq(4).support_kind, lab::kSupportStandClamp);

  // The delivery tube: up from the flask's mouth, across into the inlet.
  click(palette_button("SpeedButton16"));
  click(picker_button(5, "SpeedButton8"));
  click_bench(rq(2).x, rq(2).y - lab().rq_height(2) / 2 + 4);
  click_bench(rq(4).x - 82, rq(4).y - 19);
  ASSERT_EQ(lab().dg_count(), 1);
  EXPECT_EQ(lab().alldg[0].end1_name, rq(2).name);
  EXPECT_EQ(lab().alldg[0].end2_name, rq(4).name);

  // The receiver under the outlet.
  lab::BenchPoint outlet;
  ASSERT_TRUE(lab::mouth_point(lab(), 4, outlet));
  click(palette_button("SpeedButton2"));
  click(picker_button(2, "SpeedButton7"));
  click_bench(outlet.x, outlet.y + 20 + 110 / 2);
  ASSERT_EQ(lab().rq_count(), 6);
  ASSERT_EQ(rq(5).kind, lab::kConicalFlask);
  ASSERT_EQ(lab::find_mouth_target(lab(), outlet), 5) << "the outlet at " << outlet.x << "," << outlet.y;

  const std::string path = save_and_reopen("distillation.cvn");
  ASSERT_EQ(lab().rq_count(), 6);
  press_run();
  EXPECT_TRUE(QTest::qWaitFor([&] { return grams_in(lab(), 5, "H2O(液体)") > 1; }, 90000))
      << grams_in(lab(), 5, "H2O(液体)") << " g distilled; flask at " << rq(2).temperature << " C, heat "
      << rq(2).heat_kind << ", " << grams_in(lab(), 2, "H2O(液体)") << " g of water left, "
      << grams_in(lab(), 4, "H2O(气体)") << " g steam and " << grams_in(lab(), 4, "H2O(液体)")
      << " g water in the condenser at " << rq(4).temperature << " C";
  EXPECT_EQ(grams_in(lab(), 5, "NaCl(溶解)"), 0);  // the salt stays behind
  EXPECT_NEAR(grams_in(lab(), 2, "NaCl(溶解)") + grams_in(lab(), 2, "NaCl(固体)"), 5, 1e-6);
  press_stop();
  EXPECT_EQ(grams_in(lab(), 5, "H2O(液体)"), 0);
  EXPECT_NEAR(grams_in(lab(), 2, "H2O(液体)"), 45, 1e-9);
}

// A scripted experiment, built with clicks and typing: 50 ml of water in a
// beaker, its amount and mass bound to variables in the vessel dialog, and
// a clock program typed into the program editor that pours in water until
// the mass reaches 60 g. Saved, reopened and run, the program fills the
// beaker; Stop brings back 50 ml and the document saved before Run; the
// program editor lists the bound values to the dialogs' digits.
TEST_F(ApparatusBox, AScriptedExperimentFillsTheBeakerFromItsClockProgram) {
  click(palette_button("SpeedButton1"));
  click(picker_button(1, "SpeedButton1"));
  click_bench(200, 300);
  ASSERT_EQ(lab().rq_count(), 1);
  add_reagent(200, 300, {1, "Edit13", "H2O(液体)", "RadioButton5", "Edit5", "50"});
  ASSERT_EQ(lab().allrq[0].yp_count, 1);
  EXPECT_EQ(lab().allrq[0].yp_mass[0], 50);

  // 属性 → 定义变量 on the water's row: n for the amount, m for the mass.
  int bindings = 0;
  {
    test_support::DialogAnswer bind(
        [&](QDialog& d) {
          if (d.objectName() == "TForm4_sub_bl") {
            ++bindings;
            d.findChild<QLineEdit*>("Edit1")->setText("n");
            d.findChild<QLineEdit*>("Edit2")->setText("m");
            window_test::click_later(d, "BitBtn1");
          } else if (d.objectName() == "TForm4") {
            window_test::click_later(d, bindings == 0 ? "BitBtn8" : "BitBtn1");
          } else {
            d.reject();
          }
        },
        std::chrono::seconds(30), test_support::DialogAnswer::Dialogs::several);
    choose_from_popup(200, 300, "PopupMenu_property");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bindings > 0 && !QApplication::activeModalWidget(); }, 20000));
  }  // the answer handles no later dialog
  ASSERT_EQ(lab().allrq[0].mol_bl[0], "n");
  ASSERT_EQ(lab().allrq[0].mass_bl[0], "m");

  // The clock program, typed line by line.
  const char* program[] = {"判断1:如果(m<60)则执行", "m=m+0.5", "结束判断1"};
  test_support::DialogAnswer type([&](QDialog& d) {
    if (d.objectName() != "GcForm") return d.reject();
    auto* memo = d.findChild<QPlainTextEdit*>("Memo1");
    memo->clear();
    for (const char* line : program) {
      type_text(memo, QString::fromUtf8(line));
      QTest::keyClick(memo, Qt::Key_Return);
    }
    window_test::click_later(d, "SpeedButton4");
  });
  window->findChild<QAction*>("N21")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return type.answers() > 0 && !QApplication::activeModalWidget(); }, 10000));
  ASSERT_GE(lab().allcx.cx[0].line_count, 3);
  EXPECT_EQ(lab().allcx.cx[0].lines[1], "m=m+0.5");

  const std::string path = save_and_reopen("scripted.cvn");
  ASSERT_EQ(lab().rq_count(), 1);
  ASSERT_EQ(lab().allrq[0].mass_bl[0], "m");
  const std::string saved = file_bytes(path);

  press_run();
  EXPECT_TRUE(QTest::qWaitFor([&] { return lab().allrq[0].yp_mass[0] >= 60; }, 20000)) << lab().allrq[0].yp_mass[0];
  QTest::qWait(200);
  EXPECT_NEAR(lab().allrq[0].yp_mass[0], 60, 1e-9);  // the program stops pouring at 60 g
  EXPECT_NEAR(lab().allrq[0].liquid_ml, 60, 0.1);
  press_stop();
  EXPECT_EQ(lab().allrq[0].yp_mass[0], 50);
  ASSERT_TRUE(window->editor().save());
  EXPECT_EQ(file_bytes(path), saved);

  // The program editor lists n and m as the vessel dialog shows amounts.
  std::vector<QString> shown;
  test_support::DialogAnswer look([&](QDialog& d) {
    if (d.objectName() != "GcForm") return d.reject();
    auto* grid = d.findChild<QTableWidget*>("StringGrid1");
    for (int r = 0; grid && r < grid->rowCount(); ++r) shown.push_back(grid->item(r, 3)->text());
    window_test::click_later(d, "SpeedButton5");
  });
  window->findChild<QAction*>("N21")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return look.answers() > 0 && !QApplication::activeModalWidget(); }, 10000));
  EXPECT_EQ(shown, (std::vector<QString>{"0", "2.775", "50"}));  // t, n (50 / 18.015 mol), m
}

}  // namespace
