#pragma once
// The bench's pop-up menus as data. PopupMenu1 carries the object state
// commands, the clipboard and property items (editor) or the run items
// (player, plug-in control); which items are shown, enabled, ticked and
// how they read depends on the selected object and the program. A window
// builds its menu from the model just before it opens and dispatches a
// chosen item by name (see PopupCommands).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lab/bench/bench_types.h"

namespace lab {

class Lab;

struct PopupItem {
  std::string name;      // "N18", "PopupMenu_copy", ...
  std::string caption;   // "-" for a separator
  std::string shortcut;  // "Ctrl+C" etc., shown beside the caption
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  bool separator() const { return caption == "-"; }
};

// What the menu needs besides the lab: whether the run items are enabled
// (player and control) .
struct PopupContext {
  bool run_enabled = true;
  bool stop_enabled = true;
  bool pause_enabled = true;
};

struct PopupModel {
  std::vector<PopupItem> items;
  // The item of that name, or null.
  const PopupItem* find(std::string_view name) const;
  // The names of the visible items in menu order (separators included).
  std::vector<std::string> visible_names() const;
};

// PopupMenu1 for the current selection (lab.sel_type, sel_index).
PopupModel popup_menu1(const Lab& lab, BenchProgram program, const PopupContext& context = {});

// PopupMenu2, the band-picture menu of the editor.
PopupModel popup_menu2();

// Whether the object rule of a state item ("N18", "N45", "N2", "N44",
// "N9", "N11", "N12", "N14", "N40", "N46") holds for the selection now.
bool popup_item_offered(const Lab& lab, std::string_view name);

// Handlers of pop-up items by name. The state commands are registered by
// the bench; a program adds its own (properties, reagents, clipboard, run
// items, about, exit). Running an unknown or disabled item does nothing.
class PopupCommands {
 public:
  using Handler = std::function<void()>;
  void set(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }
  bool has(std::string_view name) const { return handlers_.find(std::string(name)) != handlers_.end(); }
  // Runs the handler of `name` when it exists; true when one ran.
  bool run(std::string_view name) const;

 private:
  std::map<std::string, Handler> handlers_;
};

}  // namespace lab
