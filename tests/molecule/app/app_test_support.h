#pragma once
// The main window's logic with test doubles: a recording window port, the
// recording seams, a manual rotation timer and a folder of its own per test.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "molecule/app/library_picker.h"
#include "molecule/app/main_controller.h"
#include "molecule/scene/progress_display.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace molecule::testing {

class RecordingProgress final : public ProgressDisplay {
 public:
  void show() override { calls.push_back("show"); }
  void set_position(int) override {}
  void close() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

class FakePort final : public MainWindowPort {
 public:
  void request_idle() override { ++idle_requests; }
  void render() override { ++renders; }
  void pick(int x, int y) override {
    if (on_pick) on_pick(x, y);
  }
  void show_popup(int x, int y) override { popups.push_back({x, y}); }
  void set_busy(bool busy) override { busy_depth += busy ? 1 : -1; }
  void focus_key_box() override { ++focus_requests; }
  void close_window() override { ++close_requests; }
  SaveAnswer show_save_prompt() override {
    ++prompts;
    if (prompt_answers.empty()) return SaveAnswer::cancel;
    SaveAnswer a = prompt_answers.front();
    prompt_answers.erase(prompt_answers.begin());
    return a;
  }
  void show_library_picker(LibraryPicker& picker) override {
    ++pickers;
    if (on_picker) on_picker(picker);
  }
  void show_about() override { ++abouts; }
  void show_environment_dialog(EnvironmentDialogModel&) override { ++environment_dialogs; }
  void show_precision_dialog(PrecisionDialogModel&) override { ++precision_dialogs; }
  std::optional<SceneFont> choose_font(const SceneFont&) override { return std::nullopt; }
  void show_halogen_picker() override { ++halogen_pickers; }
  std::optional<platform::Bitmap> capture_view() override {
    ++captures;
    if (on_capture) on_capture();
    if (!view_readable) return std::nullopt;
    return platform::Bitmap(8, 6);
  }
  void show_printer_setup() override { ++printer_setups; }
  bool choose_printer() override { return printer_chosen; }
  bool print_picture(const platform::Bitmap& picture) override {
    printed.push_back({picture.width(), picture.height()});
    return printing_works;
  }
  ProgressDisplay* progress_display() override { return &progress; }
  void set_progress_text(const std::string& text) override { progress_text = text; }

  int idle_requests = 0, renders = 0, busy_depth = 0, focus_requests = 0, close_requests = 0;
  int halogen_pickers = 0;
  int prompts = 0, pickers = 0, abouts = 0, environment_dialogs = 0, precision_dialogs = 0;
  int captures = 0, printer_setups = 0;
  bool view_readable = true, printer_chosen = true, printing_works = true;
  std::vector<std::pair<int, int>> printed;
  std::function<void()> on_capture;
  std::vector<std::pair<int, int>> popups;
  std::vector<SaveAnswer> prompt_answers;
  std::function<void(int, int)> on_pick;
  std::function<void(LibraryPicker&)> on_picker;
  RecordingProgress progress;
  std::string progress_text;
};

// One main window logic in a program folder of the test's own.
class Harness {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  Harness();
  ~Harness();

  MainController& c() { return *controller; }
  Model& model() { return controller->model(); }
  MoleculeScene& scene() { return controller->scene(); }

  // A left click (press and release) at a view point.
  void click(int x, int y);
  // Places a methane or a benzene with its button and a click.
  void place_methane(int x, int y);
  void place_benzene(int x, int y);
  // The next pick selects the first scene object with this name.
  void pick_next(const std::string& name);
  // Writes a library file into the program's library folder.
  void write_library_file(const std::string& name, const std::vector<std::string>& lines);
  std::filesystem::path file(const std::string& name) const { return folder / name; }

  std::filesystem::path folder;
  platform::TestServices seams;
  platform::ManualTimer timer;
  platform::ManualTimer frame_timer;
  FakePort port;
  std::unique_ptr<MainController> controller;
};

// The lines of a library file: one structure with atoms at the given x
// (library units) on the x axis and a bond between each pair of neighbours.
std::vector<std::string> library_lines(const std::string& name, const std::vector<float>& xs);

}  // namespace molecule::testing
