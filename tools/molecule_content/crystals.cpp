// Ionic, metallic and molecular crystals and a silica network, each a few
// unit cells of its lattice.

#include "structure_builder.h"

namespace molecule_content {
namespace {

Vec3 grid(int i, int j, int k, double step) {
  return Vec3{static_cast<double>(i), static_cast<double>(j), static_cast<double>(k)} * step;
}

// The body diagonal of the molecule at a face-centred site, by the parity
// of its first two half-cell coordinates (the third follows from them).
Vec3 dry_ice_axis(int pi, int pj) {
  if (pi == 0 && pj == 0) return {1, 1, 1};
  if (pi == 0) return {1, -1, -1};
  if (pj == 0) return {-1, 1, -1};
  return {-1, -1, 1};
}

}  // namespace

LibraryEntry sodium_chloride() {
  constexpr double d = 2.82;  // Na-Cl distance
  StructureBuilder b;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k)
        b.add_atom((i + j + k) % 2 == 0 ? element::sodium : element::chlorine, grid(i, j, k, d));
  b.bond_by_distance(d, 0.05);
  b.tilt(20, 30);
  return {"氯化钠晶体.txt", b.finish("氯化钠晶体"), {0.8f, 0.8f, 0.8f}};
}

LibraryEntry caesium_chloride() {
  constexpr double a = 4.12;
  StructureBuilder b;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) b.add_atom(element::chlorine, grid(i, j, k, a));
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) b.add_atom(element::caesium, grid(i, j, k, a) + Vec3{a / 2, a / 2, a / 2});
  b.bond_by_distance(a * std::sqrt(3.0) / 2, 0.05, &element::caesium, &element::chlorine);
  b.tilt(20, 30);
  return {"氯化铯晶体.txt", b.finish("氯化铯晶体"), {0.8f, 0.8f, 0.8f}};
}

LibraryEntry copper() {
  constexpr double a = 3.615;
  StructureBuilder b;
  // A block of 2 x 2 x 1 face-centred cubic cells.
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j)
      for (int k = 0; k <= 2; ++k)
        if ((i + j + k) % 2 == 0) b.add_atom(element::copper, grid(i, j, k, a / 2));
  b.bond_by_distance(a / std::sqrt(2.0), 0.05);
  b.tilt(25, 30);
  return {"铜晶体.txt", b.finish("铜晶体（面心立方）"), {0.9f, 0.7f, 0.4f}};
}

LibraryEntry dry_ice() {
  constexpr double a = 5.62, carbon_oxygen = 1.16;
  StructureBuilder b;
  // Face-centred cubic molecule centres; each molecule lies along a body
  // diagonal that depends on its place in the cell.
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j)
      for (int k = 0; k <= 4; ++k) {
        if ((i + j + k) % 2 != 0) continue;
        const Vec3 axis = unit(dry_ice_axis(i % 2, j % 2));
        const Vec3 c = grid(i, j, k, a / 2);
        const int carbon = b.add_atom(element::carbon, c);
        b.add_bond(carbon, b.add_atom(element::oxygen, c + axis * carbon_oxygen));
        b.add_bond(carbon, b.add_atom(element::oxygen, c - axis * carbon_oxygen));
      }
  b.tilt(20, 30);
  return {"干冰.txt", b.finish("干冰（二氧化碳晶体）"), {0.85f, 0.85f, 0.85f}};
}

LibraryEntry silica() {
  // Idealised cristobalite: silicon on a diamond lattice, oxygen halfway
  // along every Si-Si link.
  constexpr double a = 7.16;
  const std::vector<Vec3> silicon = diamond_lattice_sites(a, 6.5);
  StructureBuilder b;
  std::vector<int> ids;
  for (const Vec3& p : silicon) ids.push_back(b.add_atom(element::silicon, p));
  const double link = a * std::sqrt(3.0) / 4;
  for (std::size_t s = 0; s < silicon.size(); ++s)
    for (std::size_t t = s + 1; t < silicon.size(); ++t) {
      if (std::fabs(norm(silicon[s] - silicon[t]) - link) > 0.05) continue;
      const int oxygen = b.add_atom(element::oxygen, (silicon[s] + silicon[t]) * 0.5);
      b.add_bond(ids[s], oxygen);
      b.add_bond(oxygen, ids[t]);
    }
  b.tilt(15, 25);
  return {"二氧化硅.txt", b.finish("二氧化硅晶体"), {0.8f, 0.8f, 0.7f}};
}

}  // namespace molecule_content
