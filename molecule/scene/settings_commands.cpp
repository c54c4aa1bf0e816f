/*
 * Carries out the style, line-width, font, environment and precision commands on a MoleculeScene.
 * The style, line-width and font commands show the busy cursor through a scoped guard while the
 * scene rebuilds.
 */
#include "molecule/scene/settings_commands.h"

namespace molecule {

namespace {

// Shows the hourglass cursor for its lifetime, also when a rebuild throws.
class BusyCursor {
 public:
  explicit BusyCursor(SettingsWindow& window) : window_(window) { window_.show_busy_cursor(true); }
  ~BusyCursor() { window_.show_busy_cursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  SettingsWindow& window_;
};

}  // namespace

void style_command(MoleculeScene& s, SettingsWindow& window, int list_index) {
  // An out-of-range index returns before the cursor or the scene changes.
  if (list_index < 0 || list_index >= static_cast<int>(kStyleListItems.size())) return;
  BusyCursor busy(window);
  choose_style(s.style, list_index);
  window.show_style_index(list_index);
  window.focus_key_box();
  s.rebuild_scene();
}

void line_width_command(MoleculeScene& s, SettingsWindow& window, int item) {
  if (item < 0 || item >= static_cast<int>(kLineWidths.size())) return;
  // The menu tick and the width are set before the busy cursor appears, so the cursor covers only
  // the rebuild.
  window.tick_line_width(item);
  s.model.environment.line_width = kLineWidths[static_cast<std::size_t>(item)];
  BusyCursor busy(window);
  s.rebuild_scene();
}

void font_command(MoleculeScene& s, SettingsWindow& window, const std::optional<SceneFont>& chosen) {
  // A cancelled dialog (no value) leaves the font and the scene unchanged.
  if (!chosen) return;
  BusyCursor busy(window);
  s.character_font = *chosen;
  s.rebuild_scene();
}

void environment_command(MoleculeScene& s, EnvironmentDialogModel& dialog, const std::function<void()>& show_modal) {
  dialog.load_from_settings();
  // Empty callbacks are skipped, because calling an empty std::function throws.
  if (show_modal) show_modal();
  s.load_light_and_ambient();
  s.rebuild_scene();
}

void precision_command(MoleculeScene& s, const std::function<void()>& show_modal) {
  if (show_modal) show_modal();
  s.free_scene_objects();
  // The scene objects are freed, then rebuilt from the model and the structures; a precision of 20
  // gives precision_large 15.
  s.model.environment.precision_large = s.model.environment.precision - 5;
  s.build_model_objects();
  s.build_struct_objects();
  if (s.request_repaint) s.request_repaint();
}

}  // namespace molecule
