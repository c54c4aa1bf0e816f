// The example models, built with the building buttons' own builders:
// sound stores, the right formulas, the builders' bond lengths and
// angles, and files the program reads back unchanged.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "molecule/model/model_file.h"
#include "molecule/model/store_check.h"
#include "example_molecules.h"
#include "geometry.h"

namespace molecule_content {
namespace {

using molecule::Centre;

// Every centre, and every atom held only in a slot (hydrogens, the =O of
// a carbonyl group).
std::string formula_of(const molecule::Molecule& m) {
  // Elements are counted by the first character of their label, and only C, H and O are written
  // out, in that order.
  std::map<char, int> counts;
  // A slot whose label names a live centre is that bonded centre, which the outer loop already
  // counts, so it is not counted twice.
  auto is_centre = [&](const molecule::AtomLabel& label) {
    for (int c = 0; c < m.centre_count; ++c)
      if (m.centres[static_cast<std::size_t>(c)].index != -1 && m.centres[static_cast<std::size_t>(c)].label == label)
        return true;
    return false;
  };
  for (int c = 0; c < m.centre_count; ++c) {
    const Centre& centre = m.centres[static_cast<std::size_t>(c)];
    // A centre with index -1 is unused and is skipped.
    if (centre.index == -1) continue;
    ++counts[centre.label[0]];
    for (const auto& s : centre.slots)
      if (!s.empty() && !is_centre(s.label)) ++counts[s.label[0]];
  }
  std::string text;
  for (char e : {'C', 'H', 'O'}) {
    if (counts[e] == 0) continue;
    text += e;
    // A count of 1 is written without a digit, as in "CH4O".
    if (counts[e] > 1) text += std::to_string(counts[e]);
  }
  return text;
}

Vec3 vec(molecule::Point3f p) { return {p.x, p.y, p.z}; }

TEST(ExampleMolecules, AlkanesAlkenesAlcoholsAldehydesAcidsAndBenzeneDerivatives) {
  const std::map<std::string, std::string> formulas = {
      {"甲烷", "CH4"},    {"乙烷", "C2H6"},   {"丙烷", "C3H8"},   {"正丁烷", "C4H10"}, {"乙烯", "C2H4"},
      {"丙烯", "C3H6"},   {"甲醇", "CH4O"},   {"乙醇", "C2H6O"},  {"甲醛", "CH2O"},    {"乙醛", "C2H4O"},
      {"甲酸", "CH2O2"},  {"乙酸", "C2H4O2"}, {"苯", "C6H6"},     {"甲苯", "C7H8"},    {"苯酚", "C6H6O"},
      {"苯甲醛", "C7H6O"}, {"苯甲酸", "C7H6O2"}};
  const auto examples = example_entries();
  ASSERT_GE(examples.size(), 10u);
  EXPECT_EQ(examples.size(), formulas.size());
  for (const ExampleEntry& e : examples) {
    EXPECT_TRUE(molecule::check_store_invariants(e.model->store).empty()) << e.file_name;
    ASSERT_EQ(e.model->store.molecule_count, 1) << e.file_name;
    EXPECT_EQ(formula_of(e.model->store.molecules[0]), formulas.at(e.file_name)) << e.file_name;
  }
}

TEST(ExampleMolecules, BondLengthsAndTetrahedralAngles) {
  for (const ExampleEntry& e : example_entries()) {
    const molecule::Molecule& m = e.model->store.molecules[0];
    for (int c = 0; c < m.centre_count; ++c) {
      const Centre& centre = m.centres[static_cast<std::size_t>(c)];
      std::vector<Vec3> bonds;
      // Only carbon can count as saturated. An empty slot or a bond that is not single clears the
      // flag.
      bool saturated = centre.label[0] == 'C';
      for (const auto& s : centre.slots) {
        if (s.empty()) {
          saturated = false;
          continue;
        }
        const Vec3 d = vec(s.position()) - vec(centre.position());
        bonds.push_back(d);
        const double length = norm(d);
        // The builders' hydrogens: 9.42 on an oxygen, 11.09 on an aldehyde carbon, else 10.7.
        const bool aldehyde_carbon = centre.label[0] == 'C' && !centre.slots[2].empty() &&
                                     centre.slots[2].atomic_number == molecule::kOxygen &&
                                     centre.slots[2].bond_order == 2;
        if (s.atomic_number == molecule::kHydrogen)
          EXPECT_NEAR(length, centre.label[0] == 'O' ? 9.42 : (aldehyde_carbon && &s == &centre.slots[1] ? 11.09 : 10.7),
                      0.01)
              << e.file_name << " " << centre.label.str();
        else EXPECT_NEAR(length, s.bond_order == 2 ? (s.atomic_number == molecule::kOxygen || centre.label[0] == 'O' ? 12.2 : 13.4) : (s.atomic_number == molecule::kOxygen || centre.label[0] == 'O' ? 14.0 : 14.5), 1.0)
            << e.file_name << " " << centre.label.str();
        if (s.bond_order != 1) saturated = false;
      }
      // Angles are checked only on saturated carbons with four filled slots that are not ring
      // atoms.
      if (!saturated || bonds.size() != 4 || molecule::is_ring_atom(centre.label)) continue;
      for (std::size_t i = 0; i < bonds.size(); ++i)
        for (std::size_t j = i + 1; j < bonds.size(); ++j) {
          // Each pair of the four bonds must meet at the tetrahedral angle, arccos(-1/3), within
          // one degree.
          const double angle = std::acos(dot(unit(bonds[i]), unit(bonds[j]))) * 180 / kPi;
          EXPECT_NEAR(angle, 109.47, 1.0) << e.file_name << " " << centre.label.str();
        }
    }
  }
}

TEST(ExampleMolecules, ButaneIsTheZigZagChain) {
  for (const ExampleEntry& e : example_entries()) {
    if (e.file_name != "正丁烷") continue;
    const molecule::Molecule& m = e.model->store.molecules[0];
    const Vec3 c1 = vec(m.centres[0].position()), c2 = vec(m.centres[1].position());
    const Vec3 c3 = vec(m.centres[2].position()), c4 = vec(m.centres[3].position());
    // Normals of the planes c1-c2-c3 and c2-c3-c4. An angle of 180 degrees between them is the
    // anti form.
    const Vec3 n1 = cross(c2 - c1, c3 - c2), n2 = cross(c3 - c2, c4 - c3);
    EXPECT_NEAR(std::acos(dot(unit(n1), unit(n2))) * 180 / kPi, 180, 1);  // anti
    // In the anti zig-zag the end carbons are about 39 builder units apart.
    EXPECT_NEAR(norm(c4 - c1), 39, 1.5);
  }
}

TEST(ExampleMolecules, TheProgramReadsEveryExampleBackAsWritten) {
  for (const ExampleEntry& e : example_entries()) {
    const platform::LineList lines = molecule::model_file_lines(*e.model);
    molecule::Model current;
    // The lines are read into a fresh Model and written again, and the second write must equal the
    // first.
    platform::Result<molecule::ModelFileRead> read = molecule::read_model_lines(lines, current);
    ASSERT_TRUE(read) << e.file_name << ": " << read.error();
    EXPECT_FALSE(read->wrong_version);
    EXPECT_EQ(molecule::model_file_lines(*read->model), lines) << e.file_name;
  }
}

}  // namespace
}  // namespace molecule_content
