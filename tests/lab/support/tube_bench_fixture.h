#pragma once
// The part of a lab test bench that the solver and physics tests share: a
// lab, access to its objects and tube segments, and the bindings of tube
// ends to objects, to other segments and of objects to their supports.

#include <gtest/gtest.h>

#include <memory>

#include "lab/model/lab.h"

namespace lab::test {

class TubeBenchFixture : public ::testing::Test {
 protected:
  int add_tube(int x1, int y1, int x2, int y2, int variant = 5) {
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

  // Joins end `end` of segment t to end `partner_end` of segment p (t's
  // side only).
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
