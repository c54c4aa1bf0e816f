#pragma once
// A bench for the solver tests: objects with synthetic picture sizes and
// tube segments, on a lab without pictures or a window.

#include <gtest/gtest.h>

#include <memory>

#include "lab/model/lab.h"

namespace lab::test {

class BenchFixture : public ::testing::Test {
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
    rq(i).opt[12] = 1;
    rq(i).opt[13] = ring_state;
    rq(i).opt[15] = clamp;
    rq(i).opt[17] = ring;
    return i;
  }

  int add_tube(int x1, int y1, int x2, int y2, int variant) {
    const int t = lab->create_dg(x1, y1, x2, y2, variant);
    EXPECT_GE(t, 0);
    return t;
  }

  // Binds end `end` of segment t to object i.
  void bind(int t, int end, int i) {
    DAOGUAN& d = dg(t);
    (end == 1 ? d.end1_kind : d.end2_kind) = rq(i).kind;
    (end == 1 ? d.end1_name : d.end2_name) = rq(i).name;
  }

  // Joins end `end` of segment t to end `partner_end` of segment p.
  void join(int t, int end, int p, int partner_end) {
    DAOGUAN& d = dg(t);
    (end == 1 ? d.end1_kind : d.end2_kind) = partner_end == 1 ? kTubeKind : kTubeEnd2Kind;
    (end == 1 ? d.end1_name : d.end2_name) = dg(p).name;
  }

  void seat(int i, int support_kind, int on) {
    rq(i).support_kind = support_kind;
    rq(i).support_name = rq(on).name;
  }

  RONGQI& rq(int i) { return lab->allrq[i]; }
  DAOGUAN& dg(int t) { return lab->alldg[t]; }

  std::unique_ptr<Lab> lab = std::make_unique<Lab>();
};

}  // namespace lab::test
