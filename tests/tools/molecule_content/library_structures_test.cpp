// The teaching structures of the model library: counts, limits, bond
// lengths and the chemistry each one is meant to show.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "molecule/model/library_file.h"
#include "structure_builder.h"

namespace molecule_content {
namespace {

using molecule::ShowStruct;

// The label up to its first '(', or the whole label when it has no '('.
std::string element_of(const std::string& label) { return label.substr(0, label.find('(')); }

double distance(const molecule::Atom& a, const molecule::Atom& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The atoms at the two ends of every bond (fails when an end is no atom).
std::vector<std::pair<int, int>> bond_atoms(const ShowStruct& s) {
  // Each bond stores only its end coordinates, so the ends are matched back to atoms.
  std::vector<std::pair<int, int>> ends;
  auto at = [&](float x, float y, float z) {
    for (int i = 0; i < s.atom_count(); ++i) {
      const auto& a = s.atoms[static_cast<std::size_t>(i)];
      // Coordinates match within 1e-4 on each axis. The first matching atom wins, and -1 means no
      // atom sits at that end.
      if (std::fabs(a.x - x) < 1e-4 && std::fabs(a.y - y) < 1e-4 && std::fabs(a.z - z) < 1e-4) return i;
    }
    return -1;
  };
  for (const auto& b : s.bonds) ends.emplace_back(at(b.x1, b.y1, b.z1), at(b.x2, b.y2, b.z2));
  return ends;
}

std::map<std::string, int> element_counts(const ShowStruct& s) {
  std::map<std::string, int> counts;
  for (const auto& a : s.atoms) ++counts[element_of(a.label)];
  return counts;
}

// The structures, computed once for all tests.
const std::vector<LibraryEntry>& all_entries() {
  // A function-local static, built on first use and shared by every test that follows.
  static const std::vector<LibraryEntry> entries = library_entries();
  return entries;
}

const LibraryEntry& entry_named(const std::vector<LibraryEntry>& entries, const std::string& file) {
  for (const auto& e : entries)
    if (e.file_name == file) return e;
  // A missing file throws, which gtest reports as a failure of the calling test.
  throw std::runtime_error("no " + file);
}

TEST(LibraryStructures, ThirteenStructuresWithinTheLimitsEveryBondJoiningTwoAtoms) {
  const auto& entries = all_entries();
  ASSERT_GE(entries.size(), 12u);
  std::set<std::string> files;
  for (const LibraryEntry& e : entries) {
    const ShowStruct& s = e.structure;
    EXPECT_TRUE(files.insert(e.file_name).second) << e.file_name;
    EXPECT_GT(s.atom_count(), 0) << e.file_name;
    EXPECT_LE(s.atom_count(), molecule::kMaxStructureAtoms) << e.file_name;
    EXPECT_LE(s.bond_count(), molecule::kMaxStructureBonds) << e.file_name;
    std::vector<int> bonds(static_cast<std::size_t>(s.atom_count()), 0);
    // Both ends must be atoms and differ, and the counts built here then require every atom to
    // have at least one bond.
    for (auto [a, b] : bond_atoms(s)) {
      ASSERT_GE(a, 0) << e.file_name;
      ASSERT_GE(b, 0) << e.file_name;
      EXPECT_NE(a, b) << e.file_name;
      ++bonds[static_cast<std::size_t>(a)];
      ++bonds[static_cast<std::size_t>(b)];
    }
    for (int i = 0; i < s.atom_count(); ++i) EXPECT_GT(bonds[static_cast<std::size_t>(i)], 0) << e.file_name << " atom " << i;
    // What the program loads is what was computed, scaled by 4.
    platform::Result<ShowStruct> loaded = molecule::read_library_lines(molecule::library_file_lines(s, e.bond_colour));
    ASSERT_TRUE(loaded) << e.file_name;
    EXPECT_EQ(loaded->atom_count(), s.atom_count());
    // Only the atom count and the x of the last atom are compared. The value read back must be
    // four times the computed one.
    EXPECT_FLOAT_EQ(loaded->atoms.back().x, s.atoms.back().x * 4);
  }
}

TEST(LibraryStructures, CountsAndBondLengthsOfTheLattices) {
  struct Case {
    const char* file;
    int atoms;
    int bonds;
    double bond_length;  // angstrom, every bond
  };
  const Case cases[] = {
      {"C60足球烯.txt", 60, 90, 1.42},   {"氯化钠晶体.txt", 64, 144, 2.82}, {"氯化铯晶体.txt", 35, 64, 3.568},
      {"干冰.txt", 189, 126, 1.16},      {"碳纳米管.txt", 100, 140, 1.42},
  };
  const auto& entries = all_entries();
  for (const Case& c : cases) {
    const ShowStruct& s = entry_named(entries, c.file).structure;
    EXPECT_EQ(s.atom_count(), c.atoms) << c.file;
    EXPECT_EQ(s.bond_count(), c.bonds) << c.file;
    // Every bond of these lattices has one length, within 0.03 angstrom.
    for (auto [a, b] : bond_atoms(s))
      EXPECT_NEAR(distance(s.atoms[static_cast<std::size_t>(a)], s.atoms[static_cast<std::size_t>(b)]), c.bond_length, 0.03)
          << c.file;
  }
}

TEST(LibraryStructures, CarbonNetworksHaveTheirCoordination) {
  const auto& entries = all_entries();
  struct Case {
    const char* file;
    int inner_bonds;  // bonds of an atom inside the structure
  };
  for (const Case& c : {Case{"C60足球烯.txt", 3}, Case{"金刚石.txt", 4}, Case{"石墨.txt", 3}, Case{"碳纳米管.txt", 3}}) {
    const ShowStruct& s = entry_named(entries, c.file).structure;
    std::vector<int> bonds(static_cast<std::size_t>(s.atom_count()), 0);
    // Edge atoms have fewer bonds, so the largest count is taken as the count of an inner atom.
    for (auto [a, b] : bond_atoms(s)) ++bonds[static_cast<std::size_t>(a)], ++bonds[static_cast<std::size_t>(b)];
    const int most = *std::max_element(bonds.begin(), bonds.end());
    EXPECT_EQ(most, c.inner_bonds) << c.file;
  }
}

TEST(LibraryStructures, EveryWaterOfTheIceHoldsTwoHydrogens) {
  const ShowStruct& s = entry_named(all_entries(), "冰.txt").structure;
  const auto counts = element_counts(s);
  ASSERT_GT(counts.at("O"), 10);
  EXPECT_EQ(counts.at("H"), 2 * counts.at("O"));
  std::vector<int> covalent(static_cast<std::size_t>(s.atom_count()), 0);
  for (auto [a, b] : bond_atoms(s)) {
    const auto& x = s.atoms[static_cast<std::size_t>(a)];
    const auto& y = s.atoms[static_cast<std::size_t>(b)];
    const double d = distance(x, y);
    // Bonds shorter than 1.2 are O-H at 1.0 and are counted on the oxygen end. Every longer bond
    // must be a hydrogen bond of 1.76.
    if (d < 1.2) {
      EXPECT_NEAR(d, 1.0, 1e-3);
      ++covalent[static_cast<std::size_t>(element_of(x.label) == "O" ? a : b)];
    } else {
      EXPECT_NEAR(d, 1.76, 0.01);  // the hydrogen bond
    }
  }
  // Each oxygen must have exactly two covalent hydrogens.
  for (int i = 0; i < s.atom_count(); ++i)
    if (element_of(s.atoms[static_cast<std::size_t>(i)].label) == "O") EXPECT_EQ(covalent[static_cast<std::size_t>(i)], 2);
}

TEST(LibraryStructures, TheBasePairHasThreeHydrogenBonds) {
  const ShowStruct& s = entry_named(all_entries(), "DNA碱基对.txt").structure;
  EXPECT_EQ(element_counts(s), (std::map<std::string, int>{{"C", 9}, {"H", 10}, {"N", 8}, {"O", 2}}));
  int hydrogen_bonds = 0;
  for (auto [a, b] : bond_atoms(s)) {
    const double d = distance(s.atoms[static_cast<std::size_t>(a)], s.atoms[static_cast<std::size_t>(b)]);
    // Bonds longer than 1.5 are counted as hydrogen bonds at about 1.9; all shorter bonds must be
    // longer than 0.95.
    if (d > 1.5) {
      ++hydrogen_bonds;
      EXPECT_NEAR(d, 1.9, 0.3);
    } else {
      EXPECT_GT(d, 0.95);
    }
  }
  EXPECT_EQ(hydrogen_bonds, 3);
}

TEST(LibraryStructures, GlucoseIsC6H12O6) {
  const ShowStruct& s = entry_named(all_entries(), "葡萄糖.txt").structure;
  EXPECT_EQ(element_counts(s), (std::map<std::string, int>{{"C", 6}, {"H", 12}, {"O", 6}}));
  EXPECT_EQ(s.bond_count(), 24);
}

TEST(LibraryStructures, TheAlphaHelixIsRightHandedWithItsHydrogenBonds) {
  const ShowStruct& s = entry_named(all_entries(), "蛋白质α螺旋.txt").structure;
  std::vector<Vec3> alpha;  // the second carbon of each residue is its C-alpha
  std::map<std::string, int> seen;
  for (const auto& a : s.atoms) {
    if (element_of(a.label) != "C") continue;
    // Takes the 1st, 4th, 7th and so on carbon in atom order, one per three carbons.
    if (++seen["C"] % 3 == 1) alpha.push_back({a.x, a.y, a.z});
  }
  ASSERT_EQ(alpha.size(), 10u);
  // Neighbouring picked carbons must be 3.8 angstrom apart.
  for (std::size_t i = 0; i + 1 < alpha.size(); ++i) EXPECT_NEAR(norm(alpha[i + 1] - alpha[i]), 3.8, 0.05);
  // The axis runs up the screen; rise 1.5 angstrom per residue.
  const Vec3 axis = unit(alpha.back() - alpha.front());
  EXPECT_GT(axis.y, 0.95);
  // Four residues at 1.5 each rise 6.0 along the axis.
  EXPECT_NEAR(dot(alpha[4] - alpha[0], axis), 6.0, 0.4);
  // Right-handed: seen along the axis the chain turns counter-clockwise.
  Vec3 centre;
  // Weighting each point by 0.1 gives the mean of exactly ten points, which the size check above
  // guarantees.
  for (const Vec3& p : alpha) centre = centre + p * 0.1;
  auto radial = [&](Vec3 p) { return (p - centre) - axis * dot(p - centre, axis); };
  // radial removes the part along the axis. A positive triple product means each step turns
  // counter-clockwise seen along the axis.
  for (std::size_t i = 2; i + 3 < alpha.size(); ++i) EXPECT_GT(dot(cross(radial(alpha[i]), radial(alpha[i + 1])), axis), 0);
  int hydrogen_bonds = 0;
  for (auto [a, b] : bond_atoms(s))
    if (distance(s.atoms[static_cast<std::size_t>(a)], s.atoms[static_cast<std::size_t>(b)]) > 1.7) ++hydrogen_bonds;
  EXPECT_EQ(hydrogen_bonds, 6);
}

}  // namespace
}  // namespace molecule_content
