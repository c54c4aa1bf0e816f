// Partner selection from slot roles alone, and the classification that
// feeds it. Slots are numbered 0 to 3.

#include <gtest/gtest.h>

#include "molecule/reactions/elimination/elimination_steps.h"

namespace molecule {
namespace {

using K = EliminationKind;

// One end: the bond's slot and the roles (and halogen codes) of all four
// slots in slot order.
EndRoles end_of(std::array<int, 4> role, std::array<int, 4> halogen = {}) {
  EndRoles e;
  e.role = role;
  e.halogen = halogen;
  return e;
}

constexpr int H = kRoleHydrogen, X = kRoleHalogen, OH = kRoleHydroxyl, C = kRoleHeavy, B = kRoleBond, E = kRoleNone;

TEST(PartnerSelection, SingleBondPairsByHalogenCostAndFirstHydroxylPair) {
  struct Row {
    const char* name;
    SlotRoles roles;
    K kind;
    std::array<int, 2> removed;
    std::array<std::array<int, 2>, 2> kept;
  };
  const Row rows[] = {
      // Costs 2, 2: the later pair of equal cost wins.
      {"H,H,C against Cl,C,C", {end_of({B, H, H, C}), end_of({B, X, C, C}, {0, 2, 0, 0})}, K::hydrogen_halide,
       {2, 1}, {{{1, 3}, {2, 3}}}},
      // Costs 3, 1, 2 in finding order: the last pair not dearer than the first.
      {"H,C,C against Br,F,Cl", {end_of({B, H, C, C}), end_of({B, X, X, X}, {0, 3, 1, 2})}, K::hydrogen_halide,
       {1, 3}, {{{2, 3}, {1, 2}}}},
      // The two chlorines face each other first.
      {"Cl,OH,H against Cl,H,C", {end_of({B, X, OH, H}, {0, 2, 0, 0}), end_of({B, X, H, C}, {0, 2, 0, 0})}, K::water,
       {1, 1}, {{{2, 3}, {2, 3}}}},
      // Bond in slot 3 of the second end: candidates 1, 2, 0 in that order.
      {"second end bond in slot 3", {end_of({B, H, C, C}), end_of({C, C, OH, B})}, K::water, {1, 2}, {{{2, 3}, {1, 0}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto p = pick_partners_for_double(row.roles, row.kind);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->removed, row.removed);
    EXPECT_EQ(p->kept, row.kept);
  }
}

TEST(PartnerSelection, ChoosersAndTheirEmptyAnswer) {
  EXPECT_EQ(choose_hx_pair({H, C, C}, {X, X, C}, {0, 0, 0}, {2, 3, 0}), std::pair(0, 0));  // costs 2, 3
  EXPECT_EQ(choose_hx_pair({H, C, C}, {X, X, C}, {0, 0, 0}, {3, 2, 0}), std::pair(0, 1));  // costs 3, 2
  EXPECT_EQ(choose_hx_pair({H, H, C}, {H, C, C}, {}, {}), std::nullopt);
  EXPECT_EQ(choose_hoh_pair({H, E, C}, {C, C, E}), std::nullopt);
  EXPECT_EQ(pick_partners_for_double({end_of({B, H, H, H}), end_of({B, H, H, H})}, K::hydrogen_halide), std::nullopt);
}

TEST(PartnerSelection, DoubleBondKeepsTheLaterOccupiedSlot) {
  // H-H, bond in slot 2 with H in slots 0 and 3 and slot 1 empty:
  // candidates 1, 0, 3; the last H (3) goes, 0 stays.
  const auto hh = pick_partners_for_triple({end_of({H, E, B, H}), end_of({B, H, H, E})}, K::hydrogen);
  ASSERT_TRUE(hh.has_value());
  EXPECT_EQ(hh->removed, (std::array<int, 2>{3, 2}));
  EXPECT_EQ(hh->kept, (std::array<int, 2>{0, 1}));
  // An end with nothing left to keep is refused rather than guessed.
  EXPECT_EQ(pick_partners_for_triple({end_of({B, H, E, E}), end_of({B, H, H, E})}, K::hydrogen), std::nullopt);
  const auto hx = pick_partners_for_triple({end_of({B, H, C, E}), end_of({B, X, H, E}, {0, 1, 0, 0})},
                                           K::hydrogen_halide);
  ASSERT_TRUE(hx.has_value());
  EXPECT_EQ(hx->removed, (std::array<int, 2>{1, 1}));
  EXPECT_EQ(hx->kept, (std::array<int, 2>{2, 2}));
}

TEST(SlotRoles, HalogenCodesByTheSymbolsFirstLetter) {
  const std::pair<const char*, int> rows[] = {
      {"X1AAB--F ", 1}, {"X1AAB--Cl", 2}, {"X1AAB--Br", 3}, {"X1AAB--I ", 4}, {"X1AAB", 0}};
  for (const auto& [label, code] : rows) EXPECT_EQ(halogen_code(AtomLabel::of(label)), code) << label;
}

}  // namespace
}  // namespace molecule
