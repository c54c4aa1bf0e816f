// The shared drawing steps: checked conversions, the see-through mix with
// the bench, the selection frame, the drag layers, and the simple tools.

#include <cmath>
#include <limits>

#include "lab/model/rongqi_slots.h"
#include "lab/render/simple_tools.h"
#include "render_fixture.h"

namespace lab::render_testing {
namespace {

TEST(CheckedConversion, NanBecomesZeroAndRangesAreClamped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(real_to_int(nan), 0);
  EXPECT_EQ(real_to_int(inf), kPixelLimit);
  EXPECT_EQ(real_to_int(-inf), -kPixelLimit);
  EXPECT_EQ(real_to_int(3e12), kPixelLimit);
  EXPECT_EQ(real_to_int(-2.7), -2);
  EXPECT_EQ(round_to_int(2.5), 3);
  EXPECT_EQ(ratio_or_zero(5, 0), 0);
  EXPECT_EQ(ratio_or_zero(5, -1), 0);
  EXPECT_EQ(ratio_or_zero(nan, 2), 0);
  EXPECT_DOUBLE_EQ(ratio_or_zero(5, 2), 2.5);
  EXPECT_EQ(cube_root_or_zero(-0.5), 0);
  EXPECT_TRUE(zoom_is_one(1.005));
  EXPECT_FALSE(zoom_is_one(1.1));
}

// A 10 x 6 picture: white left half, a colour block on the right.
platform::Bitmap half_picture(int colour) {
  platform::Bitmap p(10, 6);
  p.canvas().brush().set_color(colour);
  p.canvas().pen().color = colour;
  p.canvas().rectangle(5, 0, 10, 6);
  return p;
}

class PatternTest : public RenderTest {};

TEST_F(PatternTest, WhiteBenchShowsThePictureAsStoredGreyBenchAveragesIt) {
  struct Case {
    int bench;
    int expected_colour_part;  // where the picture is coloured
    int expected_white_part;   // where the picture is white
  };
  const int colour = platform::rgb(201, 40, 7);
  const Case cases[] = {
      {0xFFFFFF, colour, 0xFFFFFF},
      {0x808080, platform::rgb((128 + 201) / 2, (128 + 40) / 2, (128 + 7) / 2), 0x808080},
  };
  for (const Case& c : cases) {
    bench.fill(c.bench);
    platform::Bitmap picture = half_picture(colour);
    auto d = dc();
    put_on_bench(d, picture, 100, 100);
    // Centred: the corner is (100 - 5, 100 - 3).
    EXPECT_EQ(bench.pixel(95 + 7, 97 + 2), c.expected_colour_part) << std::hex << c.bench;
    EXPECT_EQ(bench.pixel(95 + 1, 97 + 2), c.expected_white_part) << std::hex << c.bench;
    EXPECT_EQ(bench.pixel(94, 97), c.bench);
  }
}

TEST_F(PatternTest, SelectionFrameAtZoomTwoIsOnePixelWiderOnTheRight) {
  const int i = place(kGlassSlide, 0, 100, 100, 0, 20, 10);
  lab().zoom = 2.0;
  rq(i).selected = 1;
  auto d = dc();
  draw_blp(d);
  // (x - W, y - H) to (x + W + 1, y + H), right and bottom excluded.
  EXPECT_EQ(bench.pixel(80, 90), 0x0000FF);
  EXPECT_EQ(bench.pixel(120, 90), 0x0000FF);
  EXPECT_NE(bench.pixel(121, 90), 0x0000FF);
  EXPECT_EQ(bench.pixel(80, 109), 0x0000FF);
  EXPECT_NE(bench.pixel(80, 110), 0x0000FF);
}

TEST_F(PatternTest, DragLayersSplitTheObjectsByTheirMarks) {
  struct Case {
    int dragging;
    int filter;
    int mark;
    bool drawn;
  };
  const Case cases[] = {
      {0, 0, 0, true}, {0, 1, 1, true},   // outside a drag everything is drawn
      {1, 1, 0, true}, {1, 1, 1, false},  // still layer: unmarked objects
      {1, 0, 1, true}, {1, 0, 0, false},  // moving layer: marked objects
      {1, 5, 0, false},                   // any other filter draws nothing
  };
  const int i = place(kGlassSlide, 0, 50, 50, 0, 20, 10);
  for (const Case& c : cases) {
    lab().dragging = c.dragging;
    lab().move_mark[kObjectDrawFilter] = static_cast<unsigned char>(c.filter);
    lab().move_mark[static_cast<std::size_t>(i)] = static_cast<unsigned char>(c.mark);
    EXPECT_EQ(passes_drag_filter(lab(), i), c.drawn) << c.dragging << c.filter << c.mark;
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_blp(d);
    EXPECT_EQ(bench.pixel(40, 45) != platform::kWhite, c.drawn);  // the picture's outline
  }
}

TEST_F(PatternTest, MatchBurnsAtEveryZoomWireOnlyWithAColourInTheFlame) {
  const int match = place(kMatch, 0, 100, 100, 0, 36, 8);
  const int wire = place(kPlatinumWire, 0, 300, 150, 0, 50, 90);
  rq(wire)[PlatinumWireSlots::flame_shape] = 1;
  auto flame_pixels = [&](int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += bench.pixel(x, y) != platform::kWhite ? 1 : 0;
    return n;
  };
  for (double zoom : {1.0, 1.5}) {
    lab().zoom = zoom;
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_hcb(d);
    // The match's flame lies above and left of its centre, clear of its picture.
    const platform::Rect box = zoomed_flame_box(d, 100, 100, -22, -18, -2, 0);
    EXPECT_GT(flame_pixels(box.left, box.top, box.right, box.top + 8), 0) << zoom;
  }
  lab().zoom = 1.0;
  struct Case {
    int in_flame;
    int colour;
    bool flame;
  };
  for (const Case& c : {Case{1, 0, false}, Case{0, 0x00FF00, false}, Case{1, 0x00FF00, true}}) {
    rq(wire)[PlatinumWireSlots::in_flame] = c.in_flame;
    rq(wire).burn_effect = c.colour;
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_bos(d);
    // Left of the wire's picture (which starts at x - 25).
    EXPECT_EQ(flame_pixels(255, 135, 274, 185) > 0, c.flame) << c.in_flame << " " << c.colour;
  }
  (void)match;
}

TEST_F(PatternTest, FilterPaperSolidsStayInsideThePaper) {
  const int i = place(kFilterPaper, 0, 100, 100, 10, 40, 16);
  add_mol(i, reagent("CuO(固体)", kSolid, 80, 0x000000, 8.0), 0.5);  // 5 ml
  auto d = dc();
  draw_Filter_Paper(d);
  // The mask keeps the outline white-glass: the heap never covers it (the
  // outline pixels keep the picture's dark grey, mixed with a white bench).
  const platform::Point corner = centred_corner(100, 100, 40, 16);
  EXPECT_EQ(bench.pixel(corner.x, corner.y + 15), 0x404040);
  EXPECT_NE(bench.pixel(corner.x + 20, corner.y + 14), platform::kWhite);
}

}  // namespace
}  // namespace lab::render_testing
