// Why no gas is collected: a heated vessel that makes gas with an open
// mouth and a tube end in it is named, and only then.

#include "lab/model/rongqi_slots.h"
#include "lab/physics/gas_escape_notice.h"

#include <gtest/gtest.h>

#include "bench_fixture.h"

namespace lab::test {
namespace {

class GasEscapeNotice : public BenchFixture {};

TEST_F(GasEscapeNotice, AnOpenHeatedVesselMakingGasWithATubeInItIsNamed) {
  const int tube = add(kTestTube, 97, 200, 300, 130, 24);
  const int t = add_tube(150, 300, 400, 300, 3);
  bind(t, 1, tube);
  struct Case {
    int stopper, heat, state;
    double gas;
    bool tube_in;
    bool named;
  } cases[] = {
      {0, 1, kUpright, 0.001, true, true},
      {1, 1, kUpright, 0.001, true, false},  // stoppered: the gas goes through the tube
      {0, 0, kUpright, 0.001, true, false},  // not heated
      {0, 1, kUpright, 0.0, true, false},    // no gas made
      {0, 1, kUpright, 0.001, false, false}, // no tube to collect with
      {0, 2, kTilted, 0.001, true, true},
  };
  for (const Case& c : cases) {
    rq(tube)[VesselSlots::stopper] = c.stopper;
    rq(tube).heat_kind = c.heat;
    rq(tube).state = c.state;
    rq(tube).gas_made = c.gas;
    dg(t).end1_name = c.tube_in ? rq(tube).name : "";
    const std::string notice = gas_escape_notice(*lab);
    EXPECT_EQ(!notice.empty(), c.named) << c.stopper << c.heat << c.gas << c.tube_in;
    if (c.named) EXPECT_EQ(notice, kGasEscapesBefore + rq(tube).name + kGasEscapesAfter);
  }
}

}  // namespace
}  // namespace lab::test
