// Iron stands, lamps, devices and wooden blocks on the bench.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <string>

#include "lab/engine/particle_setup.h"
#include "lab/model/rongqi_slots.h"
#include "lab/render/block_drawing.h"
#include "lab/render/device_drawing.h"
#include "lab/render/lamp_drawing.h"
#include "lab/render/stand_drawing.h"
#include "lab/render/zoom_cache.h"
#include "platform/canvas/picture_helpers.h"
#include "render_fixture.h"

namespace lab::test {
namespace {

// Reports whether a and b differ anywhere in rows [top, bottom) across a's full width. The band is
// clamped to 0 and to a's height, so callers may pass bands that run off the bench. b is read over
// the same range, so it must be at least as large as a.
bool rows_differ(const platform::Bitmap& a, const platform::Bitmap& b, int top, int bottom) {
  for (int y = std::max(top, 0); y < std::min(bottom, a.height()); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return true;
  return false;
}

class Apparatus : public RenderFixture {
 protected:
  // The vessel is created at the origin and tied to a stand only through the stand's name and a
  // support kind. Nothing else links them.
  int held(int kind, int size, std::string stand, int support_kind) {
    const int i = lab->create_rq(kind, size, 0, 0);
    rq(i).support_name = stand;
    rq(i).support_kind = support_kind;
    return i;
  }
};

TEST_F(Apparatus, ClampAngleFollowsTheFirstClampedObjectThatTurnsIt) {
  struct Holder {
    int kind, size, support;
  };
  struct Case {
    const char* what;
    std::vector<Holder> holders;
    double angle;
  };
  // The stand's stored angle of 33 is the answer when no clamped object turns the clamp: nothing
  // held, or a tube on the ring. A held beaker is passed over and the next holder decides. When
  // two holders could decide, the first one wins.
  const Case cases[] = {
      {"nothing held", {}, 33},
      {"upright test tube", {{kTestTube, 0, kSupportStandClamp}}, 90},
      {"97 degree test tube", {{kTestTube, 97, kSupportStandClamp}}, 97},
      {"condenser", {{kCondenser, 0, kSupportStandClamp}}, 97},
      {"45 degree test tube", {{kTestTube, 45, kSupportStandClamp}}, 45},
      {"round flask", {{kRoundFlask, 100, kSupportStandClamp}}, 90},
      {"hard glass tube", {{kHardGlassTube, 100, kSupportStandClamp}}, 0},
      {"a beaker is passed over", {{kBeaker, 100, kSupportStandClamp}, {kTestTube, 45, kSupportStandClamp}}, 45},
      {"on the ring", {{kTestTube, 0, kSupportStandRing}}, 33},
      {"first of two", {{kHardGlassTube, 100, kSupportStandClamp}, {kTestTube, 0, kSupportStandClamp}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lab is reset for each case so that stands and holders from earlier cases do not count.
    lab->new_all_data();
    const int stand = lab->create_rq(kIronStand, 1, 100, 100);
    rq(stand)[StandSlots::clamp_angle] = 33;
    for (const Holder& h : c.holders) held(h.kind, h.size, rq(stand).name, h.support);
    EXPECT_DOUBLE_EQ(clamp_angle(*lab, stand), c.angle);
  }
}

TEST_F(Apparatus, StandPartsAtTheirHeightsAboveTheFoot) {
  const int stand = add(kIronStand, 0, 200, 240);
  const int h = lab->rq_height(stand);
  ASSERT_GT(h, 200);
  // The foot is the stand's bottom edge: centre y 240 plus half its height.
  const int foot = 240 + h / 2;
  DrawContext dc = context();
  draw_tiejt1(dc, pictures);
  const platform::Bitmap body_only = bench;
  // Copying the bench between the body pass and the front pass isolates exactly what draw_tiejt2
  // adds.
  draw_tiejt2(dc, pictures);
  const int clamp_h = slot(kMaskSlot + stand)->height();
  const int ring_h = slot(kPictureSlot + stand)->height();
  // The two bands start 140 and 72 px above the foot and run for the clamp and ring picture
  // heights, read from the mask and picture slots. The gap 100 to 120 px up lies between them and
  // must stay untouched.
  EXPECT_TRUE(rows_differ(body_only, bench, foot - 140, foot - 140 + clamp_h));  // clamp 140 px up
  EXPECT_TRUE(rows_differ(body_only, bench, foot - 72, foot - 72 + ring_h));     // ring 72 px up
  EXPECT_FALSE(rows_differ(body_only, bench, foot - 120, foot - 100));

  // Without clamp and ring the front pass adds nothing.
  rq(stand)[StandSlots::clamp] = 0;
  rq(stand)[StandSlots::ring] = 0;
  // Restoring the body-only picture before the redraw lets same_pixels prove that the front pass
  // drew nothing.
  bench = body_only;
  draw_tiejt2(dc, pictures);
  EXPECT_TRUE(platform::same_pixels(body_only, bench));
}

TEST_F(Apparatus, VariantOneClampTurnsToWhatItHoldsAndUnknownAnglesDrawNone) {
  const int stand = add(kIronStand, 1, 200, 240);
  DrawContext dc = context();
  draw_tiejt1(dc, pictures);
  const platform::Bitmap body_only = bench;

  // An angle of 30 matches no clamp picture, so the front pass draws no clamp until a held object
  // sets a known angle.
  rq(stand)[StandSlots::clamp_angle] = 30;  // from a document: no clamp until something resets it
  draw_tiejt2(dc, pictures);
  EXPECT_TRUE(platform::same_pixels(body_only, bench));

  // Clamping an upright test tube sets the stored angle to 90 during the next front pass. The draw
  // itself writes the angle.
  const int tube = held(kTestTube, 0, rq(stand).name, kSupportStandClamp);
  (void)tube;
  draw_tiejt2(dc, pictures);
  EXPECT_DOUBLE_EQ(rq(stand)[StandSlots::clamp_angle], 90);
  EXPECT_FALSE(platform::same_pixels(body_only, bench));

  // The 97 degree clamp picture comes from the data folder.
  rq(1).size = 97;
  bench = body_only;
  draw_tiejt2(dc, pictures);
  EXPECT_DOUBLE_EQ(rq(stand)[StandSlots::clamp_angle], 97);
  EXPECT_FALSE(platform::same_pixels(body_only, bench));
  EXPECT_TRUE(services.messages.shown.empty());
}

TEST(LampFlame, BoxesByKindStateAndZoom) {
  struct Case {
    int kind, opt0, height;
    double zoom;
    std::optional<platform::Rect> box;  // relative to the centre (300, 300)
  };
  // Boxes are offsets from the lamp centre at (300, 300). A full-height alcohol flame spans 36 x
  // 31 and doubles at zoom 2. Heights of 11 and below, -1 included, give six rows, for example -23
  // to -17, and nine rows at zoom 1.5 for the blast lamp. Capped values 1 and 3, or a kind that is
  // not a lamp, give no box.
  const Case cases[] = {
      {kAlcoholLamp, 0, 36, 1.0, platform::Rect{-16, -48, 20, -17}},
      {kBlastLamp, 0, 50, 1.0, platform::Rect{-13, -95, 2, -45}},
      {kAlcoholLamp, 0, 36, 2.0, platform::Rect{-32, -96, 40, -32}},
      {kBlastLamp, 0, 50, 1.5, platform::Rect{-19, -142, 3, -67}},
      // A flame squashed under gauze or a vessel keeps six rows (times the zoom).
      {kAlcoholLamp, 0, 11, 1.0, platform::Rect{-16, -23, 20, -17}},
      {kAlcoholLamp, 0, 8, 1.0, platform::Rect{-16, -23, 20, -17}},
      {kAlcoholLamp, 0, 1, 1.0, platform::Rect{-16, -23, 20, -17}},
      {kAlcoholLamp, 0, -1, 1.0, platform::Rect{-16, -23, 20, -17}},
      {kAlcoholLamp, 0, 1, 2.0, platform::Rect{-32, -44, 40, -32}},
      {kBlastLamp, 0, 0, 1.0, platform::Rect{-13, -51, 2, -45}},
      {kBlastLamp, 0, 2, 1.5, platform::Rect{-19, -76, 3, -67}},
      {kAlcoholLamp, 1, 36, 1.0, std::nullopt},
      {kBlastLamp, 1, 50, 1.0, std::nullopt},
      {kAlcoholLamp, 3, 36, 1.0, std::nullopt},
      {kBeaker, 0, 36, 1.0, std::nullopt},
  };
  for (const Case& c : cases) {
    RONGQI lamp;
    lamp.kind = c.kind;
    lamp.x = 300;
    lamp.y = 300;
    lamp[LampSlots::capped] = c.opt0;
    lamp[LampSlots::flame_height] = c.height;
    // The lamp is a bare RONGQI in no lab, so the box depends only on kind, position, slots and
    // zoom.
    const auto box = lamp_flame_box(lamp, c.zoom);
    ASSERT_EQ(box.has_value(), c.box.has_value()) << c.kind << " " << c.opt0;
    if (!box) continue;
    EXPECT_EQ(box->left - 300, c.box->left);
    EXPECT_EQ(box->top - 300, c.box->top);
    EXPECT_EQ(box->right - 300, c.box->right);
    EXPECT_EQ(box->bottom - 300, c.box->bottom);
  }
}

TEST_F(Apparatus, CappedLampShowsItsCapAndALitOneItsFlame) {
  const int lamp = add(kAlcoholLamp, 0, 200, 300);
  rq(lamp)[LampSlots::flame_height] = 36;
  rq(lamp)[LampSlots::flame_form] = 1;
  const int top = 300 - lab->rq_height(lamp) / 2;
  DrawContext dc = context();
  draw_jiujd(dc, pictures);
  // With capped left as created, the 36 columns from x 184 to 220 between row 252 and the lamp top
  // must be entirely white.
  EXPECT_EQ(count_colour(bench, platform::kWhite, 184, 252, 220, top), 36 * (top - 252)) << "no flame";
  const platform::Bitmap capped = bench;

  rq(lamp)[LampSlots::capped] = 0;
  bench.fill(platform::kWhite);
  draw_jiujd(dc, pictures);
  // Once lit, the same columns down to row 283 must lose at least 150 white pixels to the flame.
  // The rows just under the lamp top must also change as the cap goes.
  EXPECT_LT(count_colour(bench, platform::kWhite, 184, 252, 220, 283), 36 * 31 - 150) << "a flame";
  EXPECT_TRUE(rows_differ(capped, bench, top, top + 10)) << "the cap is gone";
}

// Gauze dragged down close over the wick squashes the flame to a height
// that once left no row of it; the lit lamp still heats, so its flame shows.
TEST_F(Apparatus, ASquashedFlameStillShowsAFewRows) {
  const int lamp = add(kAlcoholLamp, 0, 200, 300);
  rq(lamp)[LampSlots::flame_form] = 0;
  // The picture with capped at 2 is the baseline with no flame. Heights 1, 4 and -1 must each then
  // change at least four rows between y 200 and 300.
  rq(lamp)[LampSlots::capped] = 2;  // neither capped nor lit: the lamp alone
  DrawContext dc = context();
  bench.fill(platform::kWhite);
  draw_jiujd(dc, pictures);
  const platform::Bitmap unlit = bench;
  rq(lamp)[LampSlots::capped] = 0;
  for (int height : {1, 4, -1}) {
    SCOPED_TRACE(height);
    rq(lamp)[LampSlots::flame_height] = height;
    bench.fill(platform::kWhite);
    draw_jiujd(dc, pictures);
    int flame_rows = 0;
    for (int y = 200; y < 300; ++y) flame_rows += rows_differ(unlit, bench, y, y + 1) ? 1 : 0;
    EXPECT_GE(flame_rows, 4);
  }
}

// A burning spoon lowered into a jar shows its flame at the bowl at every
// zoom the bench takes, not at 1.0 only.
TEST_F(Apparatus, ABurningSpoonShowsItsFlameAtEveryZoom) {
  for (double zoom : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(zoom);
    // Each zoom gets a fresh lab with picture set 1 and the data folder, so every round starts
    // with no objects.
    lab = std::make_unique<Lab>();
    lab->services = services.services();
    lab->app_path = CORVANE_DATA_DIR;
    lab->set_picture_set(1);
    lab->zoom = zoom;
    const int spoon = add(kCombustionSpoon, 0, 200, 200);
    rq(spoon).support_kind = kGasJar;
    DrawContext dc = context();
    bench.fill(platform::kWhite);
    draw_rshch(dc, pictures);
    const platform::Bitmap unlit = bench;
    rq(spoon)[SpoonSlots::ignited] = 1;
    bench.fill(platform::kWhite);
    draw_rshch(dc, pictures);
    // The count is of pixels that differ from the unlit spoon once it is ignited. It must reach 40
    // at zooms 1, 1.5 and 2 alike.
    int flame = 0;
    for (int y = 0; y < bench.height(); ++y)
      for (int x = 0; x < bench.width(); ++x) flame += bench.pixel(x, y) != unlit.pixel(x, y) ? 1 : 0;
    EXPECT_GE(flame, 40);
  }
}

TEST_F(Apparatus, ClothStripIsABlockOfItsColourFramedFlushOnTheRight) {
  const int strip = add(kClothStrip, 0, 100, 100);
  const int w = lab->rq_width(strip), h = lab->rq_height(strip);
  lab->sel_type = kClothStrip;
  lab->sel_index = strip;
  DrawContext dc = context();
  draw_ysbt(dc, pictures);
  // The fill at the centre is rgb(219, 48, 48). The blue selection frame's right column sits at
  // centre + w/2 - 1, inside the box, with none at centre + w/2. Its top-left corner is at (x -
  // w/2, y - h/2).
  EXPECT_EQ(bench.pixel(100, 100), platform::rgb(219, 48, 48));
  const int right = 100 + w / 2;
  EXPECT_EQ(bench.pixel(right - 1, 100), 0x0000FF);
  EXPECT_NE(bench.pixel(right, 100), 0x0000FF);
  EXPECT_EQ(bench.pixel(100 - w / 2, 100 - h / 2), 0x0000FF);
}

TEST_F(Apparatus, WoodBlockOutlineAndHandles) {
  load_fixed_pictures(*lab, resources, pictures);
  const int block = add(kWoodBlock, 0, 200, 200);
  lab->zoom = 2.0;
  DrawContext dc = context();
  draw_muk(dc, pictures);
  // 35 x 30 at zoom 2: 70 x 60 of texture, an outline 71 wide.
  const platform::TColor brown = 0x43587C;
  // The outline's left and right columns are x 165 and 235 at row 200, with 236 just outside. Row
  // 170 is its top.
  EXPECT_EQ(bench.pixel(165, 200), brown);
  EXPECT_EQ(bench.pixel(235, 200), brown);
  EXPECT_NE(bench.pixel(236, 200), brown);
  EXPECT_EQ(bench.pixel(200, 170), brown);

  // Selection turns the outline blue and adds handles. (163, 168), two pixels beyond the top-left
  // corner, is a handle's black edge, and the corner (165, 170) lies inside the handle, white.
  rq(block).selected = 1;
  bench.fill(platform::kWhite);
  draw_muk(dc, pictures);
  EXPECT_EQ(bench.pixel(200, 170), 0x0000FF);
  EXPECT_EQ(bench.pixel(163, 168), platform::kBlack);  // top-left handle's edge
  EXPECT_EQ(bench.pixel(165, 170), platform::kWhite);  // inside it
}

// The drop soaks in with the steps of a running experiment; drawing the
// card (however often) soaks nothing.
TEST_F(Apparatus, TestCardSoaksOnlyInTheStepsOfARunningExperiment) {
  const int card = add(kPhPaper, 1, 150, 150);
  set_rq_buble_and_deposit(*lab, EngineFlavour::editor());
  // The deposit pass must give the card an entry, indexed like the vessels, before any step can
  // soak it.
  ASSERT_TRUE(lab->alldeposit[static_cast<std::size_t>(card)]);
  rq(card)[PhCardSlots::wet] = 10;
  DrawContext dc = context();
  // Drawing never changes wet. Stepping 0.006 s while paused or stopped also leaves it at 10, so
  // only a running step soaks.
  for (int state : {kPaused, kStopped, kRunning}) {
    lab->run_state = state;
    draw_ph(dc, pictures);
    if (state != kRunning) step_device_particles(*lab, card, EngineFlavour::editor(), 0.006);
    EXPECT_DOUBLE_EQ(rq(card)[PhCardSlots::wet], 10) << state;
  }
  step_device_particles(*lab, card, EngineFlavour::editor(), 0.006);
  // One running step of 0.006 s takes wet from 10 to 9.9, that is 0.1 per 6 ms.
  EXPECT_NEAR(rq(card)[PhCardSlots::wet], 9.9, 1e-12);
  // A card at 0.01 no longer soaks, and the step leaves it unchanged.
  rq(card)[PhCardSlots::wet] = 0.01;
  step_device_particles(*lab, card, EngineFlavour::editor(), 0.006);
  EXPECT_DOUBLE_EQ(rq(card)[PhCardSlots::wet], 0.01);
}

// A running card soaked for the same run time in steps of one length: its
// wetness and its picture.
class CardSoak : public Apparatus {
 public:
  // The empty TestBody lets CardSoak be built as a plain object inside a TEST. after() runs a
  // single card for 240 ms of run time.
  void TestBody() override {}
  std::pair<double, std::uint64_t> after(int step_ms) {
    const int card = add(kPhPaper, 1, 150, 150);
    set_rq_buble_and_deposit(*lab, EngineFlavour::editor());
    rq(card)[PhCardSlots::wet] = 10;
    lab->run_state = kRunning;
    DrawContext dc = context();
    draw_ph(dc, pictures);
    // Every step size used (1, 4, 5, 6, 12, 40 ms) divides 240, so each run covers exactly 240 ms.
    for (int ms = 0; ms < 240; ms += step_ms)
      step_device_particles(*lab, card, EngineFlavour::editor(), step_ms * 0.001);
    // Every pixel of the card picture is folded into one 64-bit value by xor then multiply. Two
    // pictures can then be compared through a single number.
    std::uint64_t hash = 1469598103934665603ull;
    const platform::Bitmap& picture = *picture_bitmap(*lab, card);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) hash = (hash ^ static_cast<std::uint64_t>(picture.pixel(x, y))) * 1099511628211ull;
    return {rq(card)[PhCardSlots::wet], hash};
  }
};

// The drop soaks in by run time, not once per step, so a slower or faster
// tick soaks the card alike.
TEST(CardSoakPace, TheSameRunTimeSoaksAlikeInStepsOfAnyLength) {
  const auto reference = CardSoak().after(6);
  // The reference is 40 steps of 6 ms at 0.1 each, leaving 6. Every other step size must reach
  // that wetness within 1e-9 and produce the same picture hash.
  EXPECT_NEAR(reference.first, 10 - 40 * 0.1, 1e-9);
  for (int step_ms : {1, 4, 5, 12, 40}) {
    const auto soaked = CardSoak().after(step_ms);
    EXPECT_NEAR(soaked.first, reference.first, 1e-9) << step_ms << " ms";
    EXPECT_EQ(soaked.second, reference.second) << step_ms << " ms";
  }
}

TEST(KippBubbles, FractionsCarryOverAndTheDebtIsCapped) {
  // A gas amount of 0.0000025 is owed as half a bubble. Carrying that half into the next call with
  // the same gas reaches at least one.
  const double first = kipp_bubbles_owed(0, 0.0000025);
  EXPECT_DOUBLE_EQ(first, 0.5);
  EXPECT_GE(kipp_bubbles_owed(first, 0.0000025), 1.0);
  // A large gas amount caps the debt at 10 bubbles, and a NaN gas owes nothing.
  EXPECT_DOUBLE_EQ(kipp_bubbles_owed(0, 1.0), 10);
  EXPECT_DOUBLE_EQ(kipp_bubbles_owed(0, std::nan("")), 0);
}

TEST_F(Apparatus, KippBodyDrawsItsPlainPictureWhenEmpty) {
  const int body = add(kKippBody, 0, 200, 200);
  set_rq_buble_and_deposit(*lab, EngineFlavour::editor());
  lab->run_state = kRunning;
  rq(body).gas_made = 0.0000025;
  DrawContext dc = context();
  draw_kipp_generator(dc, pictures);
  // Only the step turns gas_made into bubbles, 0.5 here to match kipp_bubbles_owed(0, 0.0000025).
  // With no liquid, the body's liquid_height stays 0, and its picture must leave fewer than all
  // 100 x 160 pixels of the box white.
  EXPECT_DOUBLE_EQ(rq(body).bubble_count, 0) << "the step owes the bubbles, not the drawing";
  step_device_particles(*lab, body, EngineFlavour::editor(), 0.006);
  EXPECT_DOUBLE_EQ(rq(body).liquid_height, 0);
  EXPECT_DOUBLE_EQ(rq(body).bubble_count, 0.5);
  EXPECT_LT(count_colour(bench, platform::kWhite, 150, 120, 250, 280), 100 * 160);
}

}  // namespace
}  // namespace lab::test

namespace lab::test {
namespace {

TEST(ZoomCacheTest, ScalesAgainOnlyWhenThePictureOrTheZoomChanges) {
  ZoomCache cache;
  platform::Bitmap picture(20, 10);
  picture.fill(0x336699);
  // A 20 x 10 picture at factor 1.5 scales to 30 wide. Asking again with the same key, picture and
  // factor reuses the result, so scalings stays at 1.
  const platform::Bitmap* first = cache.zoomed(zoom_key(kPictureSlot), picture, 1.5);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 30);
  EXPECT_TRUE(first->transparent());
  cache.zoomed(zoom_key(kPictureSlot), picture, 1.5);
  EXPECT_EQ(cache.scalings(), 1u);

  // Under the same slot, a changed pixel, a new factor or the turned form each force a new
  // scaling, counted 2, 3 and 4. The black pixel at (3, 3) lands under (5, 5) once scaled.
  picture.set_pixel(3, 3, 0x000000);
  const platform::Bitmap* changed = cache.zoomed(zoom_key(kPictureSlot), picture, 1.5);
  EXPECT_EQ(cache.scalings(), 2u);
  EXPECT_NE(changed->pixel(5, 5), 0x336699);
  cache.zoomed(zoom_key(kPictureSlot), picture, 2.0);
  EXPECT_EQ(cache.scalings(), 3u);
  cache.zoomed(zoom_key(kPictureSlot, ZoomForm::turned), picture, 2.0);
  EXPECT_EQ(cache.scalings(), 4u);

  // An empty picture and the factor 9.0 both return null.
  EXPECT_EQ(cache.zoomed(1, platform::Bitmap(), 1.5), nullptr);
  EXPECT_EQ(cache.zoomed(2, picture, 9.0), nullptr);  // refused factor
}

TEST(GlassMemoTest, ChangedContentsOrGlassGiveWhatAFullLayGives) {
  platform::Bitmap glass(12, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) glass.set_pixel(x, y, (x * 20) | ((y * 25) << 8) | (((x + y) * 9) << 16));
  platform::Bitmap contents(12, 9);
  contents.fill(0x3366CC);
  struct Change {
    const char* what;
    void (*make)(platform::Bitmap& glass, platform::Bitmap& contents);
  };
  const Change changes[] = {
      {"nothing", [](platform::Bitmap&, platform::Bitmap&) {}},
      {"contents in part",
       [](platform::Bitmap&, platform::Bitmap& c) {
         c.set_pixel(2, 3, 0x10E020);
         c.set_pixel(9, 7, platform::kWhite);
       }},
      {"the glass in place", [](platform::Bitmap& g, platform::Bitmap&) { g.set_pixel(5, 5, 0x000000); }},
  };
  for (double factor : {1.0, 0.3}) {
    for (const Change& change : changes) {
      GlassMemo memo;
      platform::Bitmap g = glass, c = contents;
      platform::Bitmap working = c;
      // The first lay under key 1 fills the memo. After the change, the second lay must equal a
      // fresh shaded compose, both as returned and in working, which lay writes into. Only the
      // unchanged case may return the kept picture with the same generation.
      const platform::BitmapGeneration first = memo.lay(1, g, working, factor).generation();
      change.make(g, c);
      platform::Bitmap expected = c;
      platform::compose_bitmap_shaded(0, 0, g, expected, factor);
      working = c;
      const platform::Bitmap& laid = memo.lay(1, g, working, factor);
      EXPECT_TRUE(platform::same_pixels(laid, expected)) << change.what << " " << factor;
      EXPECT_TRUE(platform::same_pixels(working, expected)) << change.what << " " << factor;
      // Unchanged, the kept picture is the same picture: what is zoomed from it is kept too.
      EXPECT_EQ(laid.generation() == first, std::string(change.what) == "nothing") << change.what;
    }
  }
}

// The memo reads a vessel's mask while it compares instead of blitting it
// into the contents first: what it keeps and what the working picture holds
// after must be what the blit and a full lay give, and a change hidden by
// the mask's white changes nothing.
TEST(GlassMemoTest, ContentsSeenThroughTheMaskGiveWhatABlitAndAFullLayGive) {
  platform::Bitmap glass(12, 9), mask(12, 9), contents(12, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) {
      glass.set_pixel(x, y, (x * 20) | ((y * 25) << 8) | (((x + y) * 9) << 16));
      // The mask is black for x 3 to 9 and y 2 to 8. Outside that it is white, except every third
      // column, which is the near-black 0x0F0F0F.
      mask.set_pixel(x, y, x > 2 && x < 10 && y > 1 ? platform::kBlack : (x % 3 ? platform::kWhite : 0x0F0F0F));
    }
  contents.fill(0x3366CC);
  struct Change {
    const char* what;
    void (*make)(platform::Bitmap& glass, platform::Bitmap& contents);
    // shows defaults to true. Only the unchanged case and the pixel under the mask's white are
    // expected not to reach the laid picture.
    bool shows = true;  // through the mask
  };
  const Change changes[] = {
      {"nothing", [](platform::Bitmap&, platform::Bitmap&) {}, false},
      {"contents inside the mask", [](platform::Bitmap&, platform::Bitmap& c) { c.set_pixel(5, 4, 0x10E020); }},
      {"contents under the mask's white", [](platform::Bitmap&, platform::Bitmap& c) { c.set_pixel(1, 1, 0x000000); },
       false},
      {"contents at the edges", [](platform::Bitmap&, platform::Bitmap& c) {
         c.set_pixel(0, 0, 0x102030);
         c.set_pixel(11, 8, platform::kWhite);
       }},
      {"the glass in place", [](platform::Bitmap& g, platform::Bitmap&) { g.set_pixel(5, 5, 0x000000); }},
  };
  // The 5 x 4 mask is stretched over the 12 x 9 contents by copy_rect, so its pixels cannot line
  // up with the contents one to one.
  platform::Bitmap small_mask(5, 4);  // stretched over the contents
  small_mask.fill(platform::kBlack);
  small_mask.set_pixel(0, 0, platform::kWhite);
  small_mask.set_pixel(4, 3, 0x0F0F0F);
  for (const platform::Bitmap* m : {&mask, &small_mask}) {
    for (double factor : {1.0, 0.3}) {
      for (const Change& change : changes) {
        const std::string where = std::string(change.what) + (m == &mask ? " " : " small mask ") + std::to_string(factor);
        GlassMemo memo;
        platform::Bitmap g = glass, c = contents;
        platform::Bitmap working = c;
        const platform::BitmapGeneration first = memo.lay(1, g, working, factor, m).generation();
        change.make(g, c);
        platform::Bitmap expected = c;
        // expected is built the way the blit would build it. SRCPAINT ORs the mask into the
        // contents, so white mask pixels turn those contents white, and the glass is then composed
        // shaded.
        expected.canvas().set_copy_mode(platform::SRCPAINT);
        expected.canvas().copy_rect({0, 0, 12, 9}, *m, {0, 0, m->width(), m->height()});
        platform::compose_bitmap_shaded(0, 0, g, expected, factor);
        working = c;
        const platform::Bitmap& laid = memo.lay(1, g, working, factor, m);
        EXPECT_TRUE(platform::same_pixels(laid, expected)) << where;
        EXPECT_TRUE(platform::same_pixels(working, expected)) << where;
        // The generation check runs only for the full-size mask, whose shows flags were worked out
        // pixel by pixel. A change under its white must leave the kept picture's generation as it
        // was.
        if (m == &mask) EXPECT_EQ(laid.generation() == first, !change.shows) << where;
      }
    }
  }
}

}  // namespace
}  // namespace lab::test
