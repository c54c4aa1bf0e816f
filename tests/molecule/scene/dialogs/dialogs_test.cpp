// The environment and precision dialogs driven through their widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <filesystem>
#include <memory>

#include "molecule/model/model.h"
#include "molecule/scene/dialogs/environment_dialog.h"
#include "molecule/scene/dialogs/precision_dialog.h"
#include "platform/message_box.h"

namespace molecule {
namespace {

// Makes one QApplication for the whole process, and only if none exists yet; argc and argv are
// static because QApplication keeps references to them for as long as it lives.
void ensure_application() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "molecule_scene_dialogs_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

// Sends only a left-button press at (2, 2) inside the widget, with no release; the swatch test
// shows that a press alone opens the colour chooser.
void click(QWidget* widget) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// Builds a folder under the test output directory holding myres/chem.bmp, or no picture at all.
// The picture is 40 by 30, black, with one white row at y = 15 for x from 10 to 29; in the
// no-picture case any file left by a previous run is removed.
std::filesystem::path folder_with_picture(bool with_picture) {
  const auto folder = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / (with_picture ? "with_picture" : "without");
  std::filesystem::create_directories(folder / "myres");
  const auto file = folder / "myres" / "chem.bmp";
  if (with_picture) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int x = 10; x < 30; ++x) image.setPixelColor(x, 15, Qt::white);
    image.save(QString::fromStdString(file.string()), "BMP");
  } else {
    std::filesystem::remove(file);
  }
  return folder;
}

// The chooser receives the current hydrogen colour packed with red in the lowest byte and answers
// 0x0000FF, so hydrogen red becomes 1. Bar and slider moves reach the settings at once; cancel
// restores them, moves the bars back and leaves the modification counter at 0.
TEST(EnvironmentDialogWidget, BarsAndSwatchesReachTheSettingsAndCancelRestoresThem) {
  ensure_application();
  auto model = std::make_unique<Model>();
  EnvironmentSettings& env = model->environment;
  EnvironmentDialogModel logic(env, model->modification_counter);
  platform::RecordingMessageBoxes messages;
  int chooser_calls = 0;
  EnvironmentDialog dialog(logic, folder_with_picture(true), &messages, [&](std::uint32_t current) {
    ++chooser_calls;
    EXPECT_EQ(current, 0xADDD44u);  // hydrogen 0.27, 0.87, 0.68 as the bytes 68, 221, 173
    return std::optional<std::uint32_t>(0x0000FF);
  });
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(dialog.windowTitle(), "环境设置");
  logic.load_from_settings();
  dialog.show();
  // After load_from_settings the bars show the stored values.
  EXPECT_EQ(dialog.bar(EnvironmentDialogModel::light_x)->value(), 6);
  EXPECT_EQ(dialog.findChild<QScrollBar*>("ScrollBar4")->value(), 30);
  dialog.findChild<QScrollBar*>("ScrollBar2")->setValue(128);
  dialog.findChild<QSlider*>("TrackBar3")->setValue(0);
  // ScrollBar2 at 128 gives a background green of 128/255, and TrackBar3 at 0 puts the light at z
  // = -5.
  EXPECT_FLOAT_EQ(env.background_colour[1], 128 / 255.0f);
  EXPECT_FLOAT_EQ(env.light_position[2], -5);
  // The preview shows the background colour where the picture is black.
  EXPECT_EQ(dialog.preview().pixelColor(0, 0), QColor(0, 128, 0));
  EXPECT_EQ(dialog.preview().pixelColor(20, 15), QColor(Qt::white));
  dialog.grab().save(QString::fromStdString((std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "environment_dialog.png").string()));
  click(dialog.findChild<QLabel*>("Label7"));
  EXPECT_FLOAT_EQ(env.hydrogen_colour[0], 1);
  dialog.cancel_button()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FLOAT_EQ(env.background_colour[1], 0);
  EXPECT_FLOAT_EQ(env.light_position[2], 1);
  EXPECT_FLOAT_EQ(env.hydrogen_colour[0], 68 / 255.0f);
  EXPECT_EQ(dialog.findChild<QScrollBar*>("ScrollBar2")->value(), 0);
  EXPECT_EQ(model->modification_counter, 0);
}

// The missing picture is reported once, while the dialog is being built. The preview then draws a
// framed blank whose outline lets the background show, and OK counts one modification and keeps
// the new background.
TEST(EnvironmentDialogWidget, MissingPictureShowsTheMessageAndAFramedBlank) {
  ensure_application();
  auto model = std::make_unique<Model>();
  EnvironmentDialogModel logic(model->environment, model->modification_counter);
  platform::RecordingMessageBoxes messages;
  EnvironmentDialog dialog(logic, folder_with_picture(false), &messages, {});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "相关目录下的文件被不恰当的修改致使无法打开图片");
  logic.load_from_settings();
  dialog.show();
  dialog.findChild<QScrollBar*>("ScrollBar1")->setValue(255);
  EXPECT_EQ(dialog.preview().pixelColor(0, 0), QColor(255, 0, 0));  // the outline lets the background through
  EXPECT_EQ(dialog.preview().pixelColor(5, 5), QColor(Qt::white));
  dialog.ok_button()->click();
  EXPECT_EQ(model->modification_counter, 1);
  EXPECT_FLOAT_EQ(model->environment.background_colour[0], 1);
}

// The bar opens at the stored 25. Cancel discards the move to 33, and reopening shows 25 again. OK
// after setting 99 stores 40, so at most 40 reaches the precision here.
TEST(PrecisionDialogWidget, OkStoresTheBarCancelKeepsThePrecision) {
  ensure_application();
  float precision = 25;
  PrecisionDialogModel logic(precision);
  PrecisionDialog dialog(logic);
  EXPECT_EQ(dialog.windowTitle(), "精度设置");
  dialog.show();
  EXPECT_EQ(dialog.bar()->value(), 25);
  dialog.grab().save(QString::fromStdString((std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "precision_dialog.png").string()));
  dialog.bar()->setValue(33);
  dialog.cancel_button()->click();
  EXPECT_FLOAT_EQ(precision, 25);
  dialog.show();
  EXPECT_EQ(dialog.bar()->value(), 25);
  dialog.bar()->setValue(99);
  dialog.ok_button()->click();
  EXPECT_FLOAT_EQ(precision, 40);
}

}  // namespace
}  // namespace molecule
