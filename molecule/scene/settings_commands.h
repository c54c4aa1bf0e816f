#pragma once
// The commands that change how the molecules are shown: the six styles,
// the line width, the character font, the environment settings and the
// precision. Each ends with a complete rebuild of the scene, which marks
// the view for drawing.

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "molecule/scene/environment_dialog_model.h"
#include "molecule/scene/molecule_scene.h"
#include "molecule/scene/precision_dialog_model.h"
#include "molecule/scene/scene_font.h"

namespace molecule {

// What the commands do to the main window besides the scene.
class SettingsWindow {
 public:
  virtual ~SettingsWindow() = default;
  // The hourglass cursor while a rebuild runs; false restores the cursor before it.
  virtual void show_busy_cursor(bool busy) = 0;
  // The style list shows this index (no change event).
  virtual void show_style_index(int index) = 0;
  // The hidden key box takes the keyboard focus, so the view keys keep working.
  virtual void focus_key_box() = 0;
  // The line-width menu ticks this item (0 to 6) and no other.
  virtual void tick_line_width(int item) = 0;
};

// The line widths of the menu items "1", "2", "3", "4", "5", "8", "10".
inline constexpr std::array<float, 7> kLineWidths = {1, 2, 3, 4, 5, 8, 10};

// A style command: list index 0 to 5 (type I, type II, space-filling, 3-D
// characters, flat characters, wireframe). Other indexes do nothing.
void style_command(MoleculeScene& s, SettingsWindow& window, int list_index);
// A line-width command: menu item 0 to 6 of kLineWidths.
void line_width_command(MoleculeScene& s, SettingsWindow& window, int item);
// The Font command: the font chosen in the font dialog, nothing when it was cancelled.
void font_command(MoleculeScene& s, SettingsWindow& window, const std::optional<SceneFont>& chosen);
// The environment command: loads the dialog from the settings, shows it
// (`show_modal` returns when "确定" or "取消" closed it), then loads the
// light and the ambient light and rebuilds, whichever button closed it.
void environment_command(MoleculeScene& s, EnvironmentDialogModel& dialog, const std::function<void()>& show_modal);
// The precision command: shows the dialog (PrecisionDialogModel), then sets precision_large to
// precision - 5 and rebuilds, whichever button closed it.
void precision_command(MoleculeScene& s, const std::function<void()>& show_modal);

}  // namespace molecule
