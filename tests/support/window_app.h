// What the tests of real program windows share: the one application of a
// test program (the tests of another file may have made it already), and
// the seams they hand a window: a real clock and random generator with
// recorded message boxes, sound, shell and file dialogs.
#pragma once

#include <QApplication>

#include "platform/services.h"

namespace test_support {

inline QApplication& application(const char* program_name = "window_tests") {
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(program_name), nullptr};
  static QApplication* app = QApplication::instance() ? static_cast<QApplication*>(QApplication::instance())
                                                      : new QApplication(argc, argv);
  return *app;
}

struct WindowSeams {
  platform::SteadyClock clock;
  platform::LcgRandom random;
  platform::RecordingMessageBoxes messages;
  platform::RecordingSound sound;
  platform::RecordingShell shell;
  platform::ScriptedFileDialogs files;
  platform::Services services() { return {&clock, &random, &messages, &sound, &shell, &files}; }
};

}  // namespace test_support
