// Geometry after the commands, as a user reaches them with the buttons and
// the menus: every stored bond direction points along its bond (a stale one
// attaches the next group crooked), no command leaves two atoms on top of
// each other, and groups attached afterwards sit at textbook angles.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app_test_support.h"
#include "molecule/app/app_texts.h"
#include "molecule/model/atom_clash.h"
#include "molecule/model/store_check.h"

namespace molecule::testing {
namespace {

using ::testing::IsEmpty;

void pick(Harness& h, const std::string& name) {
  h.pick_next(name);
  h.click(400, 300);
}

const Molecule& molecule0(Harness& h) { return h.model().store.molecules[0]; }

std::string hydrogen_of(Harness& h, int centre) {
  for (const BondSlot& s : molecule0(h).centres[static_cast<std::size_t>(centre)].slots)
    if (s.label[0] == 'H') return s.label.str();
  return {};
}

std::string bond_between(Harness& h, int a, int b) {
  const Molecule& m = molecule0(h);
  for (const BondSlot& s : m.centres[static_cast<std::size_t>(a)].slots)
    if (s.label == m.centres[static_cast<std::size_t>(b)].label) return s.bond_label.str();
  return {};
}

float degrees(Point3f a, Point3f b) {
  const float c = dot(a, b) / (length(a) * length(b));
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 180.0f / 3.14159265f;
}

void expect_directions_follow_bonds(Harness& h) {
  const MoleculeStore& store = h.model().store;
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    const Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c) {
      const Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
      if (centre.index != c) continue;
      for (const BondSlot& s : centre.slots) {
        if (s.empty()) continue;
        EXPECT_LT(degrees(s.direction(), s.position() - centre.position()), 0.5f)
            << centre.label.str() << " to " << s.label.str();
      }
    }
  }
}

void expect_no_clash(Harness& h) {
  const MoleculeStore& store = h.model().store;
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    const Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    EXPECT_FALSE(any_clash(molecule.centres, molecule.centres_in_use())) << "molecule " << m;
  }
}

// Every pair of bonds of a saturated carbon at 109.47 degrees, within 2.
void expect_tetrahedral(Harness& h, int c) {
  const Centre& centre = molecule0(h).centres[static_cast<std::size_t>(c)];
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      EXPECT_NEAR(degrees(centre.slots[i].position() - centre.position(), centre.slots[j].position() - centre.position()),
                  109.47f, 2.0f)
          << centre.label.str() << " slots " << i << " " << j;
}

// The first of centres 0 to 2 bonded to `carbons` other carbons; -1 for none.
int carbon_with(Harness& h, int carbons) {
  const Molecule& m = molecule0(h);
  for (int c = 0; c < 3; ++c) {
    int n = 0;
    for (const BondSlot& s : m.centres[static_cast<std::size_t>(c)].slots) n += s.atomic_number == kCarbon ? 1 : 0;
    if (n == carbons) return c;
  }
  return -1;
}

// The bond from a carbon to its oxygen.
std::string oxygen_bond(Harness& h) {
  const Molecule& m = molecule0(h);
  for (int c = 0; c < 3; ++c)
    for (const BondSlot& s : m.centres[static_cast<std::size_t>(c)].slots)
      if (s.atomic_number == kOxygen) return s.bond_label.str();
  return {};
}

// Methane, methyl on it, methyl on the new carbon: propane C0-C1-C2.
void propane(Harness& h) {
  h.place_methane(400, 300);
  h.c().click_button("SpeedButton1");
  pick(h, "H1AAB");
  h.c().click_button("SpeedButton3");
  pick(h, hydrogen_of(h, 1));
  h.c().click_button("SpeedButton3");
  ASSERT_EQ(molecule0(h).centre_count, 3);
}

// 2-propanol: propane with a hydroxyl on its middle carbon (centre 3 the O).
void propan_2_ol(Harness& h) {
  propane(h);
  const int middle = carbon_with(h, 2);
  ASSERT_GE(middle, 0);
  pick(h, hydrogen_of(h, middle));
  h.c().click_button("SpeedButton7");
  ASSERT_EQ(molecule0(h).centre_count, 4);
}

// The commands that move atoms, each as the user reaches it: afterwards
// every direction follows its bond and nothing overlaps.
TEST(CommandGeometry, EveryCommandLeavesDirectionsAlongTheBondsAndNoAtomOnAnother) {
  struct Row {
    const char* name;
    std::function<void(Harness&)> run;
  };
  auto picked_then = [](std::function<std::string(Harness&)> bond, const char* item) {
    return [bond, item](Harness& h) {
      pick(h, bond(h));
      h.c().choose_item(item);
    };
  };
  const Row rows[] = {
      {"羟基脱氢 of 2-propanol", [&](Harness& h) {
         propan_2_ol(h);
         pick(h, oxygen_bond(h));
         h.c().choose_item("N67");
       }},
      {"H-OH off 2-propanol", [&](Harness& h) {
         propan_2_ol(h);
         picked_then([](Harness& x) { return bond_between(x, 0, 1); }, "N82")(h);
       }},
      {"H-H off propane", [&](Harness& h) {
         propane(h);
         picked_then([](Harness& x) { return bond_between(x, 0, 1); }, "HH3")(h);
       }},
      {"H-Br on propene", [&](Harness& h) {
         propane(h);
         picked_then([](Harness& x) { return bond_between(x, 0, 1); }, "HH3")(h);
         picked_then([](Harness& x) { return bond_between(x, 0, 1); }, "HBr1")(h);
       }},
      {"bond broken", [&](Harness& h) {
         propane(h);
         picked_then([](Harness& x) { return bond_between(x, 0, 1); }, "N32")(h);
       }},
      {"middle carbon deleted", [&](Harness& h) {
         propane(h);
         pick(h, molecule0(h).centres[static_cast<std::size_t>(carbon_with(h, 2))].label.str());
         h.c().click_button("SpeedButton20");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Harness h;
    row.run(h);
    EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
    expect_directions_follow_bonds(h);
    expect_no_clash(h);
  }
}

// 2-propanol to acetone, then a methyl on an H of a methyl carbon: the new
// carbon and the one it hangs on are tetrahedral (stale directions after
// 羟基脱氢 gave 85.9, 114.9 and 124.3 degrees).
TEST(CommandGeometry, AGroupOnAcetoneFromAnAlcoholSitsAtTetrahedralAngles) {
  Harness h;
  propan_2_ol(h);
  const int end = carbon_with(h, 1);
  pick(h, oxygen_bond(h));
  h.c().choose_item("N67");
  ASSERT_EQ(molecule0(h).centres[3].index, -1);  // the O centre went into a C=O
  pick(h, hydrogen_of(h, end));
  h.c().click_button("SpeedButton3");
  ASSERT_EQ(molecule0(h).centre_count, 5);
  expect_tetrahedral(h, end);
  expect_tetrahedral(h, 4);
  expect_directions_follow_bonds(h);
}

// A phenyl on each of two neighbouring hydrogens of benzene: the second is
// turned about its bond until no atom sits on another, or refused with the
// invalid-connection message; never two rings through each other.
TEST(CommandGeometry, APhenylNextToAPhenylIsTurnedToFitOrRefused) {
  Harness h;
  h.place_benzene(400, 300);
  h.c().click_button("SpeedButton1");
  pick(h, hydrogen_of(h, 0));
  h.c().click_button("SpeedButton6");
  ASSERT_EQ(molecule0(h).centre_count, 12);
  // The ring neighbour of centre 0 that still holds a hydrogen.
  int next = -1;
  for (const BondSlot& s : molecule0(h).centres[0].slots)
    for (int c = 1; c < 6; ++c)
      if (s.label == molecule0(h).centres[c].label && !hydrogen_of(h, c).empty() && next < 0) next = c;
  ASSERT_GT(next, 0);
  pick(h, hydrogen_of(h, next));
  h.c().click_button("SpeedButton6");
  const bool attached = molecule0(h).centre_count == 18;
  if (!attached) {
    ASSERT_FALSE(h.seams.messages.shown.empty());
    EXPECT_EQ(h.seams.messages.last().text, "这是一个无效的连接");
  }
  EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
  expect_no_clash(h);
  expect_directions_follow_bonds(h);
}

// Deleting the middle carbon of propane leaves two methanes whose new
// hydrogens are apart (they were 0.75 angstrom apart).
TEST(CommandGeometry, DeletingAMiddleCarbonPutsTheNewHydrogensApart) {
  Harness h;
  propane(h);
  const Molecule& m = molecule0(h);
  const int middle = carbon_with(h, 2);
  ASSERT_GE(middle, 0);
  pick(h, m.centres[static_cast<std::size_t>(middle)].label.str());
  h.c().click_button("SpeedButton20");
  ASSERT_EQ(m.centres[middle].index, -1);
  std::vector<Point3f> hydrogens;
  for (int c = 0; c < 3; ++c) {
    if (c == middle) continue;
    expect_tetrahedral(h, c);
    for (const BondSlot& s : m.centres[c].slots) hydrogens.push_back(s.position());
  }
  for (std::size_t i = 0; i < hydrogens.size(); ++i)
    for (std::size_t j = i + 1; j < hydrogens.size(); ++j)
      EXPECT_GT(length(hydrogens[i] - hydrogens[j]), 14.4f) << i << " " << j;
}

// The drag button down and the carbon of molecule `digit` picked at (x, y).
void start_drag(Harness& h, const std::string& carbon, int x, int y) {
  h.c().click_button("SpeedButton1");
  h.c().application_idle();  // select mode enables the drag button
  h.c().click_button("SpeedButton14");
  h.pick_next(carbon);
  h.c().FormMouseDown(MouseButton::left, x, y);
  ASSERT_EQ(h.c().state().molecule_drag, 1);
}

// Every command that puts atoms somewhere, driven as a user drives it into
// a place where atoms already are: it is refused or stops short, the status
// bar says why, and afterwards no atom of the store sits on another.
TEST(CommandGeometry, NoCommandPutsAnAtomOnAnotherAndTheStatusBarSaysWhy) {
  struct Row {
    const char* name;
    std::function<void(Harness&)> run;
  };
  const Row rows[] = {
      {"a methane clicked onto a methane", [](Harness& h) {
         h.place_methane(400, 300);
         h.place_methane(450, 300);
         EXPECT_EQ(h.model().store.molecule_count, 1);
         EXPECT_EQ(h.c().status_text(), kNewMoleculeCrowded);
         EXPECT_EQ(h.c().state().methane_placement, 1);  // still armed: a click beside it places it
         h.click(100, 300);
         EXPECT_EQ(h.model().store.molecule_count, 2);
         EXPECT_EQ(h.c().status_text(), "");
       }},
      {"a benzene clicked within reach of a methane", [](Harness& h) {
         h.place_methane(400, 300);
         h.place_benzene(650, 300);
         EXPECT_EQ(h.model().store.molecule_count, 1);
         EXPECT_EQ(h.c().status_text(), kNewMoleculeCrowded);
         EXPECT_EQ(h.c().state().benzene_placement, 1);
       }},
      {"a molecule dragged into another", [](Harness& h) {
         h.place_methane(100, 300);  // x -30
         h.place_methane(500, 300);  // x 10
         start_drag(h, "C1AAA", 100, 300);
         h.c().FormMouseMove(400, 300);  // on to x 0, 10 units from the other carbon
         EXPECT_EQ(h.c().status_text(), kDragStopped);
         h.c().FormMouseUp(MouseButton::left, 400, 300);
         // It stopped where the hydrogens touch, 27 units from the other (they
         // were 40 apart).
         const float x = h.model().store.molecules[0].centres[0].x;
         EXPECT_GT(x, -19.0f);
         EXPECT_LT(x, -17.0f);
       }},
      {"a substituent turned into a neighbour", [](Harness& h) {
         h.place_methane(400, 300);
         h.c().click_button("SpeedButton1");
         pick(h, "H1AAB");
         h.c().click_button("SpeedButton3");  // ethane upright, its first carbon 7.65 below the centre
         // A methane right of the first carbon's hydrogens, clear of them
         // while they stand staggered; turned 32 degrees one of them would
         // come within 1.44 angstrom of its lowest hydrogen.
         h.place_methane(720, 412);
         ASSERT_EQ(h.model().store.molecule_count, 2);
         h.c().click_button("SpeedButton1");
         h.c().click_button("SpeedButtonTurn");
         pick(h, bond_between(h, 0, 1));
         ASSERT_TRUE(h.c().rotation_controls().bar_visible);
         h.c().ScrollBar1Change(90);
         EXPECT_EQ(h.c().rotation_controls().bar_position, 31);
         EXPECT_EQ(h.c().rotation_controls().angle_text, "31.0°");
         EXPECT_EQ(h.c().status_text(), kTurnStopped);
         h.c().click_button("SpeedButtonTurn");  // released: the turn goes into the store
         EXPECT_TRUE(h.scene().scene.bond_axis_absent());
       }},
      {"a middle carbon deleted beside a neighbour", [](Harness& h) {
         propane(h);
         h.c().FormResize(800, 1000);  // room below the propane: one unit is still ten pixels
         // A methane 3 angstrom below the propane's lower end: clear of it,
         // but not of that end once it moves 1 angstrom away from the
         // deleted carbon.
         h.place_methane(490, 940);
         ASSERT_EQ(h.model().store.molecule_count, 2);
         h.c().click_button("SpeedButton1");
         pick(h, molecule0(h).centres[1].label.str());
         h.c().click_button("SpeedButton20");
         EXPECT_EQ(molecule0(h).centres[1].index, 1);  // still there
         ASSERT_FALSE(h.seams.messages.shown.empty());
         EXPECT_EQ(h.seams.messages.last().text, "不能删除该原子");
         EXPECT_EQ(h.c().status_text(), kDeleteCrowded);
       }},
      {"a phenyl beside a phenyl", [](Harness& h) {
         h.place_benzene(400, 300);
         h.c().click_button("SpeedButton1");
         pick(h, hydrogen_of(h, 0));
         h.c().click_button("SpeedButton6");
         ASSERT_EQ(molecule0(h).centre_count, 12);
         pick(h, hydrogen_of(h, 1));
         h.c().click_button("SpeedButton6");
         EXPECT_EQ(molecule0(h).centre_count, 12);
         ASSERT_FALSE(h.seams.messages.shown.empty());
         EXPECT_EQ(h.seams.messages.last().text, kInvalidConnection);
         EXPECT_EQ(h.c().status_text(), kGroupCrowded);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Harness h;
    row.run(h);
    EXPECT_FALSE(any_clash(h.model().store));
    EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
  }
}

}  // namespace
}  // namespace molecule::testing
