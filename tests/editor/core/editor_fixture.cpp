/*
 * Builds an editor on test seams, plus two helpers for editor tests: one gives an emptied output
 * folder, the other fills a lab with a small bench. The constructor puts the test services, manual
 * timer, scripted browse dialog and a free-space lambda into the editor's seams. It gives the
 * editor either the real drawing or a recording renderer, keeping a raw pointer to the recording
 * one. start sets the view size, then starts the editor up.
 */
#include "editor_fixture.h"

#include "lab/session/bench_drawing.h"

namespace editor_test {

std::filesystem::path fresh_folder(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "editor" / name;
  // Removing first means files from an earlier run never remain in the folder.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void add_small_bench(lab::Lab& lab) {
  lab::YAOPIN water;
  water.full_name = water.key_name = "H2O(液体)";
  water.state = lab::kLiquid;
  water.molar_mass = 18;
  water.density = 1;
  // Water is appended only when find_yp reports it missing (negative), so repeated calls add no
  // duplicate.
  if (lab.find_yp(water.full_name) < 0) lab.allyp.append(water);
  lab.set_water_entry();
  const int beaker = lab.create_rq(lab::kBeaker, 100, 100, 50);
  lab.allrq[static_cast<std::size_t>(beaker)].capacity = 100;
  const int k = lab.allrq[static_cast<std::size_t>(beaker)].add_yp(lab.water_entry);
  lab.allrq[static_cast<std::size_t>(beaker)].yp_mol[static_cast<std::size_t>(k)] = 2;
  // Mass follows the moles, for example 2 mol × 18 = 36.
  lab.allrq[static_cast<std::size_t>(beaker)].yp_mass[static_cast<std::size_t>(k)] = 2 * lab.water_entry->molar_mass;
  lab.create_rq(lab::kConicalFlask, 250, 33, 77);
  lab.create_dg(10, 20, 60, 90, 1);
  const int a = lab.add_zhu_shi_s();
  lab.allzhushi[static_cast<std::size_t>(a)].x = 40;
  lab.allzhushi[static_cast<std::size_t>(a)].y = 11;
  lab.allzhushi[static_cast<std::size_t>(a)].lines = {"注释"};
}

EditorFixture::EditorFixture(bool real_renderer, platform::MessageBoxes* messages) {
  editor::EditorSeams seams;
  seams.services = ts.services();
  if (messages) seams.services.messages = messages;
  seams.run_timer = &timer;
  seams.browse = &browse;
  // The lambda reads free_bytes at each call, so a test may set it after construction.
  seams.free_space = [this](const std::filesystem::path&) { return free_bytes; };
  std::unique_ptr<lab::BenchRenderer> r;
  if (real_renderer) {
    r = std::make_unique<lab::BenchDrawing>(seams.services, lab::EngineFlavour::editor());
  } else {
    auto recording = std::make_unique<RecordingRenderer>();
    // The pointer is taken before the move, and the editor owns the renderer afterwards.
    renderer = recording.get();
    r = std::move(recording);
  }
  editor = std::make_unique<editor::Editor>(seams, std::move(r));
  editor->on_bench_changed = [this] { ++bench_changes; };
}

void EditorFixture::start(const std::string& document, std::filesystem::path app_path, int view_width,
                          int view_height) {
  // An empty path falls back to the build's data folder.
  if (app_path.empty()) app_path = CORVANE_DATA_DIR;
  editor->set_view_size(view_width, view_height);
  editor->start_up(app_path, document);
}

}  // namespace editor_test
