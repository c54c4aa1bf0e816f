#pragma once
// The states of the main window's named controls (menu items, tool buttons,
// bars): enabled, down (a pressed speed button or a ticked menu item) and
// visible. The window shows what the board holds; the commands only change
// the board.
//
// A control whose command is not part of the program yet is unavailable:
// it stays disabled whatever the commands set, so the enabling rules can be
// written in full now.
//
// Speed buttons of one group (a group number within one bar) release each
// other when one is pressed; a button whose group allows all up is released
// by a second click.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace molecule {

struct ControlState {
  bool enabled = true;
  bool down = false;
  bool visible = true;
  bool available = true;
  int group = 0;  // 0: no group
};

class ControlBoard {
 public:
  // Registers a control; a name given twice keeps its first state.
  void add(std::string_view name, ControlState initial = {});
  bool has(std::string_view name) const;

  // Enabled as the window shows it: available and enabled.
  bool enabled(std::string_view name) const;
  bool down(std::string_view name) const;
  bool visible(std::string_view name) const;
  bool available(std::string_view name) const;

  void set_enabled(std::string_view name, bool enabled);
  void set_visible(std::string_view name, bool visible);
  // Pressing a grouped button releases the other buttons of its group.
  void set_down(std::string_view name, bool down);
  void set_available(std::string_view name, bool available);
  // A click on a speed button: a down button comes up, an up button goes down.
  void click(std::string_view name);

  std::vector<std::string> names() const;

 private:
  ControlState& at(std::string_view name);
  const ControlState& at(std::string_view name) const;

  std::map<std::string, ControlState, std::less<>> controls_;
};

}  // namespace molecule
