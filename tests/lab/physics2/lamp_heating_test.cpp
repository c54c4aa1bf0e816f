/*
 * Checks how set_rq_heat marks objects heated by a lamp and reshapes its flame, and how
 * check_flame_contact then lets a platinum wire, tube ends and a combustion spoon react to flames.
 * Each test places objects at pixel positions worked out from the lamp's reference line, runs the
 * heat pass and then, where needed, the contact pass, and reads the results from object slots.
 * Looping tests clear lab->allrq so each case starts on an empty bench.
 */
#include "lab/physics/lamp_heating.h"

#include <gtest/gtest.h>

#include "lab/model/rongqi_slots.h"
#include "physics_fixture.h"

namespace lab::test {
namespace {

class LampHeatingTest : public PhysicsFixture {
 protected:
  // A lit alcohol lamp at (300, 400): its reference line lies at y 388.
  int alcohol_lamp(int x = 300, int y = 400) {
    const int l = add(kAlcoholLamp, 0, x, y, 40, 60);
    // Uncapping lights the lamp; with the cap on, nothing is heated, as the capped test shows.
    rq(l)[LampSlots::capped] = 0;
    return l;
  }
  // Form 0 with height 15 is the flame flattened under a vessel; form 1 with height 36 is the free
  // flame.
  int form(int lamp) { return rq(lamp)[LampSlots::flame_form]; }
  int height(int lamp) { return rq(lamp)[LampSlots::flame_height]; }
};

TEST_F(LampHeatingTest, ObjectsAboveALitLampAreHeatedAndShapeTheFlame) {
  struct Case {
    const char* what;
    int kind, size;
    int above;  // bottom's height above the lamp's reference line
    int heat, form, height;
  };
  const Case cases[] = {
      {"beaker 10 px above", kBeaker, 100, 10, 1, 0, 15},
      {"beaker 30 px above: too high", kBeaker, 100, 30, 0, 1, 36},
      {"beaker 6 px above: too low", kBeaker, 100, 6, 0, 1, 36},
      {"round flask: heated, flame stays free", kRoundFlask, 100, 10, 1, 1, 36},
      {"upright test tube: free flame", kTestTube, 0, 10, 1, 1, 36},
      {"evaporating dish counts 6 px up", kEvaporatingDish, 0, 4, 1, 0, 15},
      {"a bottle is never heated", kWideBottle, 100, 10, 0, 1, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    const int l = alcohol_lamp();
    // The picture is 60 px tall, so the bottom sits at y + 30; for 10 px above, y = 388 - 10 - 30
    // = 348 and the bottom is 378.
    const int o = add(c.kind, c.size, 300, 388 - c.above - 30, 50, 60);
    set_rq_heat(*lab);
    EXPECT_EQ(rq(o).heat_kind, c.heat);
    EXPECT_EQ(form(l), c.form);
    EXPECT_EQ(height(l), c.height);
  }
}

TEST_F(LampHeatingTest, BlastLampHeatsHardGlassButNoBeaker) {
  const int l = add(kBlastLamp, 0, 300, 400, 40, 60);  // reference line at 355
  rq(l)[LampSlots::capped] = 0;
  // The tube is 20 px tall, so its bottom is at 326 + 10 = 336, 19 px over the line; the +1 is the
  // k = 1 the trailing comment counts in.
  const int tube = add(kHardGlassTube, 0, 294, 355 - 20 - 10 + 1, 120, 20);  // 20 px above with k = 1
  const int beaker = add(kBeaker, 100, 500, 325, 50, 60);
  set_rq_heat(*lab);
  EXPECT_EQ(rq(tube).heat_kind, 2);
  EXPECT_EQ(rq(beaker).heat_kind, 0);
  EXPECT_EQ(form(l), 0);
  // With D = 20 the worked value is 2 * 20 - 2 = 38.
  EXPECT_EQ(height(l), 2 * 20 - 2);  // e = 2D, new height e - 2
}

TEST_F(LampHeatingTest, CappedLampHeatsNothingAndKeepsItsFlame) {
  const int l = alcohol_lamp();
  rq(l)[LampSlots::capped] = 1;
  rq(l)[LampSlots::flame_form] = 0;
  rq(l)[LampSlots::flame_height] = 15;
  const int o = add(kBeaker, 100, 300, 348, 50, 60);
  // The stale heat of 2 must be cleared, showing the pass resets objects a capped lamp does not
  // reach.
  rq(o).heat_kind = 2;
  set_rq_heat(*lab);
  EXPECT_EQ(rq(o).heat_kind, 0);
  EXPECT_EQ(form(l), 0);
  EXPECT_EQ(height(l), 15);
}

TEST_F(LampHeatingTest, VesselOnTheGauzeOfAHeatedStandIsHeated) {
  // Stand 120 x 300 at (300, 250): foot at 400, ring 72 px above it (y 328).
  const int stand = add(kIronStand, 0, 300, 250, 120, 300);
  rq(stand)[StandSlots::ring] = 2;
  rq(stand)[StandSlots::ring_height] = 72;
  // A lamp centred at y 360 has its reference line at 348, 20 px under the ring at 328.
  const int l = alcohol_lamp(310, 360);  // reference line 348, 20 px under the ring
  const int b = add(kBeaker, 100, 250, 298, 50, 60);
  // Seated on the ring, the beaker takes its heat through the stand rather than straight from the
  // flame.
  seat(b, kSupportStandRing, stand);
  set_rq_heat(*lab);
  EXPECT_EQ(rq(stand).heat_kind, 1);
  EXPECT_EQ(rq(b).heat_kind, 1);
  EXPECT_EQ(form(l), 0);
  // 2 * 20 - 22 - 3 = 15, the flattened height.
  EXPECT_EQ(height(l), 2 * 20 - 22 - 3);

  rq(stand)[StandSlots::ring] = 1;  // a ring without gauze passes no heat
  set_rq_heat(*lab);
  EXPECT_EQ(rq(stand).heat_kind, 0);
  EXPECT_EQ(rq(b).heat_kind, 0);
}

TEST_F(LampHeatingTest, PlatinumWireGlowsOnlyInAFreeFlameWithAColour) {
  struct Case {
    const char* what;
    int colour;
    bool lit, flattened;
    int glows;
  };
  const Case cases[] = {
      {"coloured wire in a free flame", 0x00FFFF, true, false, 1},
      {"wire without a flame colour", 0, true, false, 0},
      {"capped lamp", 0x00FFFF, false, false, 0},
      {"flame flattened by a beaker", 0x00FFFF, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    const int l = alcohol_lamp();
    rq(l)[LampSlots::capped] = c.lit ? 0 : 1;
    // Form is preset to free; set_rq_heat recomputes it, so only the beaker case turns it flat.
    rq(l)[LampSlots::flame_form] = 1;
    if (c.flattened) add(kBeaker, 100, 300, 348, 50, 60);
    const int w = add(kPlatinumWire, 0, 322, 330, 60, 10);
    rq(w)[PlatinumWireSlots::tip.x] = -22;
    rq(w)[PlatinumWireSlots::tip.y] = 43;  // tip (300, 373), in the flame
    rq(w).burn_effect = c.colour;
    set_rq_heat(*lab);
    // Runs after the heat pass so the wire sees the flame form that pass left.
    check_flame_contact(*lab);
    EXPECT_EQ(rq(w)[PlatinumWireSlots::in_flame], c.glows);
  }
}

TEST_F(LampHeatingTest, MatchMarksOneFreeTubeEndAndSpoonCatchesFire) {
  add(kMatch, 0, 200, 200, 40, 20);  // box x 180..190, y 185..215
  // Both ends lie in the match box, and end 1 is marked.
  const int both = lab->create_dg(185, 200, 186, 201, 5);
  // End 1 is joined to a beaker, so only the free end 2 is marked.
  const int bound = lab->create_dg(185, 200, 187, 205, 5);
  dg(bound).end1_kind = kBeaker;
  dg(bound).end1_name = "容器9";
  const int away = lab->create_dg(100, 100, 120, 100, 5);
  check_flame_contact(*lab);
  EXPECT_EQ(dg(both)[TubeSlots::flame_end], 1);
  EXPECT_EQ(dg(bound)[TubeSlots::flame_end], 2);
  EXPECT_EQ(dg(away)[TubeSlots::flame_end], 0);

  const int spoon = add(kCombustionSpoon, 0, 300, 300, 20, 40);  // bottom 320, bowl line 310
  // Lamp centre y 345 puts its reference line at 333, under the spoon's bowl line at 310.
  const int l = alcohol_lamp(298, 345);
  rq(l)[LampSlots::capped] = 1;
  check_flame_contact(*lab);
  EXPECT_EQ(rq(spoon)[SpoonSlots::ignited], 0);
  rq(l)[LampSlots::capped] = 0;
  check_flame_contact(*lab);
  EXPECT_EQ(rq(spoon)[SpoonSlots::ignited], 1);
}

}  // namespace
}  // namespace lab::test
