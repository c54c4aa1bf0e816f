#pragma once
// The main window's own state besides the model and the scene: the repaint
// flag, the edit modes, the mouse and the building kinds.

#include <cstdint>
#include <string>

namespace molecule {

enum class ScreenCursor { arrow, flat, hold, hand };

struct MainState {
  std::int32_t repaint_flag = 1;  // 1: the idle handler renders
  std::uint8_t group_kind = 0;
  std::uint8_t addition_kind = 0;
  std::uint8_t elimination_kind = 0;

  // Edit modes.
  std::uint8_t methane_placement = 0;
  std::uint8_t select_mode = 0;
  std::uint8_t scene_not_empty = 1;
  std::uint8_t view_drag = 0;
  std::uint8_t rotating_y = 0;
  std::uint8_t rotating_x = 0;
  std::uint8_t rotating_z = 0;
  std::uint8_t benzene_placement = 0;

  std::int32_t last_mouse_x = 0;
  std::int32_t last_mouse_y = 0;
  std::string command_line;  // at most kMaxCommandLine bytes

  std::uint8_t attach_pending = 0;
  std::uint8_t closing = 0;
  std::uint8_t molecule_drag = 0;
  std::int32_t drag_digit = 0;
  // The part of the pointer's way a dragged molecule has not followed (it
  // stopped short of other atoms), in model units.
  float drag_behind_x = 0;
  float drag_behind_y = 0;

  ScreenCursor cursor = ScreenCursor::arrow;
};

inline constexpr std::size_t kMaxCommandLine = 1023;

}  // namespace molecule
