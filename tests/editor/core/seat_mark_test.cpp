// While an object is dragged, the place it would attach to is framed in
// green: the lamp over the stand's foot, the dish over the ring. A free
// place, a part being dragged or no drag draws nothing.

#include "lab/model/rongqi_slots.h"
#include "editor/core/seat_mark.h"

#include <gtest/gtest.h>

#include <memory>

#include "lab/model/picture.h"

namespace editor_test {
namespace {

int add(lab::Lab& lab, int kind, int size, int x, int y, int w, int h) {
  const int i = lab.create_rq(kind, size, x, y);
  lab.allbitmap[lab::kComposedSlot + i] = std::make_unique<lab::SizedPicture>(w, h);
  return i;
}

int green_pixels(const platform::Bitmap& bench) {
  int n = 0;
  for (int y = 0; y < bench.height(); ++y)
    for (int x = 0; x < bench.width(); ++x) n += (bench.pixel(x, y) & 0xFFFFFF) == editor::kSeatMarkColor ? 1 : 0;
  return n;
}

TEST(SeatMark, TheSeatOfTheDraggedObjectIsFramed) {
  lab::Lab lab;
  const int stand = add(lab, lab::kIronStand, 0, 200, 300, 120, 300);
  lab.allrq[stand][lab::StandSlots::ring] = 1;  // a bare ring 72 px up
  lab.allrq[stand][lab::StandSlots::ring_height] = 72;
  const int lamp = add(lab, lab::kAlcoholLamp, 0, 200, 425, 30, 40);
  struct Case {
    int x, y, dragging, key;
    bool framed;
  } cases[] = {
      {200, 425, 1, 0, true},   // over the foot
      {420, 425, 1, 0, false},  // nothing under it
      {200, 425, 0, 0, false},  // not dragged
      {200, 425, 1, 1, false},  // a part, not the body
  };
  for (const Case& c : cases) {
    platform::Bitmap bench(500, 500);
    bench.fill(platform::kWhite);
    lab.allrq[lamp].x = c.x;
    lab.allrq[lamp].y = c.y;
    lab.sel_type = lab::kAlcoholLamp;
    lab.sel_index = lamp;
    lab.dragging = c.dragging;
    lab.adjust_key = c.key;
    EXPECT_EQ(editor::draw_seat_mark(lab, bench), c.framed) << c.x;
    EXPECT_EQ(green_pixels(bench) > 100, c.framed) << c.x;
    if (!c.framed) continue;
    // The frame surrounds the foot, the bottom 15 rows of the stand.
    int above = 0;
    for (int y = 0; y < 425; ++y)
      for (int x = 0; x < bench.width(); ++x) above += (bench.pixel(x, y) & 0xFFFFFF) == editor::kSeatMarkColor ? 1 : 0;
    EXPECT_EQ(above, 0);
  }
}

}  // namespace
}  // namespace editor_test
