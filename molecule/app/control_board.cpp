/*
 * Keeps named control states in an ordered map whose transparent comparator lets string_view
 * lookups work without a temporary string. Every query and setter goes through at(), which throws
 * std::out_of_range for a name never added. set_down keeps grouped buttons exclusive, and click
 * toggles through it.
 */
#include "molecule/app/control_board.h"

#include <stdexcept>

namespace molecule {

// try_emplace leaves an existing entry untouched, so a repeated name keeps its first state.
void ControlBoard::add(std::string_view name, ControlState initial) { controls_.try_emplace(std::string(name), initial); }

bool ControlBoard::has(std::string_view name) const { return controls_.find(name) != controls_.end(); }

ControlState& ControlBoard::at(std::string_view name) {
  auto it = controls_.find(name);
  if (it == controls_.end()) throw std::out_of_range("no control named " + std::string(name));
  return it->second;
}

const ControlState& ControlBoard::at(std::string_view name) const {
  auto it = controls_.find(name);
  if (it == controls_.end()) throw std::out_of_range("no control named " + std::string(name));
  return it->second;
}

bool ControlBoard::enabled(std::string_view name) const {
  const ControlState& c = at(name);
  // An unavailable control reads as disabled whatever its own enabled flag holds.
  return c.available && c.enabled;
}

bool ControlBoard::down(std::string_view name) const { return at(name).down; }
bool ControlBoard::visible(std::string_view name) const { return at(name).visible; }
bool ControlBoard::available(std::string_view name) const { return at(name).available; }

void ControlBoard::set_enabled(std::string_view name, bool enabled) { at(name).enabled = enabled; }
void ControlBoard::set_visible(std::string_view name, bool visible) { at(name).visible = visible; }
void ControlBoard::set_available(std::string_view name, bool available) { at(name).available = available; }

void ControlBoard::set_down(std::string_view name, bool down) {
  ControlState& c = at(name);
  // Only a press of a grouped button touches the others. Clearing every group member, this one
  // included, and then setting it leaves exactly one down in the group.
  if (down && c.group != 0) {
    for (auto& [other_name, other] : controls_)
      if (other.group == c.group) other.down = false;
  }
  c.down = down;
}

// A click on a grouped button that is already down releases it, leaving the whole group up.
void ControlBoard::click(std::string_view name) { set_down(name, !at(name).down); }

std::vector<std::string> ControlBoard::names() const {
  std::vector<std::string> list;
  list.reserve(controls_.size());
  for (const auto& [name, state] : controls_) list.push_back(name);
  return list;
}

}  // namespace molecule
