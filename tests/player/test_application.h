#pragma once
// The one QApplication of the player's window tests.

#include <QApplication>

namespace player_test {

inline QApplication& application() {
  static int argc = 1;
  static char name[] = "player_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace player_test
