// The forms of carbon: C60, a diamond fragment, graphite layers and a
// carbon nanotube, each computed from its lattice.

#include <array>
#include <numeric>

#include "structure_builder.h"

namespace molecule_content {
namespace {

constexpr molecule::Rgb kCarbonBond{0.75f, 0.75f, 0.80f};
constexpr double kGraphiteBond = 1.42;

// The 60 vertices of the truncated icosahedron with edge 2: the even
// permutations of (0, +-1, +-3p), (+-1, +-(2+p), +-2p), (+-p, +-2, +-(2p+1)).
std::vector<Vec3> truncated_icosahedron() {
  const double p = (1 + std::sqrt(5.0)) / 2;
  const std::array<std::array<double, 3>, 3> bases = {{{0, 1, 3 * p}, {1, 2 + p, 2 * p}, {p, 2, 2 * p + 1}}};
  std::vector<Vec3> points;
  for (const auto& b : bases) {
    for (int signs = 0; signs < 8; ++signs) {
      std::array<double, 3> v = b;
      for (int i = 0; i < 3; ++i)
        if (signs & (1 << i)) v[i] = -v[i];
      if ((signs & 1) && b[0] == 0) continue;  // -0 is +0
      for (int shift = 0; shift < 3; ++shift)  // the even permutations: cyclic shifts
        points.push_back({v[shift % 3], v[(shift + 1) % 3], v[(shift + 2) % 3]});
    }
  }
  return points;
}

}  // namespace

LibraryEntry buckminsterfullerene() {
  StructureBuilder b;
  const double scale = kGraphiteBond / 2;  // edges of 2 become 1.42 angstrom
  for (const Vec3& p : truncated_icosahedron()) b.add_atom(element::carbon, p * scale);
  b.bond_by_distance(kGraphiteBond, 0.05);
  return {"C60足球烯.txt", b.finish("C60（足球烯）"), kCarbonBond};
}

LibraryEntry diamond() {
  constexpr double a = 3.567;
  StructureBuilder b;
  for (const Vec3& p : diamond_lattice_sites(a, 5.2)) b.add_atom(element::carbon, p);
  b.bond_by_distance(a * std::sqrt(3.0) / 4, 0.05);
  b.drop_loose_atoms(2);
  b.tilt(15, 25);
  return {"金刚石.txt", b.finish("金刚石"), kCarbonBond};
}

LibraryEntry graphite() {
  constexpr double layer_gap = 3.35;
  const double a = kGraphiteBond * std::sqrt(3.0);
  const Vec3 a1{a, 0, 0}, a2{a / 2, a * std::sqrt(3.0) / 2, 0};
  StructureBuilder b;
  for (int layer = -1; layer <= 1; ++layer) {
    // A B A stacking: the middle layer is shifted by one bond.
    const Vec3 bond = (a1 + a2) * (1.0 / 3);
    const Vec3 shift = layer == 0 ? bond : Vec3{};
    for (int i = -6; i <= 6; ++i)
      for (int j = -6; j <= 6; ++j)
        for (int s = 0; s < 2; ++s) {
          const Vec3 p = a1 * i + a2 * j + shift + (s == 1 ? bond : Vec3{});
          if (norm(p) > 5.6) continue;
          // Layers lie in the x-z plane, stacked along y.
          b.add_atom(element::carbon, {p.x, layer * layer_gap, p.y});
        }
  }
  b.bond_by_distance(kGraphiteBond, 0.05);
  b.drop_loose_atoms(2);
  b.tilt(20, 0);
  return {"石墨.txt", b.finish("石墨"), kCarbonBond};
}

LibraryEntry carbon_nanotube() {
  // The armchair tube (5, 5): the chiral vector 5 a1 + 5 a2 goes round the
  // tube, the translation a1 - a2 runs along it.
  const double a = kGraphiteBond * std::sqrt(3.0);
  const Vec3 a1{a, 0, 0}, a2{a / 2, a * std::sqrt(3.0) / 2, 0};
  const Vec3 chiral = a1 * 5 + a2 * 5;
  const double circumference = norm(chiral);
  const double radius = circumference / (2 * kPi);
  const Vec3 around = unit(chiral);
  const Vec3 along = unit(a1 - a2);
  constexpr double length = 12.0;
  StructureBuilder b;
  for (int i = -20; i <= 20; ++i)
    for (int j = -20; j <= 20; ++j)
      for (int s = 0; s < 2; ++s) {
        const Vec3 p = a1 * i + a2 * j + (s == 1 ? (a1 + a2) * (1.0 / 3) : Vec3{});
        const double u = dot(p, around), v = dot(p, along);
        if (u < -1e-6 || u >= circumference - 1e-6 || v < -1e-6 || v > length) continue;
        const double angle = 2 * kPi * u / circumference;
        // The tube's axis is x.
        b.add_atom(element::carbon, {v, radius * std::cos(angle), radius * std::sin(angle)});
      }
  b.bond_by_distance(kGraphiteBond, 0.08);
  b.tilt(0, 20);
  return {"碳纳米管.txt", b.finish("碳纳米管"), kCarbonBond};
}

}  // namespace molecule_content
