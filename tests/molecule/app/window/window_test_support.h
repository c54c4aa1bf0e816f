#pragma once
// What the tests of the real main window share: the one application, the
// output folder, answering the dialogs the window opens from their own
// event loop, and a fixture holding a shown main window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "molecule/app/forms/tform1.h"
#include "molecule/scene/scene_view.h"
#include "tests/support/dialog_answer.h"

namespace molecule {

QApplication& application();
std::filesystem::path output_folder();
std::string file_bytes(const std::filesystem::path& path);

// Answers the dialogs the window opens, again until each is gone, and fails
// the test at a deadline instead of hanging it.
using test_support::DialogAnswer;

// A file dialog answered with `path`; any other dialog is cancelled.
DialogAnswer::Answer choose_file(const std::filesystem::path& path);
// The library picker answered with one structure by the list and its OK button.
DialogAnswer::Answer pick_structure(const QString& name);

class MainWindowGl : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    if (qgetenv("DISPLAY").isEmpty()) GTEST_SKIP() << "no X display";
    window_ = std::make_unique<TForm1>(CORVANE_DATA_DIR);
    window_->resize(900, 700);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    settle();
  }

  void settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QTest::qWait(20);
    }
  }

  QImage frame() {
    settle();
    return window_->view()->grabFramebuffer();
  }

  void save(const QImage& image, const char* name) {
    image.save(QString::fromStdString((output_folder() / name).string()));
  }

  // The whole window as the screen shows it.
  QImage screenshot(const char* name) {
    settle();
    const QImage image = window_->grab().toImage();
    save(image, name);
    return image;
  }

  // Chooses a menu item through its action, as a click on it does.
  void choose(const char* item) {
    auto* action = window_->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
    settle();
  }

  // Chooses a menu item whose dialog `answer` handles; returns what the dialog was.
  QString choose_with_dialog(const char* item, DialogAnswer::Answer answer) {
    DialogAnswer dialog(std::move(answer));
    choose(item);
    return dialog.seen();
  }

  void place(const char* button, int x, int y) {
    window_->findChild<QToolButton*>(button)->click();
    QTest::mouseClick(window_->view(), Qt::LeftButton, {}, QPoint(x, y));
  }

  MainController& c() { return window_->controller(); }
  int view_width() const { return window_->view()->width(); }
  int view_height() const { return window_->view()->height(); }

  std::unique_ptr<TForm1> window_;
};

bool is_background(QRgb pixel);

}  // namespace molecule
