/*
 * Builds one library structure in three steps: atoms are added with an element and a position,
 * bonds are added by index or found by distance, and finish() turns the collected lists into a
 * molecule::ShowStruct centred on the origin. The three member vectors share atom indices, so
 * elements_[i] and positions_[i] describe atom i and each bond pair refers to those indices.
 * drop_loose_atoms is the one step that renumbers them, and it rebuilds all three vectors
 * together. Elements are kept by address, so the objects passed in must outlive the builder.
 */
#include "structure_builder.h"

#include <algorithm>
#include <map>

#include "molecule/model/library_file.h"

namespace molecule_content {

namespace element {
// Fields are symbol, space-filling radius, ball radius and colour. bond_by_distance tells elements
// apart by address, so each element should be passed as one of these single objects and not as a
// copy.
const Element carbon{"C", 1.70f, 0.30f, {0.45f, 0.45f, 0.45f}};
const Element hydrogen{"H", 1.10f, 0.18f, {0.92f, 0.92f, 0.92f}};
const Element oxygen{"O", 1.52f, 0.30f, {0.95f, 0.15f, 0.15f}};
const Element nitrogen{"N", 1.55f, 0.30f, {0.25f, 0.35f, 1.0f}};
const Element sodium{"Na", 1.02f, 0.45f, {0.65f, 0.40f, 0.95f}};
const Element chlorine{"Cl", 1.81f, 0.60f, {0.25f, 0.90f, 0.25f}};
const Element caesium{"Cs", 1.67f, 0.65f, {0.55f, 0.25f, 0.75f}};
const Element copper{"Cu", 1.28f, 0.45f, {0.85f, 0.50f, 0.20f}};
const Element silicon{"Si", 1.10f, 0.40f, {0.90f, 0.75f, 0.45f}};
}  // namespace element

// The returned index is the atom's place in positions_ and elements_, and it stays valid until
// drop_loose_atoms renumbers the atoms.
int StructureBuilder::add_atom(const Element& e, Vec3 position) {
  elements_.push_back(&e);
  positions_.push_back(position);
  return static_cast<int>(positions_.size()) - 1;
}

// Self-bonds and repeats in either order are ignored, so each unordered pair appears at most once.
// The repeat check scans every bond, so each call costs time linear in the bond count.
void StructureBuilder::add_bond(int a, int b) {
  if (a != b && !bonded(a, b)) bonds_.emplace_back(a, b);
}

bool StructureBuilder::bonded(int a, int b) const {
  return std::any_of(bonds_.begin(), bonds_.end(), [&](const auto& bond) {
    return (bond.first == a && bond.second == b) || (bond.first == b && bond.second == a);
  });
}

// Because add_bond refuses duplicates, this count equals the atom's number of distinct neighbours.
int StructureBuilder::bonds_of(int atom) const {
  return static_cast<int>(std::count_if(bonds_.begin(), bonds_.end(), [&](const auto& bond) {
    return bond.first == atom || bond.second == atom;
  }));
}

// With no element given, every pair qualifies. With only first given, both atoms must be that
// element. With both given, the pair must be one of each, in either order.
void StructureBuilder::bond_by_distance(double length, double tolerance, const Element* first, const Element* second) {
  auto matches = [&](int a, int b) {
    if (first == nullptr) return true;
    const Element* other = second != nullptr ? second : first;
    return (elements_[a] == first && elements_[b] == other) || (elements_[a] == other && elements_[b] == first);
  };
  // Each unordered pair is tested once (b > a), so the cost is quadratic in the atom count. For
  // example, length 1.54 with tolerance 0.1 bonds every pair between 1.44 and 1.64 apart.
  for (int a = 0; a < atom_count(); ++a) {
    for (int b = a + 1; b < atom_count(); ++b) {
      const double d = norm(positions_[a] - positions_[b]);
      if (std::fabs(d - length) <= tolerance && matches(a, b)) add_bond(a, b);
    }
  }
}

// Bond counts are taken from the bond list before anything is removed, so an atom that only loses
// neighbours during this pass is still kept. new_index maps each old index to its new one, or to
// -1 for a dropped atom.
void StructureBuilder::drop_loose_atoms(int least) {
  std::vector<int> new_index(positions_.size(), -1);
  std::vector<const Element*> elements;
  std::vector<Vec3> positions;
  for (int a = 0; a < atom_count(); ++a) {
    if (bonds_of(a) < least) continue;
    new_index[a] = static_cast<int>(positions.size());
    elements.push_back(elements_[a]);
    positions.push_back(positions_[a]);
  }
  std::vector<std::pair<int, int>> bonds;
  // A bond survives only when both of its ends survive, and it is rewritten with the new indices.
  for (auto [a, b] : bonds_)
    if (new_index[a] >= 0 && new_index[b] >= 0) bonds.emplace_back(new_index[a], new_index[b]);
  elements_ = std::move(elements);
  positions_ = std::move(positions);
  bonds_ = std::move(bonds);
}

// Rotates every position about the x axis first and then about the y axis, both through the
// origin. Swapping the order would give a different result.
void StructureBuilder::tilt(double about_x, double about_y) {
  for (Vec3& p : positions_) p = turned(turned(p, {1, 0, 0}, about_x), {0, 1, 0}, about_y);
}

void StructureBuilder::turn(Vec3 axis, double angle) {
  for (Vec3& p : positions_) p = turned(p, axis, angle);
}

// The centre is the plain mean of the positions, not weighted by element.
molecule::ShowStruct StructureBuilder::finish(const std::string& name) {
  Vec3 centre;
  for (const Vec3& p : positions_) centre = centre + p;
  // An empty builder keeps the centre at zero and skips the division by zero.
  if (!positions_.empty()) centre = centre * (1.0 / static_cast<double>(positions_.size()));
  molecule::ShowStruct s;
  s.name = name;
  std::map<std::string, int> numbers;
  std::vector<std::string> labels;
  for (int a = 0; a < atom_count(); ++a) {
    const Element& e = *elements_[a];
    const Vec3 p = positions_[a] - centre;
    molecule::Atom atom;
    // numbers counts atoms per symbol, so labels run C(1), C(2), H(1) in the order the atoms were
    // added.
    atom.label = std::string(e.symbol) + "(" + std::to_string(++numbers[e.symbol]) + ")";
    atom.r1 = e.space_filling_radius;
    atom.r2 = e.ball_radius;
    atom.colour = e.colour;
    atom.x = static_cast<float>(p.x);
    atom.y = static_cast<float>(p.y);
    atom.z = static_cast<float>(p.z);
    labels.push_back(atom.label);
    s.atoms.push_back(atom);
  }
  // Bond labels reuse the atom labels by index, giving for example "C(1)-H(3)". The end points use
  // the same centred positions as the atoms, so each bond meets its atoms.
  for (auto [a, b] : bonds_) {
    molecule::Bond bond;
    bond.label = labels[a] + "-" + labels[b];
    const Vec3 p = positions_[a] - centre, q = positions_[b] - centre;
    bond.x1 = static_cast<float>(p.x);
    bond.y1 = static_cast<float>(p.y);
    bond.z1 = static_cast<float>(p.z);
    bond.x2 = static_cast<float>(q.x);
    bond.y2 = static_cast<float>(q.y);
    bond.z2 = static_cast<float>(q.z);
    bond.radius = molecule::kLibraryBondRadius;
    s.bonds.push_back(bond);
  }
  return s;
}

// Each cell (i, j, k) with every index from -2 to 2 adds the eight basis sites scaled by a. Tried
// sites therefore lie between -2a and 2.75a on each axis whatever the radius, and only those
// within radius of the origin are kept.
std::vector<Vec3> diamond_lattice_sites(double a, double radius) {
  const Vec3 basis[8] = {{0, 0, 0},       {0, 0.5, 0.5},    {0.5, 0, 0.5},    {0.5, 0.5, 0},
                         {0.25, 0.25, 0.25}, {0.25, 0.75, 0.75}, {0.75, 0.25, 0.75}, {0.75, 0.75, 0.25}};
  std::vector<Vec3> sites;
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j)
      for (int k = -2; k <= 2; ++k)
        for (const Vec3& f : basis) {
          const Vec3 p = (Vec3{static_cast<double>(i), static_cast<double>(j), static_cast<double>(k)} + f) * a;
          if (norm(p) <= radius) sites.push_back(p);
        }
  return sites;
}

// Entries are returned in this order.
std::vector<LibraryEntry> library_entries() {
  return {buckminsterfullerene(), diamond(),  graphite(),          carbon_nanotube(), sodium_chloride(),
          caesium_chloride(),     copper(),   dry_ice(),           silica(),          ice(),
          guanine_cytosine_pair(), glucose(), alpha_helix()};
}

}  // namespace molecule_content
