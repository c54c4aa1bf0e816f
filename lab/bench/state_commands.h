#pragma once
// The object state commands of the pop-up menu, acting on the selected
// object: tilt ("倾倒", N18), invert ("倒置", N45), stopper ("塞子" or
// "橡皮塞", N2), glass stopper ("玻璃塞", N44), lamp on or off (N9), the
// stand's clamp ("铁夹", N11), ring ("铁圈", N12) and gauze ("石棉网",
// N14), filter paper ("滤纸", N40) and the condenser temperature
// ("设置温度", N46). They work while editing and while running.
//
// Each command checks its menu rule again when it runs (the menu may have
// been opened on a state that has changed since), changes the record,
// has the object's pictures rebuilt where its look changes (the picture
// tables of the renderer know every state's files), reruns the support and
// tube-end solvers where its seats change, and redraws.

#include <functional>
#include <string_view>

#include "lab/bench/moving.h"

namespace lab {

class Lab;

struct StateCommandSeams {
  PictureReload reload;          // the pictures of one object
  std::function<void()> redraw;  // the full redraw of the bench
  std::function<void()> prepar;  // the bench preparation
  // The condenser dialog on object `index`: edits its temperature
  // (-30.0 to 20.0 °C). None: the command does nothing.
  std::function<void(Lab& lab, int index)> condenser_dialog;
};

// The item names of the state commands.
bool is_state_command(std::string_view item);

// Runs state command `item` on the selection; false when `item` is no
// state command or its rule does not hold for the selection now.
bool run_state_command(Lab& lab, std::string_view item, const StateCommandSeams& seams);

// The mouth line (the stopper box: left, top, right, bottom) of an upright and an inverted vessel of
// the kinds whose mouth turns over (test tube of size 0, round-bottom
// flask, gas jar); false for the others.
bool mouth_line(int kind, int size, bool inverted, int out[4]);

}  // namespace lab
