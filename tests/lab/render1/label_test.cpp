// Object labels: variable values in texts, chemical typesetting of a line,
// the stored label width; and the alkali-metal pieces.

#include "lab/model/rongqi_slots.h"
#include "lab/render/formula_layout.h"
#include "lab/render/label_drawing.h"
#include "lab/render/variable_text.h"
#include "render_fixture.h"
#include "lab/model/note_lines.h"

namespace lab::render_testing {
namespace {

using R = FormulaRole;

// Each case is the piece list layout_formula must return: a digit after a letter or ")" becomes a
// subscript, digits and signs that close an ion become superscripts, leading coefficients and
// spaced operators stay plain, and "═" becomes a "══" sign whose condition is the text up to the
// next space, which is dropped, or "" when nothing follows.
TEST(FormulaLayout, DigitsAndChargesByTheirNeighbours) {
  struct Case {
    const char* line;
    std::vector<FormulaPiece> pieces;
  };
  const Case cases[] = {
      {"H2O", {{R::run, "H"}, {R::subscript, "2"}, {R::run, "O"}}},
      {"2H2O", {{R::plain, "2"}, {R::run, "H"}, {R::subscript, "2"}, {R::run, "O"}}},
      {"SO42-",
       {{R::run, "SO"}, {R::subscript, "4"}, {R::superscript, "2"}, {R::superscript, "-"}}},
      {"Fe3+", {{R::run, "Fe"}, {R::superscript, "3"}, {R::superscript, "+"}}},
      {"a - b", {{R::run, "a "}, {R::plain, "-"}, {R::run, " b"}}},
      {"-5", {{R::plain, "-"}, {R::plain, "5"}}},
      {"Ca(OH)2", {{R::run, "Ca(OH)"}, {R::subscript, "2"}}},
      {"10ml", {{R::plain, "1"}, {R::plain, "0"}, {R::run, "ml"}}},
      {"Cu2+ + 2OH- ═点燃 Cu(OH)2",
       {{R::run, "Cu"}, {R::superscript, "2"}, {R::superscript, "+"}, {R::run, " "}, {R::plain, "+"},
        {R::run, " "}, {R::plain, "2"}, {R::run, "OH"}, {R::superscript, "-"}, {R::run, " "},
        {R::sign, "══"}, {R::condition, "点燃"}, {R::run, "Cu(OH)"}, {R::subscript, "2"}}},
      {"2KClO3═MnO2 2KCl+3O2↑",
       {{R::plain, "2"}, {R::run, "KClO"}, {R::subscript, "3"}, {R::sign, "══"}, {R::condition, "MnO2"},
        {R::plain, "2"}, {R::run, "KCl"}, {R::plain, "+"}, {R::plain, "3"}, {R::run, "O"}, {R::subscript, "2"},
        {R::run, "↑"}}},
      {"A═", {{R::run, "A"}, {R::sign, "══"}, {R::condition, ""}}},
      {"A═ B", {{R::run, "A"}, {R::sign, "══"}, {R::condition, ""}, {R::run, "B"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(layout_formula(c.line), c.pieces) << c.line;
}

class LabelTest : public RenderTest {
 protected:
  // Updates the value in place when the name already exists, otherwise adds a new variable, so a
  // test can set the same name twice.
  void set_variable(const std::string& name, const std::string& value) {
    Variable v;
    v.name = name;
    v.value = value;
    // find_bl gives a negative index when no variable has this name.
    const int k = lab().allbl.find_bl(name);
    if (k >= 0) {
      lab().allbl.bl[static_cast<std::size_t>(k)].value = value;
    } else {
      // A failed ASSERT here only returns from this helper, but it still marks the test as failed.
      ASSERT_TRUE(lab().allbl.add_bl(v));
    }
  }
};

// Values show with three significant digits, so 0.000123456 becomes 0.000123 and 12.5 stays 12.5;
// "w" holds "abc{t}", which is no number, so it shows 0 and its "{t}" is never expanded.
TEST_F(LabelTest, VariableReferencesShowThreeDigitValues) {
  set_variable("t", "0.000123456");
  set_variable("v", "12.5");
  set_variable("w", "abc{t}");
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"t={t}s", "t=0.000123s"},
      {"V{v}", "V12.5"},
      {"{a}{t}", "{a}{t}"},  // an unknown name leaves the whole text as typed
      {"{t}{b}", "{t}{b}"},
      {"{}", "{}"},
      {"x{ y", "x{ y"},        // an unmatched brace stays
      {"w={w}", "w=0"},        // a value that is no number shows 0
  };
  for (const Case& c : cases) EXPECT_EQ(str_bl_to_str(lab(), c.text), c.shown) << c.text;
  // 25000 needs more than three digits in plain form, so it switches to exponent form: 2.5e+04,
  // just as 1234.5 becomes 1.23e+03.
  set_variable("t", "25000");
  EXPECT_EQ(str_bl_to_str(lab(), "t={t}s"), "t=2.5e+04s");
  EXPECT_EQ(format_shown_value("1234.5", 3), "1.23e+03");
  EXPECT_EQ(format_shown_value("0.5", 3), "0.5");
}

TEST_F(LabelTest, LabelWidthFollowsZoomAndLinesAreSpacedByTheFontHeight) {
  const int i = place(kBeaker, 100, 100, 100, 100, 36, 47);
  rq(i).label.x = 0;
  rq(i).label.y = 30;
  rq(i).label.height = 20;
  rq(i).label.width = 55;
  {
    auto d = dc();
    // Drawing also writes the label's width back into the object, so width is read after each
    // draw.
    draw_rq_zhu_shi_s(d);
  }
  // With no lines the drawing resets the stored width from 55 to 0.
  EXPECT_EQ(rq(i).label.width, 0);  // no lines
  rq(i).label.lines = {"CuSO4", "H2O"};
  int widths[2] = {};
  for (int n = 0; n < 2; ++n) {
    lab().zoom = n == 0 ? 1.0 : 2.0;
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_rq_zhu_shi_s(d);
    widths[n] = rq(i).label.width;
    // The second line starts kNoteLineSpacing x 14 x zoom below the first.
    const int second = static_cast<int>(14 * kNoteLineSpacing * lab().zoom + lab().zoom * 30 + 100);
    int ink_at = 0;
    for (int x = 100; x < 100 + widths[n]; ++x)
      for (int y = second; y < second + 10; ++y) ink_at += bench.pixel(x, y) != platform::kWhite ? 1 : 0;
    EXPECT_GT(ink_at, 0) << lab().zoom;
  }
  EXPECT_GT(widths[0], 20);
  // Text scales with zoom, so the zoom 2 width is about twice the zoom 1 width; the 30% tolerance
  // allows for font rounding.
  EXPECT_NEAR(widths[1], 2 * widths[0], widths[0] * 0.3);
  // The frame is drawn only while the label itself is the selected part.
  lab().zoom = 1.0;
  lab().sel_type = kBeaker;
  lab().sel_index = i;
  // With adjust_key 0 the beaker body is the selected part and no frame is drawn; with 1 the blue
  // frame appears at the label's corner (100 + 0, 100 + 30).
  for (const auto& [key, framed] : {std::pair{0, false}, std::pair{1, true}}) {
    lab().adjust_key = key;
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_rq_zhu_shi_s(d);
    EXPECT_EQ(bench.pixel(100, 130) == 0x0000FF, framed) << key;
  }
}

// Two lines of full-height characters keep a clear gap between them (at
// 1.1 font heights they all but touched).
TEST_F(LabelTest, TheLinesOfALabelDoNotTouch) {
  const int i = place(kBeaker, 100, 100, 100, 100, 36, 47);
  rq(i).label.x = 0;
  rq(i).label.y = 30;
  rq(i).label.lines = {"国国国", "国国国"};
  for (double zoom : {1.0, 1.5, 2.0}) {
    lab().zoom = zoom;
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_rq_zhu_shi_s(d);
    std::vector<bool> inked;
    // 80 × zoom rows below the centre cover both lines of 14 × zoom pixel text and the gap between
    // them.
    for (int y = 100; y < 100 + static_cast<int>(80 * zoom); ++y) {
      bool ink = false;
      for (int x = 100; x < 100 + rq(i).label.width; ++x) ink = ink || bench.pixel(x, y) != platform::kWhite;
      inked.push_back(ink);
    }
    // Ink bands: runs of inked rows. Two lines, two bands, with a clear
    // gap of a fifth of the font height between them.
    int bands = 0;
    // A band starts at each inked row whose row above is blank, or at the first row scanned.
    for (std::size_t r = 0; r < inked.size(); ++r) bands += inked[r] && (r == 0 || !inked[r - 1]) ? 1 : 0;
    EXPECT_EQ(bands, 2) << zoom;
    std::size_t first_end = 0, second_start = 0;
    for (std::size_t r = 1; r < inked.size(); ++r) {
      // first_end is the first blank row after the first band, second_start the first inked row
      // after it; their difference is the gap.
      if (inked[r - 1] && !inked[r] && first_end == 0) first_end = r;
      if (!inked[r - 1] && inked[r] && first_end != 0 && second_start == 0) second_start = r;
    }
    // A fifth of a 14 × zoom font height: at least 2.8 rows at zoom 1 and 5.6 at zoom 2.
    EXPECT_GE(static_cast<double>(second_start) - static_cast<double>(first_end), 0.2 * 14 * zoom) << zoom;
  }
}

TEST_F(LabelTest, OnlyBurningPotassiumShowsAFlame) {
  const YAOPIN potassium = reagent("K(固体)", kSolid, 39, platform::rgb(200, 200, 200), 0.86);
  const YAOPIN sodium = reagent("Na(固体)", kSolid, 23, platform::rgb(200, 200, 200), 0.97);
  struct Case {
    const YAOPIN* metal;
    double mol;
    int counter;
    bool flame;
  };
  // Potassium flames only while its burning counter lies from 2 to 22 and some metal is left;
  // sodium never flames, whatever the counter.
  const Case cases[] = {
      {&potassium, 0.01, 1, false}, {&potassium, 0.01, 2, true},   {&potassium, 0.01, 22, true},
      {&potassium, 0.01, 23, false}, {&potassium, 0, 10, false},   {&sodium, 0.01, 10, false},
  };
  for (const Case& c : cases) {
    // Resetting all data lets each case place the metal afresh, with no moles left over from the
    // case before.
    lab().new_all_data();
    const int i = place(kAlkaliMetal, 0, 100, 100, 0, 12, 12);
    add_mol(i, *c.metal, c.mol);
    rq(i)[AlkaliMetalSlots::burning] = c.counter;
    rq(i)[AlkaliMetalSlots::radius] = 4;
    EXPECT_EQ(alkali_metal_burns(rq(i)), c.flame);
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_Alkali_Metal(d);
    int flame = 0;
    // The search rows 85 to 92 lie above the disc of radius 4 at (100, 100), so only a flame can
    // ink them.
    for (int y = 85; y < 93; ++y)
      for (int x = 90; x < 110; ++x) flame += bench.pixel(x, y) != platform::kWhite ? 1 : 0;
    EXPECT_EQ(flame > 0, c.flame) << c.counter;
    EXPECT_NE(bench.pixel(100, 100), platform::kWhite);  // the disc
  }
}

// A small piece (0.3 g of sodium has a radius of 0.36 px) is still drawn
// as a visible disc; a piece whose metal is used up is not.
TEST_F(LabelTest, ASmallAlkaliMetalPieceStaysVisible) {
  const YAOPIN sodium = reagent("Na(固体)", kSolid, 23, platform::rgb(120, 120, 120), 0.97);
  for (const auto& [mol, shown] : {std::pair{0.3 / 23, true}, std::pair{0.0, false}}) {
    lab().new_all_data();
    const int i = place(kAlkaliMetal, 0, 100, 100, 0, 12, 12);
    add_mol(i, sodium, mol);
    // A radius below one pixel still has to draw; with no metal the radius is 0 as well.
    rq(i)[lab::AlkaliMetalSlots::radius] = mol > 0 ? 0.36 : 0;
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_Alkali_Metal(d);
    int ink = 0;
    for (int y = 95; y < 106; ++y)
      for (int x = 95; x < 106; ++x) ink += bench.pixel(x, y) != platform::kWhite ? 1 : 0;
    // Nine inked pixels in the 11 × 11 square around the centre, a 3 × 3 block, count as a visible
    // disc.
    EXPECT_EQ(ink >= 9, shown) << mol << ": " << ink;
  }
}

}  // namespace
}  // namespace lab::render_testing
