#pragma once
// The editor's commands as one table: every item of the main menu and of
// the band-picture menu and every tool-bar button, with its caption (a
// button's hint), shortcut, enable rule, whether a running experiment locks
// it, and the one handler that carries it out. The window builds its menus
// and tool bar from the table and takes every state from it; a command runs
// only through run_command, which asks its rule again, so a shortcut never
// acts on a state the window showed before the bench changed.

#include <span>
#include <string_view>

#include "lab/bench/popup_menu.h"
#include "lab/session/bench_controls.h"

namespace lab {
class Lab;
}

namespace editor {

class Editor;
class EditorWindow;

// What the rules read besides the lab.
struct CommandContext {
  lab::BenchControls controls = lab::BenchControls::at_start(lab::RunFlavour::editor);
  bool recording = false;  // N34's tick: frames are being recorded
  bool tools_bar = true;   // the window's bar toggles
  bool vessel_bar = true;
};

using CommandRule = bool (*)(const lab::Lab& lab, const CommandContext& context);
using CommandHandler = void (*)(Editor& editor, EditorWindow& window);

// Where a command sits: one of the main menus (kMainMenuHeadings' names),
// the band-picture menu or the tool bar.
inline constexpr std::string_view kBandMenu = "PopupMenu2";
inline constexpr std::string_view kToolBar = "Panel1";

namespace command_flag {
inline constexpr unsigned none = 0;
inline constexpr unsigned locked_while_running = 1;  // off from Run until Stop, whatever its rule
inline constexpr unsigned hidden = 2;
}  // namespace command_flag

struct Command {
  std::string_view place;
  std::string_view name;      // the item's or the button's object name
  std::string_view caption;   // a menu item's caption ("-": a separator), a button's hint
  std::string_view shortcut;  // Qt key sequence text: "Ctrl+S", "Del"
  std::string_view glyph;     // a button's picture (lab::ui::toolbar_glyph)
  CommandRule enabled;        // null only for separators
  CommandRule checked;        // null: the item or button cannot be ticked
  unsigned flags;             // command_flag
  CommandHandler run;         // null only for separators

  bool separator() const { return caption == "-"; }
  bool locked_while_running() const { return (flags & command_flag::locked_while_running) != 0; }
  bool hidden() const { return (flags & command_flag::hidden) != 0; }
};

// Every command, places in window order, each place's commands in order.
std::span<const Command> commands();
const Command* find_command(std::string_view name);

// Whether the command may run now (never for a separator).
bool command_enabled(const Command& command, const lab::Lab& lab, const CommandContext& context);
bool command_checked(const Command& command, const lab::Lab& lab, const CommandContext& context);

// The commands of one place with their states now.
lab::PopupModel command_states(std::string_view place, const lab::Lab& lab, const CommandContext& context);

// Runs command `name` when its rule holds now; false when it did not run
// (unknown, a separator, or not enabled).
bool run_command(std::string_view name, Editor& editor, EditorWindow& window, const CommandContext& context);

}  // namespace editor
