// The program's exports on a real display: the picture is the view's own
// framebuffer, printing writes one PDF page, the ethanol example compiled
// to a viewer executable runs by itself and shows ethanol, and a recording
// of a continuous rotation becomes a video that FFmpeg counts frame by frame.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "molecule/app/forms/tform1.h"
#include "molecule/build/new_molecules.h"
#include "molecule/app/view_geometry.h"
#include "molecule/avi/frame_video.h"
#include "molecule/export/viewer_executable.h"
#include "molecule/scene/scene_view.h"
#include "molecule/viewer/model_viewer.h"

namespace molecule {
namespace {

namespace fs = std::filesystem;

QApplication& application() {
  static int argc = 1;
  static char name[] = "molecule_export_window_tests";
  static char* argv[] = {name, nullptr};
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

fs::path output_folder(const std::string& name) {
  const fs::path folder = fs::path(CORVANE_TEST_OUTPUT_DIR) / "molecule_export_window" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path kData = CORVANE_DATA_DIR;
const fs::path kEthanol = kData / "三维例子" / "乙醇.cv3";

// Answers every modal dialog the window opens while it lives: a file dialog
// with `file`, a message box with its first button (keeping its text), any
// other dialog by accepting it.
class Dialogs {
 public:
  explicit Dialogs(fs::path file = {}) : file_(std::move(file)) {
    poll_.setInterval(20);
    QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
    poll_.start();
  }
  std::vector<QString> messages;
  std::vector<QString> seen;

 private:
  void poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    seen.push_back(dialog->metaObject()->className() + QString(":") + dialog->windowTitle());
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
      files->selectFile(QString::fromStdString(file_.string()));
      static_cast<QDialog*>(files)->accept();  // the file dialog's own accept checks the name
    } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      messages.push_back(box->text());
      box->accept();
    } else {
      dialog->accept();
    }
  }
  fs::path file_;
  QTimer poll_;
};

// Waits, processing events, until `done` holds or `seconds` passed.
template <class Done>
bool wait_until(Done done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QTest::qWait(50);
  }
  return true;
}

// Pixels near a colour (each component within 40).
int pixels_near(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
          std::abs(c.blue() - colour.blue()) < 40)
        ++count;
    }
  return count;
}

std::string probe_frames(const fs::path& video) {
  const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                              "stream=nb_read_frames -of csv=p=0 '" + video.string() + "' 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

class ExportWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qgetenv("DISPLAY").isEmpty()) GTEST_SKIP() << "no X display";
    application();
    window_ = std::make_unique<TForm1>(kData);
    window_->resize(900, 700);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    window_->form_show(kEthanol.string());
    settle();
  }

  void settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QTest::qWait(20);
    }
  }

  void click(const char* button) {
    auto* b = window_->findChild<QToolButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    settle();
  }

  void choose(const char* item) {
    auto* action = window_->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
    settle();
  }

  std::unique_ptr<TForm1> window_;
};

TEST_F(ExportWindow, ThePictureIsTheViewsOwnFramebuffer) {
  const fs::path folder = output_folder("picture");
  const QImage view = window_->view()->grabFramebuffer();
  auto captured = window_->capture_view();
  ASSERT_TRUE(captured.has_value());
  EXPECT_EQ(captured->width(), view.width());
  EXPECT_EQ(captured->height(), view.height());
  Dialogs dialogs(folder / "ethanol.jpeg");
  choose("N6");
  const std::string bytes = file_bytes(folder / "ethanol.jpeg");
  ASSERT_GT(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
  QImage saved;
  ASSERT_TRUE(saved.load(QString::fromStdString((folder / "ethanol.jpeg").string())));
  EXPECT_EQ(saved.size(), view.size());
  EXPECT_GT(pixels_near(saved, QColor(255, 51, 51)), 50) << "no oxygen in the picture";
}

TEST_F(ExportWindow, PrintingToAPdfFileWritesOnePageWithTheProgramsTitle) {
  const fs::path pdf = output_folder("print") / "ethanol.pdf";
  window_->printer().setOutputFormat(QPrinter::PdfFormat);
  window_->printer().setOutputFileName(QString::fromStdString(pdf.string()));
  Dialogs dialogs;
  click("SpeedButton9");
  ASSERT_TRUE(wait_until([&] { return fs::exists(pdf) && fs::file_size(pdf) > 0; }, 20));
  const std::string bytes = file_bytes(pdf);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  int pages = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    pages += bytes.compare(at, 12, "/Type /Pages") != 0;
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(window_->printer().docName(), QString::fromUtf8("Quenvarolistex--三维分子模型"));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ExportWindow, CompiledEthanolRunsByItselfAndShowsEthanol) {
  const fs::path folder = output_folder("viewer");
  const fs::path target = folder / "乙醇.exe";
  {
    Dialogs dialogs(target);
    choose("C1");
    ASSERT_TRUE(wait_until([&] { return !dialogs.messages.empty(); }, 20));
    EXPECT_EQ(dialogs.messages.front(), QString::fromUtf8("编译已经完成。"));
  }
  const std::string bytes = file_bytes(target);
  const auto stub = fs::file_size(kData / "myres" / "data.obj");
  auto text = viewer_model_text(bytes);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(bytes.size(), stub + text->size() + 8);
  EXPECT_EQ(bytes.substr(0, 4), "\x7f" "ELF");

  window_->hide();
  settle();
  QProcess viewer;
  viewer.start(QString::fromStdString(target.string()), {});
  ASSERT_TRUE(viewer.waitForStarted(10000));
  // The viewer draws ethanol: an oxygen, two carbons and hydrogens.
  QImage shot;
  const bool shown = wait_until(
      [&] {
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return pixels_near(shot, QColor(255, 51, 51)) > 200;
      },
      60);
  shot.save(QString::fromStdString((folder / "viewer.png").string()));
  EXPECT_TRUE(shown) << "no oxygen on the screen";
  EXPECT_GT(pixels_near(shot, QColor(69, 222, 173)), 200) << "no hydrogens on the screen";
  EXPECT_EQ(viewer.state(), QProcess::Running);
  viewer.terminate();
  if (!viewer.waitForFinished(10000)) viewer.kill();
}

TEST_F(ExportWindow, ARecordingOfARotationBecomesAVideoOfEveryFrame) {
  const fs::path frames = kData / "picture";
  const fs::path video = frames / std::string(kVideoFile);
  fs::remove(video);
  click("SpeedButton18");
  click("SpeedButton28");
  const auto started = std::chrono::steady_clock::now();
  QTest::qWait(3000);
  click("SpeedButton27");
  // A busy machine may stretch the wait: the bound follows the time that really passed.
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const int recorded = count_frames(frames);
  EXPECT_GE(recorded, 3);  // six ticks in 3 s; a loaded machine may lose some
  EXPECT_LE(recorded, static_cast<int>(seconds * 2) + 2);
  // The tool was started beside the program; it writes the video under its final name at the end.
  ASSERT_TRUE(wait_until([&] { return fs::exists(video); }, 90)) << "no video from the tool";
  EXPECT_EQ(probe_frames(video), std::to_string(recorded));
  EXPECT_TRUE(window_->controller().rotation_timer_running());
}

TEST(ModelViewer, DraggingTurnsAndTheWheelZoomsWithinLimits) {
  auto bytes = file_bytes(kEthanol);
  auto model = ModelViewer::read_model(bytes);
  ASSERT_TRUE(model) << model.error();
  ModelViewer viewer(std::move(*model), 640, 480);
  EXPECT_GT(viewer.scene().tables.object_count(), 10);
  TSence& scene = viewer.scene().scene;
  const float y0 = scene.view_angle_y, x0 = scene.view_angle_x;
  viewer.press(100, 100);
  viewer.drag(150, 120);
  EXPECT_NEAR(std::remainder(scene.view_angle_y - y0, 360.0f), in_front_region(x0) ? 10 : -10, 1e-3);
  EXPECT_NEAR(std::remainder(scene.view_angle_x - x0, 360.0f), 4, 1e-3);
  const float s0 = scene.scale_x;
  viewer.wheel(1);
  EXPECT_GT(scene.scale_x, s0);
  viewer.wheel(-1000);
  EXPECT_NEAR(scene.scale_x, 0.1f, 1e-3);
  EXPECT_EQ(scene.scale_y, scene.scale_x);
  EXPECT_FALSE(ModelViewer::read_model("not a model"));
}

// The viewer's window is smaller than the main window's view: a model saved
// at the main window's scale is made smaller until its farthest atom stays
// inside the view whichever way it turns; a small one keeps its scale, and
// a zoom by the wheel survives a resize.
TEST(ModelViewer, TheModelFitsTheViewerWindow) {
  struct Case {
    const char* what;
    float reach;  // the farthest atom from the origin, model units
    float saved_scale;
    bool keeps_scale;
  };
  const Case cases[] = {
      {"a long chain at the saved scale", 40, 1.0f, false},
      {"a zoomed-in molecule", 12, 3.0f, false},
      {"a small molecule", 10.7f, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = std::make_unique<Model>();
    ASSERT_TRUE(add_methane_molecule(*model, 0, 0));
    model->store.molecules[0].centres[0].slots[0].set_position({0, c.reach, 0});
    model->view.scale_x = model->view.scale_y = model->view.scale_z = c.saved_scale;
    ModelViewer viewer(std::move(model), 640, 480);
    const TSence& scene = viewer.scene().scene;
    const float half = std::min(scene.view_half_width(), scene.view_half_height());
    EXPECT_LE(scene.scale_x * (c.reach + 8.0f), half);
    EXPECT_EQ(scene.scale_y, scene.scale_x);
    if (c.keeps_scale) EXPECT_FLOAT_EQ(scene.scale_x, c.saved_scale);
    else EXPECT_GT(scene.scale_x * (c.reach + 8.0f), 0.9f * half);  // fitted, not shrunk to a dot
  }
  auto bytes = file_bytes(kEthanol);
  auto model = ModelViewer::read_model(bytes);
  ASSERT_TRUE(model) << model.error();
  ModelViewer viewer(std::move(*model), 640, 480);
  viewer.wheel(1);
  const float zoomed = viewer.scene().scene.scale_x;
  viewer.resize(320, 240);
  EXPECT_FLOAT_EQ(viewer.scene().scene.scale_x, zoomed);
}

}  // namespace
}  // namespace molecule
