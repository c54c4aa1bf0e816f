/*
 * Checks heat_rq, which moves each vessel's temperature with its lamp kind, the water it holds and
 * its kind of vessel. Each case builds one vessel, runs ten passes of 0.1 s and compares the
 * temperature after one second: an alcohol lamp adds 5 degrees a second to a wet beaker, a blast
 * lamp 10 to a wet flask and 50 to a dry dish, and each case is capped.
 */
#include "engine_fixture.h"
#include "lab/engine/heating.h"
#include "lab/model/rongqi_slots.h"

namespace lab::testing {
namespace {

class HeatingTest : public EngineTest {};

TEST_F(HeatingTest, LampsWarmAndCoolingStopsAtRoomTemperature) {
  struct Case {
    const char* name;
    int kind;
    int heat_kind;
    double water_ml;
    double start;
    double after_one_second;
  } cases[] = {
      {"wet beaker, alcohol lamp", kBeaker, 1, 50, 20, 25},
      {"wet beaker, capped at boiling", kBeaker, 1, 50, 98, 100},
      {"wet flask, blast lamp", kRoundFlask, 2, 50, 20, 30},
      {"dry dish, blast lamp", kEvaporatingDish, 2, 0, 20, 70},
      {"dry dish, blast lamp, capped", kEvaporatingDish, 2, 0, 990, 1000},
      {"dry tube, alcohol lamp, capped", kTestTube, 1, 0, 590, 600},
      {"cooling", kBeaker, 0, 50, 25, 20},
      {"below room temperature", kBeaker, 0, 50, 10, 20},
      {"gas jar never changes", kGasJar, 1, 50, 20, 20},
      {"bottle never changes", kNarrowBottle, 1, 50, 20, 20},
  };
  lab().step_dt = 0.1;
  for (const Case& c : cases) {
    int i = vessel(c.kind, 500);
    if (c.water_ml > 0) water(i, c.water_ml);
    rq(i).heat_kind = c.heat_kind;
    rq(i).temperature = c.start;
    // Ten passes of step_dt 0.1 make the one second the expected column is given for.
    for (int s = 0; s < 10; ++s) heat_rq(lab());
    EXPECT_NEAR(rq(i).temperature, c.after_one_second, 1e-9) << c.name;
    // heat_rq takes the whole lab, so removing the vessel keeps it out of the next case's passes.
    lab().remove_rq(i);
  }
}

TEST_F(HeatingTest, TheSpeedFactorScalesTheRate) {
  int i = vessel(kBeaker, 500);
  water(i, 50);
  rq(i).heat_kind = 1;
  // With step_dt 1, the alcohol lamp's 5 degrees a second doubled gives the expected 30.
  rq(i)[ReactionSlots::speed] = 11;  // factor 2
  lab().step_dt = 1;
  heat_rq(lab());
  EXPECT_DOUBLE_EQ(rq(i).temperature, 30);
}

}  // namespace
}  // namespace lab::testing
