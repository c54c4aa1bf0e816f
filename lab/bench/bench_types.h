#pragma once
// Small types shared by the bench's mouse handling: the grab of the thing
// under the mouse, the program the bench runs in and the cursor it asks for.

namespace lab {

// What a press remembers about the grabbed thing. The reference point of
// the grabbed thing (an object's centre, a tube end, a weight, a label's
// origin) follows the mouse minus (dx, dy). A button, wooden block or
// picture object also keeps its size and centre at the press (width,
// height, x, y): the fixed anchor of a corner resize. move_dx, move_dy are
// the delta of the last drag step.
struct BenchGrab {
  int dx = 0;
  int dy = 0;
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  int move_dx = 0;
  int move_dy = 0;
};

// The program whose bench is handled: the editor edits, the player and the
// plug-in control only run experiments.
enum class BenchProgram { editor, player, control };

// The cursors the bench asks for.
enum class BenchCursor { arrow, hand, size_nwse, size_nesw };

// Mouse buttons as the bench sees them.
enum class BenchButton { left, right, middle };

}  // namespace lab
