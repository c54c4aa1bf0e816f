/*
 * Tests set_rq_support, which decides what holds each object in the lab. The support may be a
 * stand's clamp, ring or foot plate, a vessel's mouth, a slide, a balance pan, a Kipp body or a
 * liquid. The solver records the support's kind and name, snaps the object's coordinates and
 * carries its bound tubes along. seat_preview and seat_box report the same decision for a dragged
 * object without moving it, and find_rq_dipped_into finds the trough whose liquid covers a mouth.
 * Picture sizes come from BenchFixture and scale with zoom, so each expected position is worked
 * out from centre, size and zoom.
 */
#include "lab/physics/support_solver.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "bench_fixture.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/seat_box.h"
#include "lab/physics/weight_box.h"

namespace lab::test {
namespace {

class SupportSolverTest : public BenchFixture {};

// The preview names the support a dragged object would attach to, exactly
// where the solver would seat it, and moves nothing; its box frames the
// clamp, the ring or the foot of the stand.
TEST_F(SupportSolverTest, ThePreviewNamesTheSeatWithoutMovingAnything) {
  // The 300 px stand centred at y 300 has its foot at 450. That puts the clamp top at 450 - 140 =
  // 310, the ring at 378 and the foot plate at 435.
  const int stand = add_stand(0, 200, 300, 140, 72, 1);  // bottom 450
  struct Case {
    int kind, size, x, y, w, h;
    int code;
  } cases[] = {
      {kTestTube, 0, 205, 320, 16, 100, kSupportStandClamp},
      {kAlcoholLamp, 0, 200, 425, 30, 40, kSupportStandFoot},
      {kEvaporatingDish, 50, 190, 380, 70, 24, kSupportStandRing},
      {kTestTube, 0, 400, 320, 16, 100, kSupportNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const int o = add(c.kind, c.size, c.x, c.y, c.w, c.h);
    // The preview must agree with what set_rq_support does a moment later, yet leave position and
    // support untouched.
    const SeatPreview seat = seat_preview(*lab, o);
    EXPECT_EQ(rq(o).x, c.x);
    EXPECT_EQ(rq(o).y, c.y);
    EXPECT_EQ(rq(o).support_kind, kSupportNone);
    EXPECT_EQ(seat.code, c.code);
    EXPECT_EQ(seat.support, c.code == kSupportNone ? -1 : stand);
    set_rq_support(*lab);
    EXPECT_EQ(rq(o).support_kind, c.code);  // what the solver then does
    const auto box = seat_box(*lab, seat);
    ASSERT_EQ(box.has_value(), c.code != kSupportNone);
    if (box) {
      // Each box must enclose an 8 px band below the part's top and stay inside the stand's width,
      // 200 ± 60.
      const int part_top = c.code == kSupportStandClamp ? 450 - 140 : c.code == kSupportStandRing ? 450 - 72 : 450 - 15;
      EXPECT_LE(box->top, part_top);
      EXPECT_GE(box->bottom, part_top + 8);
      EXPECT_GE(box->left, 140);
      EXPECT_LE(box->right, 260);
    }
    // Removed so the next case meets the stand alone.
    lab->remove_rq(o);
  }
}

TEST_F(SupportSolverTest, TubeAndFlaskSnapIntoTheClampAndCarryTheirTubes) {
  struct Case {
    double zoom;
    int variant;  // of the stand
    int clamp;    // clamp height above the foot
    int kind;
    int w, h;  // picture of the held object
    int x, y;  // where it is dropped
    int want_x;
  };
  // Snapped x depends on the stand variant, the held kind and the zoom. At zoom 1.5, 200 + 7 × 1.5
  // = 210.5 is truncated to 210. The dropped y is kept.
  const Case cases[] = {
      {1.0, 0, 140, kTestTube, 16, 100, 205, 320, 207},   // xS + 7z
      {1.5, 0, 140, kTestTube, 16, 100, 206, 320, 210},   // xS + 10.5, truncated
      {1.0, 1, 100, kTestTube, 16, 100, 198, 360, 199},   // xS - z
      {1.0, 0, 140, kRoundFlask, 60, 80, 205, 340, 207},  // xS + 7z
      {1.0, 1, 100, kRoundFlask, 60, 80, 200, 380, 198},  // xS - 2z
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " variant " << c.variant << " kind " << c.kind);
    lab = std::make_unique<Lab>();
    lab->zoom = c.zoom;
    const int stand = add_stand(c.variant, 200, 300, c.clamp, 72, 0);
    const int held = add(c.kind, 0, c.x, c.y, c.w, c.h);
    // Bound at end 1 with a free end 100 px higher; both ends must shift by the same dx as the
    // held object.
    const int tube = add_tube(c.x, c.y - 20, c.x, c.y - 120, 4);
    bind(tube, 1, held);

    set_rq_support(*lab);

    EXPECT_EQ(rq(held).support_kind, kSupportStandClamp);
    EXPECT_EQ(rq(held).support_name, rq(stand).name);
    EXPECT_EQ(rq(held).x, c.want_x);
    EXPECT_EQ(rq(held).y, c.y);
    EXPECT_EQ(dg(tube).x1, c.want_x);  // the tube goes along, free end too
    EXPECT_EQ(dg(tube).x2, c.want_x);
  }
}

TEST_F(SupportSolverTest, RingTakesBeakersOnlyWithGauzeAndFunnelsOnlyWithout) {
  struct Case {
    int kind;
    int w, h;
    int y;
    int ring_state;
    int want_support;
    int want_y;
  };
  // Ring top at 300 + 150 - 72 = 378.
  const Case cases[] = {
      {kBeaker, 50, 60, 355, 2, kSupportStandRing, 352},  // bottom at ring + 4
      {kBeaker, 50, 60, 355, 1, kSupportNone, 355},
      {kFunnel, 40, 60, 400, 1, kSupportStandRing, 402},  // bottom at ring + 54
      {kFunnel, 40, 60, 400, 2, kSupportNone, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " ring " << c.ring_state);
    lab = std::make_unique<Lab>();
    add_stand(0, 200, 300, 140, 72, c.ring_state);
    const int o = add(c.kind, 100, 200, c.y, c.w, c.h);
    set_rq_support(*lab);
    EXPECT_EQ(rq(o).support_kind, c.want_support);
    EXPECT_EQ(rq(o).y, c.want_y);
  }
}

TEST_F(SupportSolverTest, GlassSlideCoversAnUnstopperedBeaker) {
  struct Case {
    int stopper;
    int want_stopper;
  };
  // Only an unstoppered beaker (0) takes the slide's mark 3; stoppers 1 to 3 stay as they are.
  for (const Case c : {Case{0, 3}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
    SCOPED_TRACE(c.stopper);
    lab = std::make_unique<Lab>();
    const int beaker = add(kBeaker, 100, 200, 300, 50, 60);
    rq(beaker)[VesselSlots::stopper] = c.stopper;
    const int slide = add(kGlassSlide, 0, 200, 268, 60, 6);
    set_rq_support(*lab);
    EXPECT_EQ(rq(slide).support_kind, kBeaker);
    EXPECT_EQ(rq(slide).support_name, rq(beaker).name);
    // The beaker's rim is at 300 - 30 = 270, and the 6 px slide is centred 3 px above it, at 267.
    EXPECT_EQ(rq(slide).y, 267);  // lying on the beaker's rim
    EXPECT_EQ(rq(beaker)[VesselSlots::stopper], c.want_stopper);
  }
}

TEST_F(SupportSolverTest, InvertedJarStandsOnSlideAndStaleCoverMarksClear) {
  const int slide = add(kGlassSlide, 0, 400, 400, 60, 6);
  const int jar = add(kGasJar, 0, 400, 358, 40, 80, kInverted);
  const int covered = add(kBeaker, 100, 100, 100, 50, 60);
  rq(covered)[VesselSlots::stopper] = 3;  // marked by a slide that has since been taken away

  // The slide's top is at 400 - 3 = 397, so the 80 px jar seats at y 357 and gets the cover mark
  // 3.
  set_rq_support(*lab);

  EXPECT_EQ(rq(jar).support_kind, kSupportSlide);
  EXPECT_EQ(rq(jar).support_name, rq(slide).name);
  EXPECT_EQ(rq(jar).y, 357);
  EXPECT_EQ(rq(jar)[VesselSlots::stopper], 3);
  EXPECT_EQ(rq(slide).support_kind, kSupportNone);
  // The slide decided on the jar before reaching the beaker: its mark stays.
  EXPECT_EQ(rq(covered)[VesselSlots::stopper], 3);

  // Once the slide holds no jar, it checks every vessel and clears both the jar's mark and the
  // stale one on the beaker.
  rq(jar).x = 700;  // the slide now examines every vessel and finds none
  set_rq_support(*lab);
  EXPECT_EQ(rq(jar).support_kind, kSupportNone);
  EXPECT_EQ(rq(jar)[VesselSlots::stopper], 0);
  EXPECT_EQ(rq(covered)[VesselSlots::stopper], 0);
}

// A balance at (200, 320) whose pan centres are written straight into its slots, optionally with a
// weight box added to the table before it.
class BalanceTest : public BenchFixture {
 protected:
  // Weight box at (400, 500), balance at (200, 320) with its pans at
  // (150, 300) and (250, 300); pan picture 60 x 20, weights 14 x 20.
  void make_balance(bool with_box) {
    if (with_box) {
      box = add(kWeightBox, 0, 400, 500, 120, 60);
      for (std::size_t k = 0; k < kWeights.size(); ++k) {
        rq(box)[kWeights[k].place] = kWeightBox;
        // Each weight starts at its home offset from the box centre.
        rq(box)[kWeights[k].centre.x] = 400 + kWeights[k].home_dx;
        rq(box)[kWeights[k].centre.y] = 500 + kWeights[k].home_dy;
      }
    }
    balance = add(kBalance, 0, 200, 320, 200, 100);
    // The balance's mask picture gives the pans their size, 60 x 20.
    lab->allbitmap[kMaskSlot + balance] = std::make_unique<SizedPicture>(60, 20);
    for (int slot = 15; slot <= 19; ++slot) lab->allbitmap[slot] = std::make_unique<SizedPicture>(14, 20);
    rq(balance)[BalanceSlots::left_pan.x] = 150;
    rq(balance)[BalanceSlots::left_pan.y] = 300;
    rq(balance)[BalanceSlots::right_pan.x] = 250;
    rq(balance)[BalanceSlots::right_pan.y] = 300;
  }
  int box = -1;
  int balance = -1;
};

TEST_F(BalanceTest, PansTakeBeakersAndWeightsAndStrayWeightsGoHome) {
  make_balance(true);
  const int beaker = add(kBeaker, 100, 150, 267, 50, 60);
  rq(box)[WeightBoxSlots::centre[1].x] = 250;  // the 10 g weight on the right pan
  rq(box)[WeightBoxSlots::centre[1].y] = 287;
  rq(box)[WeightBoxSlots::centre[0].x] = 50;  // the 5 g weight somewhere off both pans
  rq(box)[WeightBoxSlots::centre[0].y] = 50;

  // The pan top is at 300 - 10 = 290. The 60 px beaker's bottom goes 8 px below it, to 298, so its
  // y is 268; the 20 px weight on the right pan likewise goes to y 288. Weight 0 lies off both
  // pans and returns home to (390, 489).
  set_rq_support(*lab);

  EXPECT_EQ(rq(beaker).support_kind, kSupportLeftPan);
  EXPECT_EQ(rq(beaker).support_name, rq(balance).name);
  EXPECT_EQ(rq(beaker).y, 268);  // its bottom 8 px below the pan picture's top
  EXPECT_EQ(rq(box)[WeightBoxSlots::place[1]], kSupportRightPan);
  EXPECT_EQ(rq(box)[WeightBoxSlots::centre[1].y], 288);
  EXPECT_EQ(rq(box)[WeightBoxSlots::place[0]], kWeightBox);
  EXPECT_EQ(rq(box)[WeightBoxSlots::centre[0].x], 390);
  EXPECT_EQ(rq(box)[WeightBoxSlots::centre[0].y], 489);
}

TEST_F(BalanceTest, BalanceWithoutItsWeightBoxStillWeighsAndTouchesNoOtherObject) {
  for (const bool something_before : {false, true}) {
    SCOPED_TRACE(something_before);
    lab = std::make_unique<Lab>();
    // A jar placed ahead of the balance in the table must come out with a fresh object's ext and
    // opt.
    const int before = something_before ? add(kGasJar, 0, 600, 100, 40, 80) : -1;
    make_balance(false);
    const int beaker = add(kBeaker, 100, 250, 267, 50, 60);
    set_rq_support(*lab);
    // With no weight box at all, the beaker is still seated on the right pan.
    EXPECT_EQ(rq(beaker).support_kind, kSupportRightPan);
    if (before >= 0) {
      EXPECT_EQ(rq(before).ext, RONGQI().ext);
      EXPECT_EQ(rq(before).opt, RONGQI().opt);
    }
  }
}

TEST_F(SupportSolverTest, AShortBlockNeverSupportsItselfAndStackedBlocksCannotCycle) {
  const int lone = add(kWoodBlock, 0, 500, 100, 30, 8);  // would pass against itself
  // Two blocks 4 px tall end up each resting on the other.
  const int a = add(kWoodBlock, 0, 100, 100, 30, 4);
  const int b = add(kWoodBlock, 0, 100, 102, 30, 4);

  set_rq_support(*lab);  // returns: the carrying step does not loop

  EXPECT_EQ(rq(lone).support_kind, kSupportNone);
  EXPECT_EQ(rq(lone).y, 100);
  EXPECT_EQ(rq(a).support_name, rq(b).name);
  EXPECT_EQ(rq(b).support_name, rq(a).name);
  // a sits on b (98), b then sits on a (94) and carries a once (-8).
  EXPECT_EQ(rq(a).y, 90);
  EXPECT_EQ(rq(b).y, 94);
}

TEST_F(SupportSolverTest, AlkaliMetalFloatsOnLiquidOrLiesOnTheBottom) {
  struct Case {
    double liquid_ml;
    double liquid_height;
    int want_support;
    int want_y;
  };
  // The beaker's bottom is at 330. A 20 px liquid puts the metal at its surface, 310; a 2 px
  // liquid leaves it at 324 on the bottom; a 0.00001 ml beaker counts as empty. A NaN height still
  // names the beaker but keeps y 290.
  const Case cases[] = {
      {0.00001, 20, kSupportNone, 290},                             // an empty beaker holds nothing up
      {20, 20, kBeaker, 310},                                       // on the surface, 20 px above the bottom
      {1, 2, kBeaker, 324},                                         // too shallow: on the bottom
      {1, std::numeric_limits<double>::quiet_NaN(), kBeaker, 290},  // a broken height moves nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.liquid_ml);
    lab = std::make_unique<Lab>();
    const int beaker = add(kBeaker, 100, 200, 300, 50, 60);
    rq(beaker).liquid_ml = c.liquid_ml;
    rq(beaker).liquid_height = c.liquid_height;
    const int metal = add(kAlkaliMetal, 0, 200, 290, 10, 10);
    rq(metal)[AlkaliMetalSlots::radius] = 5;
    set_rq_support(*lab);
    EXPECT_EQ(rq(metal).support_kind, c.want_support);
    EXPECT_EQ(rq(metal).y, c.want_y);
  }
}

TEST_F(SupportSolverTest, KippFunnelAndValveSeatOnTheBodyAndMarkIt) {
  const int body = add(kKippBody, 0, 300, 400, 100, 150);
  // Funnel and valve are both dropped 1 px off the places they snap to.
  const int funnel = add(kKippFunnel, 0, 305, 339, 30, 120);
  const int valve = add(kKippValve, 0, 335, 372, 20, 20);
  const int tube = add_tube(343, 374, 400, 374, 3);
  bind(tube, 1, valve);

  // The funnel snaps from (305, 339) to (304, 342) and the valve by (-1, +1) to (334, 373); both
  // mark the body as seated.
  set_rq_support(*lab);

  EXPECT_EQ(rq(funnel).support_kind, kKippBody);
  EXPECT_EQ(rq(funnel).x, 304);
  EXPECT_EQ(rq(funnel).y, 342);
  EXPECT_EQ(rq(valve).support_name, rq(body).name);
  EXPECT_EQ(rq(valve).x, 334);
  EXPECT_EQ(rq(valve).y, 373);
  EXPECT_EQ(rq(body)[KippSlots::funnel_seated], 1);
  EXPECT_EQ(rq(body)[KippSlots::valve_seated], 1);
  EXPECT_EQ(dg(tube).x1, 342);  // the valve's tubes follow it, (-1, +1)
  EXPECT_EQ(dg(tube).y1, 375);
  EXPECT_EQ(dg(tube).y2, 375);

  // With the funnel moved away, only its own mark clears; the valve's stays 1.
  rq(funnel).x = 800;
  set_rq_support(*lab);
  EXPECT_EQ(rq(funnel).support_kind, kSupportNone);
  EXPECT_EQ(rq(body)[KippSlots::funnel_seated], 0);
  EXPECT_EQ(rq(body)[KippSlots::valve_seated], 1);
}

TEST_F(SupportSolverTest, DippedIntoFindsTheTroughWhoseLiquidCoversTheMouth) {
  const int trough = add(kWaterTrough, 0, 300, 400, 200, 80);  // bottom edge 440
  rq(trough).liquid_height = 50;                               // surface at 390
  const int jar = add(kGasJar, 0, 300, 380, 40, 80, kInverted);
  struct Case {
    double zoom;
    int jar_y;
    int want;
  };
  // At zoom 1.5 the trough's bottom edge is at 460, its surface at 385 and
  // the jar's mouth at y + 60: the same jar dips as at zoom 1.
  for (const Case c : {Case{1, 380, trough}, Case{1, 340, -1}, Case{1, 401, -1}, Case{1.5, 330, trough},
                       Case{1.5, 320, -1}, Case{1.5, 401, -1}}) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " jar y " << c.jar_y);
    lab->zoom = c.zoom;
    rq(jar).y = c.jar_y;  // mouth at y + 40 x zoom
    // At zoom 1 the mouth is at y + 40. y 380 gives 420, between the surface at 390 and the bottom
    // at 440; 340 gives 380, above the surface; 401 gives 441, below the bottom. The zoom 1.5 rows
    // repeat this with y + 60.
    EXPECT_EQ(find_rq_dipped_into(*lab, jar), c.want);
  }
  lab->zoom = 1;
  // Index 7 names no object and -1 none at all; both give -1.
  EXPECT_EQ(find_rq_dipped_into(*lab, 7), -1);
  EXPECT_EQ(find_rq_dipped_into(*lab, -1), -1);
}

// One row per seat: what is placed, what may hold it (in table order) and
// where it must end. Stands are 120 x 300 with the clamp 140 and the ring 72
// above the foot: at (200, 300) and zoom 1, clampY = 310 and ringY = 378.
struct Piece {
  // One object to place: kind, size (the variant for stands), centre and picture size.
  int kind, size, x, y, w, h;
  int state = kUpright;
  int ring_state = 1;  // stands only
};
struct SeatCase {
  const char* what;
  double zoom;
  std::vector<Piece> holders;
  Piece placed;
  int on;  // index into holders, -1 for none
  int want_support;
  int want_x, want_y;
};

// A stand at (200, 300) by default with a bare ring; its clamp and ring heights are set when it is
// added.
Piece stand(int variant, int x = 200, int y = 300, int ring_state = 1) {
  return {kIronStand, variant, x, y, 120, 300, kUpright, ring_state};
}

// Worked rows: a foot-plate beaker is centred at 300 + 143 - 60/2 = 413. At zoom 1.5 the ring lies
// at 300 + 225 - 108 = 417, and a 20 px dish, 30 px when zoomed, has its bottom at 417 + 27 = 444,
// so its y is 429. Likewise the zoom 1.5 clamp lies at 525 - 210 = 315.
const SeatCase kRemainingSeats[] = {
    // Foot plate first: window yS + 135 .. yS + 151 for the bottom, y := yS + 143 - h/2.
    {"two stands: the earlier foot plate wins", 1, {stand(0, 200), stand(0, 210)},
     {kBeaker, 100, 205, 410, 50, 60}, 0, kSupportStandFoot, 205, 413},
    {"a foot plate beats an earlier stand's gauze ring", 1, {stand(0, 210, 360, 2), stand(0, 200, 300)},
     {kBeaker, 100, 200, 410, 50, 60}, 1, kSupportStandFoot, 200, 413},
    // Rings (bare): dish bottom := ringY + 18, inverted flask bottom := ringY + 56.
    {"evaporating dish on a bare ring", 1, {stand(0)}, {kEvaporatingDish, 0, 200, 385, 60, 20}, 0,
     kSupportStandRing, 200, 386},
    {"evaporating dish at zoom 1.5 (ringY 417)", 1.5, {stand(0)}, {kEvaporatingDish, 0, 200, 430, 60, 20}, 0,
     kSupportStandRing, 200, 429},
    {"evaporating dish on gauze", 1, {stand(0, 200, 300, 2)}, {kEvaporatingDish, 0, 200, 385, 60, 20}, -1,
     kSupportNone, 200, 385},
    {"inverted round flask in a bare ring", 1, {stand(0)}, {kRoundFlask, 0, 200, 390, 60, 80, kInverted}, 0,
     kSupportStandRing, 200, 394},
    {"upright round flask does not hang in the ring", 1, {stand(0)}, {kRoundFlask, 0, 200, 390, 60, 80}, -1,
     kSupportNone, 200, 390},
    {"inverted round flask wider than the ring allows", 1, {stand(0)},
     {kRoundFlask, 0, 200, 390, 114, 80, kInverted}, -1, kSupportNone, 200, 390},
    // Across a variant-1 clamp: top < clampY + 8, bottom > clampY + 14.
    {"hard-glass tube: y := clampY + 11", 1, {stand(1)}, {kHardGlassTube, 0, 200, 320, 100, 16}, 0,
     kSupportStandClamp, 200, 321},
    {"hard-glass tube at zoom 1.5: 315 + 16.5 truncated", 1.5, {stand(1)}, {kHardGlassTube, 0, 200, 326, 100, 16},
     0, kSupportStandClamp, 200, 331},
    // The variant-0 clamp holds the long and slanted pieces as the variant-1
    // clamp does (it drew them across it without holding them).
    {"hard-glass tube in a variant-0 clamp", 1, {stand(0)}, {kHardGlassTube, 0, 200, 320, 100, 16}, 0,
     kSupportStandClamp, 200, 321},
    {"97-degree tube in a variant-0 clamp", 1, {stand(0)}, {kTestTube, 97, 230, 320, 100, 20}, 0,
     kSupportStandClamp, 230, 323},
    {"45-degree tube in a variant-0 clamp", 1, {stand(0)}, {kTestTube, 45, 230, 290, 100, 60}, 0,
     kSupportStandClamp, 230, 291},
    {"hard-glass tube too short to span the clamp", 1, {stand(1)}, {kHardGlassTube, 0, 200, 320, 16, 16}, -1,
     kSupportNone, 200, 320},
    {"97-degree tube: 322 + 32 sin 3", 1, {stand(1)}, {kTestTube, 97, 230, 320, 100, 20}, 0, kSupportStandClamp,
     230, 323},
    {"45-degree tube: 323 - 1.38 * 32 sin 45", 1, {stand(1)}, {kTestTube, 45, 230, 290, 100, 60}, 0,
     kSupportStandClamp, 230, 291},
    {"45-degree tube at zoom 1.5: window with N * z, snap 334.5 - N", 1.5, {stand(1)},
     {kTestTube, 45, 230, 290, 100, 60}, 0, kSupportStandClamp, 230, 302},
    {"45-degree tube below the window", 1, {stand(1)}, {kTestTube, 45, 230, 300, 100, 60}, -1, kSupportNone, 230,
     300},
    {"condenser: 322 + 22 sin 10", 1, {stand(1)}, {kCondenser, 0, 220, 315, 200, 40}, 0, kSupportStandClamp, 220,
     325},
    {"condenser too far right", 1, {stand(1)}, {kCondenser, 0, 228, 315, 200, 40}, -1, kSupportNone, 228, 315},
    {"condenser in a variant-0 clamp", 1, {stand(0)}, {kCondenser, 0, 220, 315, 200, 40}, 0, kSupportStandClamp, 220,
     325},
    // Funnels in mouths: bottom > yS - (hS/2 - 6) and below the tabled line; no snap.
    {"funnel in a 100 ml conical flask (bottom < 415)", 1, {{kConicalFlask, 100, 300, 400, 60, 80}},
     {kFunnel, 0, 302, 370, 40, 60}, 0, kConicalFlask, 302, 370},
    {"funnel too deep in a 100 ml conical flask", 1, {{kConicalFlask, 100, 300, 400, 60, 80}},
     {kFunnel, 0, 302, 390, 40, 60}, -1, kSupportNone, 302, 390},
    {"funnel off the 100 ml flask's centre", 1, {{kConicalFlask, 100, 300, 400, 60, 80}},
     {kFunnel, 0, 305, 370, 40, 60}, -1, kSupportNone, 305, 370},
    {"funnel in a 250 ml conical flask (x within 6, bottom < 416)", 1, {{kConicalFlask, 250, 300, 400, 80, 110}},
     {kFunnel, 0, 305, 380, 40, 60}, 0, kConicalFlask, 305, 380},
    {"funnel on a round flask: bottom 375 in 366 .. 384", 1, {{kRoundFlask, 0, 300, 400, 60, 81}},
     {kFunnel, 0, 300, 345, 40, 60}, 0, kRoundFlask, 300, 345},
    {"funnel on a round flask: 366 fails the integer-half top", 1, {{kRoundFlask, 0, 300, 400, 60, 81}},
     {kFunnel, 0, 300, 336, 40, 60}, -1, kSupportNone, 300, 336},
    {"funnel on a round flask: 384 fails the integer-half floor", 1, {{kRoundFlask, 0, 300, 400, 60, 81}},
     {kFunnel, 0, 300, 354, 40, 60}, -1, kSupportNone, 300, 354},
    {"funnel in a flat flask (bottom < 407)", 1, {{kFlatFlask, 0, 300, 400, 60, 120}},
     {kFunnel, 0, 300, 360, 40, 60}, 0, kFlatFlask, 300, 360},
    {"funnel in a gas jar (x within 7)", 1, {{kGasJar, 0, 300, 400, 40, 80}}, {kFunnel, 0, 306, 370, 40, 60}, 0,
     kGasJar, 306, 370},
    {"funnel in a test tube (x within 4)", 1, {{kTestTube, 0, 300, 400, 16, 100}}, {kFunnel, 0, 303, 370, 40, 60},
     0, kTestTube, 303, 370},
    {"funnel in a tilted-variant test tube", 1, {{kTestTube, 97, 300, 400, 16, 100}},
     {kFunnel, 0, 303, 370, 40, 60}, -1, kSupportNone, 303, 370},
    {"long funnel reaches the conical flask's bottom (< 440)", 1, {{kConicalFlask, 100, 300, 400, 60, 80}},
     {kLongFunnel, 0, 300, 370, 40, 120}, 0, kConicalFlask, 300, 370},
    {"a plain funnel that deep is not in", 1, {{kConicalFlask, 100, 300, 400, 60, 80}},
     {kFunnel, 0, 300, 370, 40, 120}, -1, kSupportNone, 300, 370},
    {"long funnel in a round flask (bottom < 431)", 1, {{kRoundFlask, 0, 300, 400, 60, 80}},
     {kLongFunnel, 0, 300, 368, 40, 120}, 0, kRoundFlask, 300, 368},
    {"separating funnel that deep in a round flask (< 426)", 1, {{kRoundFlask, 0, 300, 400, 60, 80}},
     {kSeparatingFunnel, 0, 300, 368, 40, 120}, -1, kSupportNone, 300, 368},
    {"separating funnel in a flat flask (bottom < 449)", 1, {{kFlatFlask, 0, 300, 400, 60, 120}},
     {kSeparatingFunnel, 0, 300, 380, 40, 120}, 0, kFlatFlask, 300, 380},
    {"funnel: the first vessel that fits decides", 1,
     {{kGasJar, 0, 300, 400, 40, 80}, {kConicalFlask, 100, 300, 400, 60, 80}}, {kFunnel, 0, 302, 370, 40, 60}, 0,
     kGasJar, 302, 370},
    // Combustion spoon: beaker 277 < x < 328, jar 289 < x < 304; bottom above the
    // vessel's bottom, bowl below its rim.
    {"spoon in a beaker", 1, {{kBeaker, 100, 300, 400, 50, 60}}, {kCombustionSpoon, 0, 327, 375, 20, 100}, 0,
     kBeaker, 327, 375},
    {"spoon past the beaker's right wall", 1, {{kBeaker, 100, 300, 400, 50, 60}},
     {kCombustionSpoon, 0, 328, 375, 20, 100}, -1, kSupportNone, 328, 375},
    {"spoon resting on the beaker's bottom edge", 1, {{kBeaker, 100, 300, 400, 50, 60}},
     {kCombustionSpoon, 0, 300, 380, 20, 100}, -1, kSupportNone, 300, 380},
    {"spoon in a gas jar", 1, {{kGasJar, 0, 300, 400, 40, 80}}, {kCombustionSpoon, 0, 303, 380, 20, 100}, 0,
     kGasJar, 303, 380},
    {"spoon too far right in a gas jar", 1, {{kGasJar, 0, 300, 400, 40, 80}},
     {kCombustionSpoon, 0, 304, 380, 20, 100}, -1, kSupportNone, 304, 380},
    {"spoon bowl above the gas jar's rim", 1, {{kGasJar, 0, 300, 400, 40, 80}},
     {kCombustionSpoon, 0, 303, 322, 20, 100}, -1, kSupportNone, 303, 322},
    {"spoon in an inverted gas jar", 1, {{kGasJar, 0, 300, 400, 40, 80, kInverted}},
     {kCombustionSpoon, 0, 303, 380, 20, 100}, -1, kSupportNone, 303, 380},
    // Cloth strip: bottom := yS + hS/2 - 1.
    {"cloth strip in a beaker", 1, {{kBeaker, 100, 300, 400, 50, 60}}, {kClothStrip, 0, 300, 400, 10, 30}, 0,
     kBeaker, 300, 414},
    {"cloth strip in a gas jar at zoom 1.5: 443.5 - 23.25", 1.5, {{kGasJar, 0, 300, 400, 50, 60}},
     {kClothStrip, 0, 300, 400, 10, 31}, 0, kGasJar, 300, 420},
    {"cloth strip sticking out of the beaker", 1, {{kBeaker, 100, 300, 400, 50, 60}},
     {kClothStrip, 0, 300, 380, 10, 30}, -1, kSupportNone, 300, 380},
    {"cloth strip in an inverted jar", 1, {{kGasJar, 0, 300, 400, 50, 60, kInverted}},
     {kClothStrip, 0, 300, 400, 10, 30}, -1, kSupportNone, 300, 400},
};

// Each row gets a fresh lab with its holders in the listed order and the placed object last, so
// the first-wins rows depend on this order.
TEST_F(SupportSolverTest, RemainingSeatsSnapAsTabled) {
  for (const SeatCase& c : kRemainingSeats) {
    SCOPED_TRACE(c.what);
    lab = std::make_unique<Lab>();
    lab->zoom = c.zoom;
    std::vector<int> holders;
    for (const Piece& p : c.holders) {
      // Every stand gets clamp 140 and ring 72, so all stand rows share clampY 310 and ringY 378
      // at zoom 1.
      const int i = p.kind == kIronStand ? add_stand(p.size, p.x, p.y, 140, 72, p.ring_state)
                                         : add(p.kind, p.size, p.x, p.y, p.w, p.h, p.state);
      holders.push_back(i);
    }
    const Piece& o = c.placed;
    const int placed = add(o.kind, o.size, o.x, o.y, o.w, o.h, o.state);

    set_rq_support(*lab);

    EXPECT_EQ(rq(placed).support_kind, c.want_support);
    // A row with on = -1 expects an empty support name.
    EXPECT_EQ(rq(placed).support_name, c.on < 0 ? "" : rq(holders[static_cast<std::size_t>(c.on)]).name);
    EXPECT_EQ(rq(placed).x, c.want_x);
    EXPECT_EQ(rq(placed).y, c.want_y);
  }
}

}  // namespace
}  // namespace lab::test
