// Annotations and button objects on the bench.

#include <gtest/gtest.h>

#include "lab/render/annotation_drawing.h"
#include "render_fixture.h"

namespace lab::test {
namespace {

// Each row gives a grey face and its expected light, mid, shade and dark level per channel. The
// black face still gets light 212 and mid 84, while its shade and dark floor at 0. The white
// face's light tops out at 255, so the table covers both ends of the channel range.
TEST(ButtonBevel, ColoursFromTheFace) {
  struct Case {
    platform::TColor face;
    int light, mid, shade, dark;  // per channel, grey faces
  };
  const Case cases[] = {{0xBFBFBF, 244, 212, 146, 76}, {0x000000, 212, 84, 0, 0}, {0xFFFFFF, 255, 254, 196, 102}};
  for (const Case& c : cases) {
    const BevelColours b = bevel_colours(c.face);
    EXPECT_EQ(b.light, platform::rgb(c.light, c.light, c.light)) << c.face;
    EXPECT_EQ(b.mid, platform::rgb(c.mid, c.mid, c.mid)) << c.face;
    EXPECT_EQ(b.shade, platform::rgb(c.shade, c.shade, c.shade)) << c.face;
    EXPECT_EQ(b.dark, platform::rgb(c.dark, c.dark, c.dark)) << c.face;
  }
  // A coloured face is bevelled channel by channel. The red channel at 200 lightens to 245, and
  // the zero green and blue channels lighten to 212, the same light level the black face gets.
  const BevelColours red = bevel_colours(platform::rgb(200, 0, 0));
  EXPECT_EQ(red.light, platform::rgb(245, 212, 212));
}

// Buttons and annotations are reached by their slot index into the lab's arrays, so tests can read
// back what a draw wrote into them.
class BenchTexts : public RenderFixture {
 protected:
  BUTTON& button(int slot) { return lab->allbutton[static_cast<std::size_t>(slot)]; }
  ZHU_SHI_S& note(int slot) { return lab->allzhushi[static_cast<std::size_t>(slot)]; }

  // The button is centred on (x, y) with an 80 x 30 box, and the 24 x 12 width and height are set
  // apart from that box. At (100, 100) the box spans (60, 85)-(140, 115).
  int make_button(int x, int y, int style) {
    const int b = lab->add_button();
    button(b).x = x;
    button(b).y = y;
    button(b).btn_width = 80;
    button(b).btn_height = 30;
    button(b).btn_style = style;
    button(b).caption = "开始";
    button(b).width = 24;
    button(b).height = 12;
    return b;
  }
};

// Button 80 x 30 at (100, 100): box (60, 85)-(140, 115).
TEST_F(BenchTexts, ButtonLooksByRunStatePointerAndSelection) {
  make_button(100, 100, 1);
  struct Case {
    const char* what;
    int run_state, dragging;
    PointerPosition pointer;
    platform::TColor face, outer_left;
  };
  // Every case reads the face at (66, 110) and the outer left edge at (60, 100). Hovering while
  // running lightens the face to 0xDCDCDC. Pressing keeps that face and darkens the left edge to
  // 88. A pointer at x = 60, on the box's own left edge, does not count as over the button.
  const Case cases[] = {
      {"still", kStopped, 0, {100, 100}, 0xBFBFBF, platform::rgb(244, 244, 244)},
      {"hover while running", kRunning, 0, {70, 90}, 0xDCDCDC, platform::rgb(249, 249, 249)},
      {"pressed", kRunning, 1, {70, 90}, 0xDCDCDC, platform::rgb(88, 88, 88)},
      {"pointer on the edge", kRunning, 0, {60, 90}, 0xBFBFBF, platform::rgb(244, 244, 244)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->run_state = c.run_state;
    lab->dragging = c.dragging;
    bench.fill(platform::kWhite);
    DrawContext dc = context();
    draw_mybutton(dc, c.pointer);
    EXPECT_EQ(bench.pixel(66, 110), c.face);
    EXPECT_EQ(bench.pixel(60, 100), c.outer_left);
  }

  // Handles only while stopped; a borderless button paints no face.
  lab->dragging = 0;
  // With the button in slot 0 selected, a black handle pixel must appear at (58, 83), just beyond
  // the top-left corner at (60, 85), only while stopped.
  lab->sel_type = kButtonKind;
  lab->sel_index = 0;
  for (int state : {kStopped, kRunning}) {
    lab->run_state = state;
    bench.fill(platform::kWhite);
    DrawContext dc = context();
    draw_mybutton(dc, {});
    EXPECT_EQ(bench.pixel(58, 83) == platform::kBlack, state == kStopped);
  }
  // Style 0 paints no face, so (66, 110) keeps the white the bench was filled with.
  button(0).btn_style = 0;
  bench.fill(platform::kWhite);
  DrawContext dc = context();
  draw_mybutton(dc, {});
  EXPECT_EQ(bench.pixel(66, 110), platform::kWhite);
}

TEST_F(BenchTexts, AnnotationWidthFollowsItsSubstitutedLinesAndTheZoom) {
  // Variable 0 holds 25000, so the first note's placeholder line is expected to measure the same
  // as the literal second note. The notes stand 60 px apart by slot.
  lab->allbl.bl[0].value = "25000";
  for (const char* line : {"t={t}s", "t=2.5e+04s"}) {
    const int k = lab->add_zhu_shi_s();
    note(k).x = 40;
    note(k).y = 40 + 60 * k;
    note(k).lines = {line, "H2O"};
  }
  DrawContext dc = context();
  draw_zhu_shi_s(dc);
  // Drawing writes each note's measured width back into it. The band of the first note must also
  // gain more than 20 pixels of 0x800000.
  EXPECT_GT(note(0).width, 40);
  EXPECT_EQ(note(0).width, note(1).width);
  EXPECT_GT(count_colour(bench, 0x800000, 40, 40, 400, 60), 20);

  const int unzoomed = note(0).width;
  lab->zoom = 2.0;
  DrawContext zoomed = context();
  draw_zhu_shi_s(zoomed);
  // At zoom 2 the note must grow by more than half its unzoomed width rather than exactly double,
  // since the face may change.
  EXPECT_GT(note(0).width, unzoomed * 3 / 2);  // the font face may change with the size

  // A moving annotation is left out of the still layer and keeps its width.
  lab->dragging = 1;
  // With dragging on and both the annotation filter's move mark and the note's drag mark set, the
  // note is skipped. The planted width of 5 therefore stays as it was.
  lab->move_mark[kAnnotationDrawFilter] = 1;
  note(0).drag_mark = 1;
  note(0).width = 5;
  draw_zhu_shi_s(zoomed);
  EXPECT_EQ(note(0).width, 5);
}

TEST_F(BenchTexts, SelectedAnnotationIsFramedAlsoWhileRunning) {
  const int k = lab->add_zhu_shi_s();
  note(k).x = 100;
  note(k).y = 100;
  note(k).height = 15;
  note(k).lines = {"Na+"};
  lab->sel_type = kAnnotationKind;
  lab->sel_index = k;
  lab->run_state = kRunning;
  DrawContext dc = context();
  draw_zhu_shi_s(dc);
  // The frame is blue at the note's top-left pixel and at its bottom-right pixel, x + width - 1
  // and y + height - 1 = 114, even though the lab is running.
  EXPECT_EQ(bench.pixel(100, 100), 0x0000FF);
  EXPECT_EQ(bench.pixel(100 + note(k).width - 1, 114), 0x0000FF);
}

}  // namespace
}  // namespace lab::test
