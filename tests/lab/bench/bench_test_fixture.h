#pragma once
// A bench for the mouse tests: objects with synthetic picture sizes, tube
// segments, buttons and annotations, on a lab without a window.

#include <memory>

#include "lab/bench/bench_types.h"
#include "tests/lab/physics/bench_fixture.h"

namespace lab::test {

class MouseBenchFixture : public BenchFixture {
 protected:
  // A picture of w by h in any slot.
  void picture(int slot, int w, int h) { lab->allbitmap[slot] = std::make_unique<SizedPicture>(w, h); }

  int add_button(int x, int y, int w, int h) {
    const int k = lab->add_button();
    EXPECT_GE(k, 0);
    BUTTON& b = lab->allbutton[k];
    b.x = x;
    b.y = y;
    b.btn_width = w;
    b.btn_height = h;
    return k;
  }

  BenchGrab grab;
};

}  // namespace lab::test
