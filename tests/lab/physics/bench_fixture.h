#pragma once
// A bench for the solver tests: objects with synthetic picture sizes and
// tube segments, on a lab without pictures or a window.

#include <memory>

#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "tests/lab/support/tube_bench_fixture.h"

namespace lab::test {

class BenchFixture : public TubeBenchFixture {
 protected:
  // A new object of `kind` and `size` centred at (x, y) whose composed
  // picture is w by h pixels; its index.
  int add(int kind, int size, int x, int y, int w, int h, int state = kUpright) {
    const int i = lab->create_rq(kind, size, x, y);
    EXPECT_GE(i, 0);
    lab->allrq[i].state = state;
    lab->allbitmap[kComposedSlot + i] = std::make_unique<SizedPicture>(w, h);
    return i;
  }

  // An iron stand (300 px tall, 120 wide) with its clamp at `clamp` and its
  // ring at `ring` above the foot, and the given ring state.
  int add_stand(int variant, int x, int y, int clamp, int ring, int ring_state) {
    const int i = add(kIronStand, variant, x, y, 120, 300);
    rq(i)[StandSlots::clamp] = 1;
    rq(i)[StandSlots::ring] = ring_state;
    rq(i)[StandSlots::clamp_height] = clamp;
    rq(i)[StandSlots::ring_height] = ring;
    return i;
  }

};

}  // namespace lab::test
