#pragma once
// An editor core on recording seams: scripted message boxes and file
// dialogs, a hand-driven clock and run timer, and a renderer that records
// what it is asked and paints the background only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/editor.h"
#include "lab/session/bench_renderer.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace editor_test {

class RecordingRenderer final : public lab::BenchRenderer {
 public:
  platform::Bitmap load_start_pictures(lab::Lab&, const std::filesystem::path&) override {
    calls.push_back("load_start_pictures");
    return splash;
  }
  void set_rq_bitmap(lab::Lab&) override { calls.push_back("set_rq_bitmap"); }
  void prepar_fun_graph(lab::Lab&) override { calls.push_back("prepar_fun_graph"); }
  void plot_fun_graph(lab::Lab&) override { calls.push_back("plot_fun_graph"); }
  void redraw(lab::Lab& lab, platform::Bitmap& bench) override {
    calls.push_back("redraw");
    bench.fill(lab.ground_color);
  }

  platform::Bitmap splash;
  std::vector<std::string> calls;
};

// A folder under the test output, emptied first.
std::filesystem::path fresh_folder(const std::string& name);

// A bench of a beaker of water, a flask, a tube and an annotation (water
// is added to the library when it lacks it).
void add_small_bench(lab::Lab& lab);

struct EditorFixture {
  // With a recording renderer, or the real one (reading the data folder).
  // `messages` replaces the recording message boxes.
  explicit EditorFixture(bool real_renderer = false, platform::MessageBoxes* messages = nullptr);
  // Start-up on `app_path` (default: a folder with the two libraries of
  // the build) with a view of 400 x 300 unless given.
  void start(const std::string& document = "", std::filesystem::path app_path = {}, int view_width = 400,
             int view_height = 300);

  platform::TestServices ts;
  platform::ManualTimer timer;
  editor::ScriptedBrowseDialog browse;
  RecordingRenderer* renderer = nullptr;  // owned by the editor; null for the real one
  std::unique_ptr<editor::Editor> editor;
  int bench_changes = 0;
  // What the disk has free for recorded frames; nothing: unknown.
  std::optional<std::uintmax_t> free_bytes;

  lab::Lab& lab() { return editor->lab(); }
  platform::RecordingMessageBoxes& messages() { return ts.messages; }
};

}  // namespace editor_test
