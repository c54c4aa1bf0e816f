#pragma once
// View-only structures from the model library: at most 4, each of at most
// 2000 atoms and 2000 bonds. They are drawn but never become molecules.
// Positions and radii are as the library loader scaled them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace molecule {

inline constexpr int kMaxStructures = 4;
inline constexpr int kMaxStructureAtoms = 2000;
inline constexpr int kMaxStructureBonds = 2000;
inline constexpr int kStructureIntFields = 100;

using Rgb = std::array<float, 3>;
using Rgba = std::array<float, 4>;

// One atom of a structure. The integer fields only travel through model
// files; nothing else sets or reads them.
struct Atom {
  std::string label;
  float r1 = 0;  // radius of the space-filling style
  float r2 = 0;  // radius of the ball-and-stick style
  float x = 0, y = 0, z = 0;
  Rgb colour{};
  std::array<std::int32_t, kStructureIntFields> int_fields{};
};

// One bond of a structure: a cylinder from (x1, y1, z1) to (x2, y2, z2).
struct Bond {
  std::string label;
  float x1 = 0, y1 = 0, z1 = 0;
  float x2 = 0, y2 = 0, z2 = 0;
  Rgb colour{};
  float radius = 0;
  std::array<std::int32_t, kStructureIntFields> int_fields{};
};

// The atom and bond counts are the sizes of the vectors (at most 2000 each).
struct ShowStruct {
  std::string name;
  std::vector<Atom> atoms;
  std::vector<Bond> bonds;

  int atom_count() const { return static_cast<int>(atoms.size()); }
  int bond_count() const { return static_cast<int>(bonds.size()); }
};

}  // namespace molecule
