// The engine's frame: new labels, refusals that leave the store untouched,
// bond breaking, and sound molecules after every reaction of every kind.

#include "molecule/reactions/addition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "hand_molecules.h"
#include "molecule/model/molecular_formula.h"
#include "molecule/model/store_check.h"
#include "reaction_test_support.h"

namespace molecule {
namespace {

using ::testing::IsEmpty;
using testing::ReactionBench;

constexpr AdditionKind kAllAdditions[] = {AdditionKind::hydrogen, AdditionKind::hydrogen_chloride,
                                          AdditionKind::hydrogen_bromide, AdditionKind::chlorine,
                                          AdditionKind::bromine, AdditionKind::water};

std::string formula_of(ReactionBench& b) {
  b.rebuild_objects();
  std::vector<std::string> names;
  for (TOGLObject* o : b.objects()) names.emplace_back(o->name_view());
  return molecular_formula(names, {});
}

TEST(AdditionEngine, NewAtomsTakeTheNextTwoSerialsWithTheirBondsAndHalogenForm) {
  struct Case {
    const char* largest;  // written over the label of one hydrogen
    const char* first;
    const char* second;
  };
  const Case cases[] = {{nullptr, "AAG", "AAH"}, {"ABZ", "ACA", "ACB"}, {"AZZ", "BAA", "BAB"}, {"AZY", "AZZ", "BAA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    ReactionBench b;
    testing::hand_ethene(b);
    if (c.largest != nullptr) b.molecule().centres[1].slots[2].label = AtomLabel::of(std::string("H1") + c.largest);
    ASSERT_EQ(b.react("BDAAB1", AdditionKind::hydrogen_chloride), AdditionOutcome::reacted);
    const BondSlot& h = b.molecule().centres[0].slots[3];
    const BondSlot& cl = b.molecule().centres[1].slots[3];
    EXPECT_EQ(h.label, std::string("H1") + c.first);
    EXPECT_EQ(h.bond_label, std::string("BD") + c.first + "1");
    EXPECT_EQ(cl.label, std::string("X1") + c.second + "--Cl");
    EXPECT_EQ(cl.bond_label, std::string("BD") + c.second + "1");
    EXPECT_EQ(cl.atomic_number, kChlorine);
  }
}

// Every refusal leaves the store as it was, byte for byte.
TEST(AdditionEngine, RefusalsLeaveTheStoreUntouched) {
  struct Case {
    const char* name;
    void (*build)(ReactionBench&);
    const char* bond;  // nullptr: the first bond of centre `holder` of order `order` to no H
    AdditionKind kind;
    int holder = 0;
    int order = 1;
  };
  auto ethane = [](ReactionBench& b) {
    b.methane();
    b.attach(GroupKind::methyl, "C1AAA", 0);
  };
  auto ethene = [](ReactionBench& b) { testing::hand_ethene(b); };
  auto ethyne = [](ReactionBench& b) {
    b.methane();
    b.attach(GroupKind::alkynyl, "C1AAA", 0);
  };
  auto aldehyde = [](ReactionBench& b) {
    b.methane();
    b.attach(GroupKind::aldehyde, "C1AAA", 0);
  };
  auto nitro = [](ReactionBench& b) {
    b.methane();
    b.attach(GroupKind::nitro, "C1AAA", 0);
  };
  auto benzene = [](ReactionBench& b) { b.benzene(); };
  auto deleted = [](ReactionBench& b) {
    testing::hand_ethene(b);
    b.molecule().centres[1].index = -1;
  };
  auto three_slots = [](ReactionBench& b) {
    testing::hand_ethene(b);
    b.molecule().centres[1].slots[1].bond_label = BondLabel::of("BDAAB1");
  };
  auto full = [](ReactionBench& b) {
    testing::hand_ethene(b);
    b.molecule().centre_count = kMaxCentres;
    for (int c = 2; c < kMaxCentres; ++c) b.molecule().centres[c].index = -1;
  };
  const Case cases[] = {
      {"C-H bond, addition", ethane, "BDAAB1", AdditionKind::hydrogen},
      {"C-H bond, breaking", ethane, "BDAAB1", AdditionKind::bond_breaking},
      {"addition on a single bond", ethane, nullptr, AdditionKind::bromine},
      {"breaking a double bond", ethene, "BDAAB1", AdditionKind::bond_breaking},
      {"breaking a triple bond", ethyne, nullptr, AdditionKind::bond_breaking, 0, 3},
      {"breaking a C=O bond", aldehyde, nullptr, AdditionKind::bond_breaking, 1, 2},
      {"N=O bond", nitro, nullptr, AdditionKind::hydrogen, 1, 2},
      {"benzene ring bond", benzene, nullptr, AdditionKind::hydrogen, 0, 2},
      {"a library structure's cylinder", ethene, "1", AdditionKind::hydrogen},
      {"a molecule that is not in the store", ethene, "BDAAB2", AdditionKind::hydrogen},
      {"not a bond label", ethene, "C1AAB", AdditionKind::hydrogen},
      {"empty name", ethene, "", AdditionKind::hydrogen},
      {"a deleted centre holds the bond", deleted, "BDAAB1", AdditionKind::hydrogen},
      {"three slots hold the label", three_slots, "BDAAB1", AdditionKind::hydrogen},
      {"no room for the hydroxyl centre", full, "BDAAB1", AdditionKind::water},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReactionBench b;
    c.build(b);
    std::string bond = c.bond != nullptr ? c.bond : "";
    if (c.bond == nullptr) {
      for (const BondSlot& s : b.molecule().centres[c.holder].slots)
        if (bond.empty() && s.bond_order == c.order && s.atomic_number != kHydrogen) bond = s.bond_label.str();
      ASSERT_FALSE(bond.empty());
    }
    if (std::string(c.name).starts_with("C-H")) bond = b.molecule().centres[0].slots[1].bond_label.str();
    auto before = std::make_unique<MoleculeStore>(b.store());
    EXPECT_EQ(b.react(bond, c.kind), AdditionOutcome::refused);
    EXPECT_EQ(std::memcmp(before.get(), &b.store(), sizeof(MoleculeStore)), 0);
  }
}

TEST(AdditionEngine, BreakingEthaneLeavesTwoMethanesWithTheirCapsApart) {
  ReactionBench b;
  b.methane();
  ASSERT_EQ(b.attach(GroupKind::methyl, "C1AAA", 0), AttachOutcome::attached);
  const std::string bond = b.bond_between("C1AAA", "C1AAB");
  const Point3f second_before = b.centre("C1AAB").position();
  b.rebuild_objects();
  b.object(bond)->selected = 1;  // the picked cylinder, as the view leaves it
  ASSERT_EQ(react_addition(b.store(), b.objects(), bond, AdditionKind::bond_breaking), AdditionOutcome::reacted);
  // One bond vector (30.6 apart) would leave the caps 0.92 angstrom apart;
  // half a bond vector more puts them 1.69 angstrom apart.
  EXPECT_NEAR(b.distance("C1AAA", "C1AAB"), 38.25f, 2e-3f);
  testing::expect_near(b.centre("C1AAB").position(), second_before);  // the higher index stays
  const BondSlot& h1 = b.slot_by_bond("C1AAA", "BDAAI1");
  const BondSlot& h2 = b.slot_by_bond("C1AAB", "BDAAJ1");
  EXPECT_EQ(h1.label, "H1AAI");
  EXPECT_EQ(h2.label, "H1AAJ");
  EXPECT_NEAR(length(h1.position() - h2.position()), 16.85f, 2e-3f);
  EXPECT_EQ(b.bond_between("C1AAA", "C1AAB"), "");
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  EXPECT_EQ(formula_of(b), std::string(kFormulaCaption) + "C2H8");
  for (const Centre& c : b.molecule().centres)
    for (const BondSlot& s : c.slots) EXPECT_EQ(s.selected_mark, 0);
}

TEST(AdditionEngine, EthenePlusHydrogenBromideIsBromoethaneWithItsLongerBond) {
  ReactionBench b;
  b.methane();
  ASSERT_EQ(b.attach(GroupKind::alkenyl, "C1AAA", 0), AttachOutcome::attached);
  ASSERT_EQ(b.react(b.bond_between("C1AAA", "C1AAB"), AdditionKind::hydrogen_bromide), AdditionOutcome::reacted);
  EXPECT_NEAR(b.distance("C1AAA", "C1AAB"), 15.5f, 2e-3f);
  EXPECT_EQ(formula_of(b), std::string(kFormulaCaption) + "C2H5Br");
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  // Every atom of both carbons ends tetrahedral about the C-C bond.
  for (const char* label : {"C1AAA", "C1AAB"}) {
    const Centre& c = b.centre(label);
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j)
        EXPECT_NEAR(testing::degrees_between(c.slots[i].direction(), c.slots[j].direction()), 109.47f, 0.2f);
  }
}

// Builder molecules, picked bond and kinds: every reaction keeps the store
// sound, and the bond ends with the order the reaction leaves.
TEST(AdditionEngine, EveryCaseKeepsTheStoreSound) {
  struct Row {
    const char* name;
    std::vector<testing::BuildStep> steps;
    int first, second;  // the centres holding the picked bond; second -1 for a C=O slot of `first`
    int order_after;    // -1: the bond is gone (broken)
    std::vector<AdditionKind> kinds;
    int new_centres;    // for kinds other than H-OH and the halogens on C=O
  };
  const std::vector<AdditionKind> all(std::begin(kAllAdditions), std::end(kAllAdditions));
  const Row rows[] = {
      {"ethene", {{GroupKind::alkenyl, 0, 0}}, 0, 1, 1, all, 0},
      {"propene", {{GroupKind::methyl, 0, 1}, {GroupKind::alkenyl, 1, 3}}, 1, 2, 1, all, 0},
      {"allene, terminal first", {{GroupKind::alkenyl, 0, 2}, {GroupKind::alkenyl, 1}}, 0, 1, 1, all, 0},
      {"allene, central first", {{GroupKind::alkenyl, 0, 2}, {GroupKind::alkenyl, 1}}, 1, 2, 1, all, 0},
      {"ethyne", {{GroupKind::alkynyl, 0, 0}}, 0, 1, 2, all, 0},
      {"propyne", {{GroupKind::alkynyl, 0, 3}, {GroupKind::methyl, 1}}, 0, 1, 2, all, 0},
      {"butyne", {{GroupKind::alkynyl, 0, 3}, {GroupKind::methyl, 1}, {GroupKind::methyl, 0}}, 0, 1, 2, all, 0},
      {"acetaldehyde", {{GroupKind::aldehyde, 0, 0}}, 1, -1, 1, all, 1},
      {"ethane, broken", {{GroupKind::methyl, 0, 0}}, 0, 1, -1, {AdditionKind::bond_breaking}, 0},
      {"ethanol C-O, broken", {{GroupKind::methyl, 0, 0}, {GroupKind::hydroxyl, 1}}, 1, 2, -1,
       {AdditionKind::bond_breaking}, 0},
  };
  for (const Row& row : rows) {
    for (AdditionKind kind : row.kinds) {
      SCOPED_TRACE(std::string(row.name) + " kind " + std::to_string(static_cast<int>(kind)));
      ReactionBench b;
      b.methane();
      for (const testing::BuildStep& s : row.steps) ASSERT_EQ(b.attach(s.kind, s.centre, s.slot), AttachOutcome::attached);
      ASSERT_THAT(check_store_invariants(b.store()), IsEmpty());
      const Centre& first = b.molecule().centres[row.first];
      std::string bond;
      for (const BondSlot& s : first.slots) {
        const bool wanted = row.second < 0 ? s.atomic_number == kOxygen
                                           : s.label == b.molecule().centres[row.second].label;
        if (wanted) bond = s.bond_label.str();
      }
      ASSERT_FALSE(bond.empty());
      const int count = b.molecule().centre_count;
      ASSERT_EQ(b.react(bond, kind), AdditionOutcome::reacted);
      EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
      const int hydroxyls = kind == AdditionKind::water ? 1 : 0;
      EXPECT_EQ(b.molecule().centre_count, count + row.new_centres + hydroxyls);
      if (row.order_after > 0) {
        const BondSlot& s = b.slot_by_bond(first.label.str(), bond);
        EXPECT_EQ(s.bond_order, row.order_after);
      }
      for (const Centre& c : b.molecule().centres)
        for (const BondSlot& s : c.slots) EXPECT_EQ(s.selected_mark, 0);
    }
  }
}

// The atom that is not H lands on the carbon holding fewer hydrogens
// (Markovnikov), whichever order the molecule was built in; a tie keeps it
// on the second centre. Every carbon ends with textbook angles.
TEST(AdditionEngine, HydrogenHalideAndWaterPutTheHydrogenOnTheCarbonHoldingMoreHydrogens) {
  struct Row {
    const char* name;
    std::vector<testing::BuildStep> steps;
    int first, second;  // the carbons holding the multiple bond
    int substituted;    // the carbon that ends holding Cl, Br or O
  };
  const Row rows[] = {
      {"propene as the shipped example builds it", {{GroupKind::methyl, 0}, {GroupKind::alkenyl, 1}}, 1, 2, 1},
      {"propene, double bond first", {{GroupKind::alkenyl, 0}, {GroupKind::methyl, 1}}, 0, 1, 1},
      {"2-methylpropene", {{GroupKind::methyl, 0}, {GroupKind::alkenyl, 1}, {GroupKind::methyl, 1}}, 1, 2, 1},
      {"propyne, triple bond first", {{GroupKind::alkynyl, 0, 3}, {GroupKind::methyl, 1}}, 0, 1, 1},
      {"propyne, methyl first", {{GroupKind::methyl, 0}, {GroupKind::alkynyl, 1}}, 1, 2, 1},
      {"ethene keeps the second centre", {{GroupKind::alkenyl, 0, 0}}, 0, 1, 1},
      {"2-butene keeps the second centre", {{GroupKind::methyl, 0}, {GroupKind::alkenyl, 1}, {GroupKind::methyl, 2}}, 1, 2, 2},
  };
  for (const Row& row : rows) {
    for (AdditionKind kind : {AdditionKind::hydrogen_chloride, AdditionKind::hydrogen_bromide, AdditionKind::water}) {
      SCOPED_TRACE(std::string(row.name) + " kind " + std::to_string(static_cast<int>(kind)));
      ReactionBench b;
      b.methane();
      for (const testing::BuildStep& s : row.steps) ASSERT_EQ(b.attach(s.kind, s.centre, s.slot), AttachOutcome::attached);
      const std::string first = b.molecule().centres[row.first].label.str();
      const std::string second = b.molecule().centres[row.second].label.str();
      const std::string bond = b.bond_between(first, second);
      ASSERT_FALSE(bond.empty());
      ASSERT_EQ(b.react(bond, kind), AdditionOutcome::reacted);
      EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
      const std::int32_t element = kind == AdditionKind::hydrogen_chloride ? kChlorine
                                   : kind == AdditionKind::hydrogen_bromide ? kBromine
                                                                            : kOxygen;
      const std::string substituted = row.substituted == row.first ? first : second;
      const std::string other = row.substituted == row.first ? second : first;
      auto holds = [&](const std::string& label) {
        int n = 0;
        for (const BondSlot& s : b.centre(label).slots) n += s.atomic_number == element ? 1 : 0;
        return n;
      };
      EXPECT_EQ(holds(substituted), 1);
      EXPECT_EQ(holds(other), 0);
      for (const std::string& label : {first, second}) {
        const Centre& c = b.centre(label);
        int used = 0, doubles = 0;
        for (const BondSlot& s : c.slots) {
          used += s.empty() ? 0 : 1;
          doubles += s.bond_order == 2 ? 1 : 0;
        }
        const float expected = used == 4 ? 109.47f : 120.0f;
        ASSERT_TRUE(used == 4 || (used == 3 && doubles == 1)) << label;
        for (int i = 0; i < 4; ++i)
          for (int j = i + 1; j < 4; ++j) {
            if (c.slots[i].empty() || c.slots[j].empty()) continue;
            EXPECT_NEAR(testing::degrees_between(c.slots[i].position() - c.position(),
                                                 c.slots[j].position() - c.position()),
                        expected, 2.0f)
                << label << " slots " << i << " " << j;
          }
      }
    }
  }
}

}  // namespace
}  // namespace molecule
