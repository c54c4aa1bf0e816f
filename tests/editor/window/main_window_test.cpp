// The main window: its components, menus and toolbar, and the shipped
// examples run from the Run button with real timers and drawing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "editor/app/bench_view.h"
#include "editor/app/main_window.h"
#include "editor/core/command_table.h"
#include "lab/model/rongqi_slots.h"
#include "lab/model/kinds.h"
#include "lab/model/lab.h"
#include "platform/services.h"
#include "tests/support/window_app.h"

namespace {

using test_support::application;
using test_support::WindowSeams;

std::filesystem::path output_folder(const std::string& name) {
  const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "editor_window" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class Window : public ::testing::Test {
 protected:
  void open(const std::string& document = "") {
    application();
    window = std::make_unique<editor::MainWindow>(seams.services(), nullptr, CORVANE_DATA_DIR, document);
    window->setGeometry(0, 0, 760, 520);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->started(); }, 5000));
    QTest::qWait(100);
  }
  void TearDown() override {
    if (window) window->editor().stop();
    window.reset();
  }
  template <class T>
  T* child(const char* name) {
    return window->findChild<T*>(name);
  }
  QImage bench_picture() { return window->bench_view()->grab().toImage(); }

  WindowSeams seams;
  std::unique_ptr<editor::MainWindow> window;
};

int differing_pixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Rows of the column through a vessel's centre, over its drawn height,
// whose colour passes `in`.
int rows_in_column(const QImage& picture, const lab::Lab& lab, const lab::RONGQI& rq, bool (*in)(QRgb)) {
  const int i = static_cast<int>(&rq - lab.allrq.data());
  const int half = static_cast<int>(lab.rq_height(i) * lab.zoom / 2) + 1;
  int rows = 0;
  for (int y = rq.y - half; y <= rq.y + half; ++y)
    if (picture.valid(rq.x, y)) rows += in(picture.pixel(rq.x, y));
  return rows;
}

bool bluish(QRgb c) { return qBlue(c) > qRed(c) + 40; }
bool reddish(QRgb c) { return qRed(c) > qBlue(c) + 40; }
// The light grey a white precipitate is drawn in.
bool light_grey(QRgb c) {
  return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) < 16 && qRed(c) >= 150 &&
         qRed(c) <= 215;
}

std::vector<const lab::RONGQI*> upright(const lab::Lab& lab, int kind) {
  std::vector<const lab::RONGQI*> out;
  for (const auto& rq : lab.allrq)
    if (rq.kind == kind && rq.state != lab::kTilted) out.push_back(&rq);
  return out;
}

// What the running bench shows of the examples that change colours and
// lay precipitates: copper on the metals of the first two tubes and a blue
// third one; a white (light grey) cloud or layer in the first two beakers
// and a red-brown one in the third.
void expect_visible_results(const std::string& file, const lab::Lab& lab, const QImage& running) {
  struct Shown {
    const char* file;
    int kind;
    std::size_t index;  // among the upright vessels of the kind, left to right
    bool (*in)(QRgb);
    int rows;
  };
  const Shown expected[] = {
      {"displacement", lab::kTestTube, 0, reddish, 4},     {"displacement", lab::kTestTube, 1, reddish, 4},
      {"displacement", lab::kTestTube, 2, bluish, 20},     {"precipitation", lab::kBeaker, 0, light_grey, 8},
      {"precipitation", lab::kBeaker, 1, light_grey, 8},   {"precipitation", lab::kBeaker, 2, reddish, 8},
  };
  for (const Shown& e : expected) {
    if (file != e.file) continue;
    const auto vessels = upright(lab, e.kind);
    ASSERT_GT(vessels.size(), e.index);
    EXPECT_GE(rows_in_column(running, lab, *vessels[e.index], e.in), e.rows) << file << " " << e.index;
  }
}

TEST_F(Window, ComponentsCarryTheirNamesHintsCaptionsAndShortcuts) {
  open();
  EXPECT_EQ(window->objectName(), "Form1");
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("TovaskQuenvarolistex V3.5"));
  EXPECT_TRUE(window->autoFillBackground());
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xE3, 0xE3, 0xE3));
  for (const char* name : {"Panel1", "Panel2", "Panel3", "ScrollBox1", "Image1", "dxfOutlookBar1", "StatusBar1",
                           "SpeedButton0", "Label1", "Label2", "Label3", "Label6", "Memo1"})
    EXPECT_TRUE(child<QWidget>(name)) << name;
  EXPECT_EQ(child<QWidget>("Panel1")->height(), 33);

  struct Button {
    const char* name;
    const char* hint;
    bool enabled;
  };
  const Button buttons[] = {
      {"SpeedButton_new", "新建", true},   {"SpeedButton_open", "打开", true},  {"SpeedButton_save", "保存", true},
      {"SpeedButton_print", "打印", true}, {"SpeedButton19", "运行", true},     {"SpeedButton20", "停止", false},
      {"SpeedButton21", "暂停", false},    {"SpeedButton28", "放大", true},     {"SpeedButton29", "缩小", false},
      {"SpeedButton34", "撤消", false},    {"SpeedButton35", "重做", false},
  };
  for (const auto& b : buttons) {
    auto* button = child<QToolButton>(b.name);
    ASSERT_TRUE(button) << b.name;
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
    EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
  }

  struct Item {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
  };
  const Item items[] = {
      {"Menu_new", "新建", {}},
      {"Menu_open", "打开", {}},
      {"N33", "浏览打开", {}},
      {"Menu_save", "保存", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"Menu_save_as", "另存为...", {}},
      {"Menu_save_to_picture", "另存为图片", {}},
      {"Menu_print_set", "打印设置", {}},
      {"Menu_print", "打印", {}},
      {"Menu_quit", "退出", {}},
      {"Menu_lab_set", "实验室设置", {}},
      {"N42", "撤消(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {"N43", "重做(&R)", QKeySequence(Qt::CTRL | Qt::Key_Y)},
      {"N36", "复制图片到剪贴版", {}},
      {"Menu_set_ground_color", "设置底色", {}},
      {"N23", "运行实验", {}},
      {"N24", "停止实验", {}},
      {"N25", "暂停/继续", {}},
      {"Menu_tools_bar", "工具栏", {}},
      {"Menu_vessel_bar", "器件箱", {}},
      {"N37", "复制图片到剪贴版", {}},
      {"N38", "保存为图片", {}},
  };
  for (const auto& i : items) {
    auto* action = child<QAction>(i.name);
    ASSERT_TRUE(action) << i.name;
    EXPECT_EQ(action->text(), QString::fromUtf8(i.caption)) << i.name;
    EXPECT_EQ(action->shortcut(), i.shortcut) << i.name;
  }
  EXPECT_FALSE(child<QAction>("N24")->isEnabled());
  EXPECT_FALSE(child<QAction>("N42")->isEnabled());
  auto* band_menu = child<QMenu>("PopupMenu2");
  ASSERT_TRUE(band_menu);
  EXPECT_EQ(band_menu->actions(), (QList<QAction*>{child<QAction>("N37"), child<QAction>("N38")}));
  EXPECT_EQ(child<QMenu>("Menu_edit")->actions().first(), child<QAction>("Menu_lab_set"));

  // The hidden labels carry the fonts the bench drawing takes.
  struct Font {
    const char* label;
    const char* family;
    int pixel_size;
    bool bold;
  };
  const Font fonts[] = {{"Label1", "MS Sans Serif", 11, false},
                        {"Label2", "宋体", 14, false},
                        {"Label3", "宋体", 14, false},
                        {"Label6", "Arial", 12, true}};
  for (const auto& f : fonts) {
    auto* label = child<QLabel>(f.label);
    ASSERT_TRUE(label) << f.label;
    EXPECT_FALSE(label->isVisible()) << f.label;
    EXPECT_EQ(label->font().family(), QString::fromUtf8(f.family)) << f.label;
    EXPECT_EQ(label->font().pixelSize(), f.pixel_size) << f.label;
    EXPECT_EQ(label->font().bold(), f.bold) << f.label;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0x80)) << f.label;
  }
}

// The window holds what the command table holds and nothing else: every
// menu item and tool-bar button is one command, with its rule and handler.
TEST_F(Window, EveryMenuItemAndToolBarButtonIsOneCommandOfTheTable) {
  open();
  std::multiset<std::string> shown;
  auto take = [&shown](QWidget* holder, std::string_view place) {
    for (QAction* action : holder->actions()) {
      const std::string name = action->objectName().toStdString();
      shown.insert(name);
      const editor::Command* command = editor::find_command(name);
      ASSERT_TRUE(command) << name << " is not a command";
      EXPECT_EQ(command->place, place) << name;
      EXPECT_EQ(action->isSeparator(), command->separator()) << name;
      if (!command->separator()) EXPECT_TRUE(command->enabled && command->run) << name;
    }
  };
  for (const editor::MainMenuHeading& heading : editor::kMainMenuHeadings) take(child<QMenu>(heading.name), heading.name);
  take(child<QMenu>("PopupMenu2"), editor::kBandMenu);
  for (QToolButton* button : child<QWidget>("Panel1")->findChildren<QToolButton*>()) {
    const std::string name = button->objectName().toStdString();
    shown.insert(name);
    const editor::Command* command = editor::find_command(name);
    ASSERT_TRUE(command) << name << " is not a command";
    EXPECT_EQ(command->place, editor::kToolBar) << name;
    EXPECT_TRUE(command->enabled && command->run) << name;
  }
  EXPECT_EQ(shown.size(), editor::commands().size());
  for (const editor::Command& command : editor::commands())
    EXPECT_EQ(shown.count(std::string(command.name)), 1u) << command.name;
}

TEST_F(Window, TheBandMenuCopiesAndSavesTheBandsInside) {
  open(std::string(CORVANE_DATA_DIR) + "/examples/hydrogen.cvn");
  const auto dir = output_folder("band_menu");
  window->editor().lab().select_band = {10, 20, 110, 70};
  QGuiApplication::clipboard()->clear();
  child<QAction>("N37")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(98, 48));

  seams.files.script(platform::FileDialogAnswer{(dir / "band.bmp").string(), 0});
  child<QAction>("N38")->trigger();
  EXPECT_EQ(QImage(QString::fromStdString((dir / "band.bmp").string())).size(), QSize(98, 48));
}

TEST_F(Window, ToolbarAndApparatusBoxCanBeHiddenAndShown) {
  open();
  auto* tools = child<QAction>("Menu_tools_bar");
  auto* box = child<QAction>("Menu_vessel_bar");
  tools->trigger();
  EXPECT_EQ(child<QWidget>("Panel1")->height(), 0);
  tools->trigger();
  EXPECT_EQ(child<QWidget>("Panel1")->height(), 33);
  const int panel_width = child<QWidget>("Panel2")->width();
  const QPoint bench_at = window->bench_view()->mapTo(window.get(), QPoint(0, 0));
  box->trigger();
  EXPECT_EQ(child<QWidget>("Panel2")->width(), 0);
  box->trigger();
  // Back as it was: the buttons are not clipped and the bench does not move.
  EXPECT_EQ(child<QWidget>("Panel2")->width(), panel_width);
  EXPECT_EQ(panel_width, 70);
  QApplication::processEvents();
  EXPECT_EQ(window->bench_view()->mapTo(window.get(), QPoint(0, 0)), bench_at);
}

// A window manager that maximises the window after start-up: the bench
// follows the scroll box, and the splash of an empty bench stays centred.
TEST_F(Window, TheBenchFollowsAWindowResizedAfterStartUp) {
  for (const std::string& document : {std::string(), std::string(CORVANE_DATA_DIR) + "/examples/hydrogen.cvn"}) {
    open(document);
    window->setGeometry(0, 0, 1100, 800);
    auto* scroll = child<QScrollArea>("ScrollBox1");
    const double zoom = window->editor().lab().zoom;
    const QSize wanted(static_cast<int>(scroll->width() * zoom), static_cast<int>(scroll->height() * zoom));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->bench_view()->size() == wanted; }, 5000))
        << document << ": bench " << window->bench_view()->width() << "x" << window->bench_view()->height()
        << ", scroll box " << scroll->width() << "x" << scroll->height();
    EXPECT_GT(scroll->width(), 900) << document;
    const QImage picture = bench_picture();
    const QRgb centre = picture.pixel(picture.width() / 2, picture.height() / 2);
    if (document.empty()) EXPECT_NE(centre, qRgb(255, 255, 255)) << "no splash at the centre";
    window->editor().stop();
    window.reset();
  }
}

class Examples : public Window, public ::testing::WithParamInterface<const char*> {};

TEST_P(Examples, RunChangesTheBenchAndStopRestoresIt) {
  const std::string file = GetParam();
  open(std::string(CORVANE_DATA_DIR) + "/examples/" + file + ".cvn");
  ASSERT_EQ(window->editor().lab().file_name.empty(), false);
  EXPECT_TRUE(seams.messages.shown.empty());
  const auto dir = output_folder(file);
  const QImage before = bench_picture();
  before.save(QString::fromStdString((dir / "before.png").string()));

  auto* view = window->bench_view();
  EXPECT_TRUE(view->hints_shown());
  child<QToolButton>("SpeedButton19")->click();
  EXPECT_TRUE(child<QToolButton>("SpeedButton20")->isEnabled());
  EXPECT_FALSE(child<QToolButton>("SpeedButton_save")->isEnabled());
  EXPECT_FALSE(child<QAction>("Menu_save")->isEnabled());
  EXPECT_FALSE(child<QAction>("Menu_lab_set")->isEnabled());
  EXPECT_FALSE(view->hints_shown());
  // The mouse wanders over the bench while the experiment runs, for four
  // seconds at least. The hydrogen needs to reach the match before it can
  // burn: on a loaded machine the steps come less often and carry it more
  // slowly, so that example runs on until a tube end burns (a minute at most).
  const auto& tubes = window->editor().lab().alldg;
  const auto tube_end_burns = [&tubes] {
    return std::any_of(tubes.begin(), tubes.end(), [](const auto& dg) { return dg[lab::TubeSlots::flame_end] != 0; });
  };
  const bool needs_flame = file == "hydrogen";
  // The scripted titration waits for clicks on its button: twelve of them,
  // a little past the end point.
  if (file == "titration_curve") {
    const auto& button = window->editor().lab().allbutton[0];
    for (int k = 0; k < 12; ++k) {
      QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(button.x, button.y));
      QTest::qWait(150);
    }
    EXPECT_EQ(window->editor().lab().allbl.bl[window->editor().lab().allbl.find_bl("v")].value, "12");
  }
  QElapsedTimer waited;
  waited.start();
  for (int k = 0; k < 8 || (needs_flame && !tube_end_burns() && waited.elapsed() < 60000); ++k) {
    QTest::qWait(500);
    QTest::mouseMove(view, QPoint(300 + 10 * (k % 2), 300));
  }
  const QImage running = bench_picture();
  running.save(QString::fromStdString((dir / "running.png").string()));
  EXPECT_GT(window->editor().lab().lab_time, 1.0);
  // The titration waits for the user to add the base drop by drop. The
  // burning iron changes only its sparks (a loaded machine steps less
  // often and shows fewer): there the black oxide in the jar tells.
  if (file == "combustion") {
    const auto& lab = window->editor().lab();
    double oxide = 0;
    for (const auto& rq : lab.allrq) {
      const int k = rq.kind == lab::kGasJar ? rq.find_yp_in_rq("Fe3O4(固体)") : -1;
      if (k >= 0) oxide += rq.yp_mol[static_cast<std::size_t>(k)];
    }
    EXPECT_GT(oxide, 0.0001);
    EXPECT_GT(differing_pixels(before, running), 50);
  } else if (file != "neutralisation") {
    EXPECT_GT(differing_pixels(before, running), 200);
  }
  if (needs_flame) EXPECT_TRUE(tube_end_burns()) << "the match lit no tube end";
  expect_visible_results(file, window->editor().lab(), running);

  child<QToolButton>("SpeedButton20")->click();
  QTest::qWait(100);
  const QImage stopped = bench_picture();
  stopped.save(QString::fromStdString((dir / "stopped.png").string()));
  EXPECT_LT(differing_pixels(before, stopped), before.width() * before.height() / 200);
  EXPECT_TRUE(child<QToolButton>("SpeedButton_save")->isEnabled());
  EXPECT_TRUE(child<QAction>("Menu_lab_set")->isEnabled());
  EXPECT_TRUE(view->hints_shown());
  EXPECT_TRUE(seams.messages.shown.empty());
}

// A document whose only vessel holds water and an equation with a
// temperature condition that is no number: the first step halts the run.
std::string halting_document(const std::filesystem::path& dir) {
  lab::Lab scratch;
  scratch.app_path = CORVANE_DATA_DIR;
  EXPECT_TRUE(scratch.load_libraries());
  const int i = scratch.create_rq(lab::kBeaker, 100, 300, 300);
  lab::RONGQI& beaker = scratch.allrq[static_cast<std::size_t>(i)];
  beaker.auto_fcs = 0;
  const int water = beaker.add_yp(scratch.allyp.find_ref("H2O(液体)"));
  beaker.yp_mol[static_cast<std::size_t>(water)] = 1;
  lab::FANGCHENGSHI eq;
  eq.add_reactant("H2O(液体)", 1);
  eq.add_product("H2(气体)", 1);
  eq.rate = 1;
  eq.mode = "单向";
  eq.type = "普通";
  eq.condition = "温度>abc";
  beaker.add_fcs(eq);
  const std::string path = (dir / "halts.cvn").string();
  EXPECT_TRUE(scratch.save_file(path, 1));
  return path;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// After the engine halts a run the toolbar offers Stop, which brings back
// the bench of before Run; saving then, or closing with 是, writes the
// document as it was, never the bench of the run.
TEST_F(Window, AfterAHaltStopRestoresAndSavingWritesTheDocumentUnchanged) {
  const std::string path = halting_document(output_folder("halt"));
  open(path);
  child<QAction>("Menu_save")->trigger();  // as the editor writes it
  const std::string document = file_bytes(path);
  auto* run = child<QToolButton>("SpeedButton19");
  auto* stop = child<QToolButton>("SpeedButton20");
  for (int round = 0; round < 2; ++round) {
    seams.messages.shown.clear();
    run->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seams.messages.shown.empty(); }, 10000));
    EXPECT_EQ(seams.messages.shown.front().text, "反应条件中温度参数必须是一个实数");
    QTest::qWait(100);
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_FALSE(run->isEnabled());
    EXPECT_FALSE(child<QToolButton>("SpeedButton_save")->isEnabled());
    if (round == 0) {
      stop->click();
      EXPECT_TRUE(run->isEnabled());
      EXPECT_FALSE(stop->isEnabled());
      ASSERT_TRUE(child<QAction>("Menu_save")->isEnabled());
      child<QAction>("Menu_save")->trigger();
      EXPECT_EQ(file_bytes(path), document);
    } else {
      // Closing with 是 (save) while halted.
      seams.messages.script(platform::Answer::Yes);
      EXPECT_TRUE(window->close());
      EXPECT_EQ(file_bytes(path), document);
    }
  }
  EXPECT_EQ(seams.messages.shown.size(), 1u) << "nothing asked: the bench is the document";
}

INSTANTIATE_TEST_SUITE_P(Shipped, Examples,
                         ::testing::Values("hydrogen", "neutralisation", "copper_sulfate", "oxygen", "carbon_dioxide",
                                           "chlorine", "indicators", "precipitation", "displacement", "sodium_water",
                                           "starch_iodine", "combustion", "kipp", "balance", "titration_curve"));

TEST_F(Window, PrintsTheBenchToAPdfFile) {
  open(std::string(CORVANE_DATA_DIR) + "/examples/neutralisation.cvn");
  const auto dir = output_folder("print");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString((dir / "bench.pdf").string()));
  ASSERT_TRUE(window->print_to(printer));
  std::ifstream in(dir / "bench.pdf", std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_EQ(printer.docName(), QString("Brimvarolistex"));
}

}  // namespace
