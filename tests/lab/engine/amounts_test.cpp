#include "lab/engine/amounts.h"

#include <cmath>
#include <limits>

#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"
#include "platform/number_text.h"

#include "engine_fixture.h"

namespace lab::testing {
namespace {

TEST(SpeedFactor, MapsTheSliderSettings) {
  struct Case {
    int slider;
    double factor;
  } cases[] = {{0, 0.1}, {1, 0.1}, {5, 0.5}, {9, 0.9}, {10, 1}, {11, 2}, {15, 6}, {19, 10}, {20, 10}, {-3, 0.1}, {99, 10}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(speed_factor(c.slider), c.factor) << c.slider;
}

class AmountsTest : public EngineTest {};

TEST_F(AmountsTest, TotalsFollowTheAmountsByState) {
  library(reagent("NaCl(固体)", kSolid, 58.5, 0, 2.0));
  library(reagent("O2(气体)", kGas, 32));
  library(reagent("NaCl(溶解)", kDissolved, 58.5, 0, 0));
  int i = vessel(kBeaker, 100);
  water(i, 40);
  put(i, "NaCl(固体)", 0.2);
  put(i, "O2(气体)", 1);
  int d = put(i, "NaCl(溶解)", 0.1);
  rq(i).yp_volume[static_cast<std::size_t>(d)] = 7;  // dissolved volumes are left alone
  count_rq_totals(lab(), i);
  EXPECT_DOUBLE_EQ(rq(i).liquid_ml, 40);
  EXPECT_DOUBLE_EQ(rq(i).solid_ml, 0.2 * 58.5 / 2.0);
  EXPECT_DOUBLE_EQ(rq(i).gas_mol, 1);
  EXPECT_DOUBLE_EQ(rq(i).gas_ml, 22400);
  EXPECT_DOUBLE_EQ(rq(i)[VesselSlots::free_ml], 60);
  EXPECT_DOUBLE_EQ(rq(i).yp_volume[static_cast<std::size_t>(d)], 7);
  EXPECT_DOUBLE_EQ(rq(i).yp_mass[static_cast<std::size_t>(d)], 0.1 * 58.5);
}

// What the user typed stays what is stored and shown: 3 g whose amount went
// through a document's 15 digits is still 3 g, not 2.99999999999999; a
// change of the amount (a reaction) moves the mass with it.
TEST_F(AmountsTest, ATypedMassSurvivesARoundedAmount) {
  library(reagent("KMnO4(固体)", kSolid, 158.034, 0, 2.7));
  library(reagent("Y(液体)", kLiquid, 18.015, 0, 1.0));
  struct Case {
    const char* name;
    double mass;
    double molar_mass;
  } cases[] = {{"KMnO4(固体)", 3, 158.034}, {"Y(液体)", 100, 18.015}, {"KMnO4(固体)", 0.3, 158.034}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int i = vessel();
    const int k = put(i, c.name, 0);
    const auto kk = static_cast<std::size_t>(k);
    rq(i).yp_mol[kk] = *platform::parse_real(platform::format_real(c.mass / c.molar_mass));
    rq(i).yp_mass[kk] = c.mass;
    count_rq_totals(lab(), i);
    EXPECT_EQ(rq(i).yp_mass[kk], c.mass);
    EXPECT_EQ(platform::format_real(rq(i).yp_mass[kk]), platform::format_real(c.mass));
    rq(i).yp_mol[kk] *= 0.5;
    count_rq_totals(lab(), i);
    // A changed amount gives the mass (both kept to the 15 digits a
    // document stores while the bench is edited).
    EXPECT_NEAR(rq(i).yp_mass[kk], rq(i).yp_mol[kk] * c.molar_mass, 1e-13 * rq(i).yp_mass[kk]);
    lab().remove_rq(i);
  }
  EXPECT_EQ(mass_for_amount(std::numeric_limits<double>::quiet_NaN(), 1, 2), 2);
}

TEST_F(AmountsTest, FreeVolumeNeverNegativeAndZeroDensityGivesNoVolume) {
  library(reagent("Oil(液体)", kLiquid, 100, 0, 0.0));
  int i = vessel(kBeaker, 100);
  water(i, 150);
  put(i, "Oil(液体)", 1);
  EXPECT_DOUBLE_EQ(rq(i).liquid_ml, 150);
  EXPECT_EQ(rq(i)[VesselSlots::free_ml], 0);
}

TEST_F(AmountsTest, NegativeAmountsStopTheRunOnce) {
  library(reagent("X(溶解)", kDissolved, 10, 0, 0));
  struct Case {
    double mol;
    bool stops;
  } cases[] = {{-5e-11, false}, {-2e-10, true}};
  for (auto c : cases) {
    int i = vessel();
    put(i, "X(溶解)", c.mol);
    lab().run_state = kRunning;
    services.messages.shown.clear();
    count_rq_totals(lab(), i);
    count_all_rq_totals(lab());  // the same failure again in the same step
    EXPECT_EQ(lab().run_state, c.stops ? kStopped : kRunning) << c.mol;
    ASSERT_EQ(services.messages.shown.size(), c.stops ? 1u : 0u) << c.mol;
    if (c.stops) EXPECT_EQ(services.messages.shown[0].text, "容器中的药品mol量<0");
    lab().remove_rq(i);
  }
}

// Reals reach pixel counts and grain numbers through one checked conversion:
// NaN gives 0, values beyond int are clamped, the rest truncate toward 0.
TEST(TruncInt, NeverConvertsNanOrOutOfRangeReals) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const struct {
    double value;
    int expected;
  } cases[] = {
      {std::nan(""), 0},  {INFINITY, kMax}, {-INFINITY, kMin}, {1e300, kMax}, {-1e300, kMin},
      {3.7, 3},           {-3.7, -3},       {0.9, 0},          {2199.0, 2199},
  };
  for (const auto& c : cases) EXPECT_EQ(trunc_int(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace lab::testing
