#pragma once
// The real control library, registered in a Windows folder of the test's
// own with the data folders the installer would put there, and a Qt
// application on the offscreen platform. Message boxes that the control
// shows are closed by a timer and recorded.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/window_app.h"

#include "platform/com/inproc_server.h"

namespace plugin_test {

inline const std::filesystem::path kDataDir = CORVANE_DATA_DIR;
inline const std::filesystem::path kControlLibrary = kDataDir / "ACorvaneProj1.ocx";

// One Windows folder per test program run: ctest runs the tests of this
// program in parallel processes.
inline std::filesystem::path windows_folder() {
  static const std::filesystem::path folder = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "plugin-page" /
                                              ("windows-" + std::to_string(::getpid()));
  return folder;
}

// Once per test program: the Windows folder, the installed data and the
// application.
inline void prepare_machine() {
  static bool done = false;
  if (done) return;
  done = true;
  const auto w = windows_folder();
  std::filesystem::remove_all(w);
  std::filesystem::create_directories(w / "tovasksoft" / "corvane");
  std::filesystem::create_directories(w / "temp");
  for (const char* folder : {"res", "sound"})
    std::filesystem::create_directory_symlink(kDataDir / folder, w / "tovasksoft" / "corvane" / folder);
  ::setenv("WINDIR", w.c_str(), 1);
  test_support::application("plugin_page_tests");
}

// Closes every message box as soon as it shows, keeping its text.
class MessageBoxCloser {
 public:
  MessageBoxCloser() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        texts.push_back(box->text().toStdString());
        captions.push_back(box->windowTitle().toStdString());
        warnings.push_back(box->icon() == QMessageBox::Warning);
        box->done(QMessageBox::Ok);
      }
    });
    timer_.start();
  }
  std::vector<std::string> texts;
  std::vector<std::string> captions;
  std::vector<bool> warnings;  // shown with the warning icon

 private:
  QTimer timer_;
};

// Runs the event loop until `done` or the deadline.
inline bool process_until(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace plugin_test
