/*
 * Checks which cursor set_mouse_cursor returns over a bench holding a button, a wooden block, a
 * beaker, a tube and a dropper: diagonal resize cursors over corners, a hand over bodies, tubes
 * and handles, and the arrow elsewhere.
 */
#include "lab/bench/mouse_cursor.h"

#include <gtest/gtest.h>

#include "tests/lab/bench/bench_test_fixture.h"

namespace lab::test {
namespace {

class Cursor : public MouseBenchFixture {};

TEST_F(Cursor, HandsOverWhatCanBeGrabbedAndDiagonalsOverCorners) {
  add_button(300, 100, 80, 30);                       // 260..340, 85..115
  add(kWoodBlock, 0, 200, 300, 100, 40);              // 150..250, 280..320
  add(kBeaker, 100, 500, 300, 60, 60);
  add_tube(100, 500, 200, 500, 3);
  // The dropper spans x 690..710. The point (721, 260) lies 11 px beyond its right edge, where its
  // marks begin, and counts as empty bench until the dropper is selected.
  const int dropper = add(kDropper, 0, 700, 300, 21, 101);
  struct Case {
    int x, y;
    BenchCursor cursor;
  } cases[] = {
      {300, 100, BenchCursor::hand},      {259, 84, BenchCursor::size_nwse}, {343, 117, BenchCursor::size_nwse},
      {341, 86, BenchCursor::size_nesw},  {150, 320, BenchCursor::size_nesw}, {200, 300, BenchCursor::hand},
      {500, 300, BenchCursor::hand},      {150, 500, BenchCursor::hand},      {102, 503, BenchCursor::hand},
      {600, 600, BenchCursor::arrow},     {721, 260, BenchCursor::arrow},
  };
  for (const Case& c : cases) EXPECT_EQ(set_mouse_cursor(*lab, c.x, c.y), c.cursor) << c.x << "," << c.y;
  lab->sel_type = kDropper;  // its marks are handles once it is selected
  lab->sel_index = dropper;
  EXPECT_EQ(set_mouse_cursor(*lab, 721, 260), BenchCursor::hand);
}

}  // namespace
}  // namespace lab::test
