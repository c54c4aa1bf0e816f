// Atoms on top of each other: what every command is checked against, within
// one molecule and between molecules.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "molecule/build/new_molecules.h"
#include "molecule/model/atom_clash.h"
#include "molecule/model/model.h"

namespace molecule {
namespace {

// Two methanes with their carbons `apart` units apart on the x axis: each
// alone is sound; together they clash while their hydrogens come closer
// than 1.44 angstrom (from about 27 units apart on).
TEST(AtomClash, TwoMoleculesClashOnlyWhileTheirAtomsOverlap) {
  struct Case {
    float apart;
    bool clash;
  };
  for (const Case& c : {Case{0, true}, Case{20, true}, Case{26, true}, Case{28, false}, Case{60, false}}) {
    SCOPED_TRACE(c.apart);
    auto model = std::make_unique<Model>();
    ASSERT_TRUE(add_methane_molecule(*model, 0, 0));
    ASSERT_TRUE(add_methane_molecule(*model, c.apart, 0));
    for (const Molecule& m : model->store.molecules) EXPECT_FALSE(any_clash(m.centres, m.centres_in_use()));
    EXPECT_EQ(any_clash(model->store), c.clash);
  }
}

// Checking one placement after another: bonded atoms and the two ends of
// an angle never count, a moved atom against the others does, and atoms
// not flagged as moved are not checked.
TEST(AtomClash, APlacementCheckSkipsBondsAndAnglesButNotTheOthers) {
  auto model = std::make_unique<Model>();
  ASSERT_TRUE(add_methane_molecule(*model, 0, 0));
  const Molecule& methane = model->store.molecules[0];
  const std::vector<AtomSite> beside = {{AtomLabel::of("H2AAB"), {0, 40, 0}, kHydrogen}};
  const ClashCheck check(methane.centres, 1, beside);
  ASSERT_EQ(check.sites().size(), 5u);  // the carbon and four hydrogens
  std::vector<Point3f> at;
  for (const AtomSite& s : check.sites()) at.push_back(s.at);
  std::vector<std::uint8_t> all(at.size(), 1), none(at.size(), 0);
  EXPECT_FALSE(check.clashes(at, all));  // 1.07 angstrom bonds, 1.75 between the hydrogens
  for (Point3f& p : at) p = p + Point3f{0, 25, 0};  // the top hydrogen 4.3 units from the one beside
  EXPECT_TRUE(check.clashes(at, all));
  EXPECT_FALSE(check.clashes(at, none));
}

}  // namespace
}  // namespace molecule
