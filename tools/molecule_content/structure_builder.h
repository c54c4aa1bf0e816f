#pragma once
// Collects the atoms and bonds of one library structure in angstrom
// (library units): atom labels are the element symbol with a running number
// per element ("C(1)", "O(3)"), bond labels name their two atoms.

#include <string>
#include <vector>

#include "geometry.h"
#include "molecule/model/show_struct.h"

namespace molecule_content {

struct Element {
  const char* symbol;
  float space_filling_radius;  // angstrom
  float ball_radius;           // angstrom
  molecule::Rgb colour;
};

// The elements of the library structures.
namespace element {
extern const Element carbon, hydrogen, oxygen, nitrogen, sodium, chlorine, caesium, copper, silicon;
}

class StructureBuilder {
 public:
  int add_atom(const Element& element, Vec3 position);
  void add_bond(int a, int b);
  // Bonds between every pair of atoms (of the given elements, when given)
  // whose distance lies within `length` +- `tolerance`.
  void bond_by_distance(double length, double tolerance, const Element* first = nullptr,
                        const Element* second = nullptr);
  // Atoms with fewer than `least` bonds are dropped (with their bonds).
  void drop_loose_atoms(int least);
  // Turns the structure about x, then y (degrees) so the view shows its depth.
  void tilt(double about_x, double about_y);
  // Turns the structure by `angle` degrees about the unit axis through the origin.
  void turn(Vec3 axis, double angle);
  // Moves the centre of the atoms to the origin and makes the structure.
  molecule::ShowStruct finish(const std::string& name);

  const std::vector<Vec3>& positions() const { return positions_; }
  int atom_count() const { return static_cast<int>(positions_.size()); }
  int bonds_of(int atom) const;
  bool bonded(int a, int b) const;

 private:
  std::vector<const Element*> elements_;
  std::vector<Vec3> positions_;
  std::vector<std::pair<int, int>> bonds_;
};

// The sites of the diamond lattice with cubic cell `a` (two interpenetrating
// face-centred cubic lattices, one shifted by a quarter of the body
// diagonal) that lie within `radius` of the origin, cell by cell.
std::vector<Vec3> diamond_lattice_sites(double a, double radius);

// One file of the model library.
struct LibraryEntry {
  std::string file_name;
  molecule::ShowStruct structure;  // library units
  molecule::Rgb bond_colour;
};

// The teaching structures of the model library.
std::vector<LibraryEntry> library_entries();

// Each structure on its own.
LibraryEntry buckminsterfullerene();
LibraryEntry diamond();
LibraryEntry graphite();
LibraryEntry carbon_nanotube();
LibraryEntry sodium_chloride();
LibraryEntry caesium_chloride();
LibraryEntry copper();
LibraryEntry dry_ice();
LibraryEntry silica();
LibraryEntry ice();
LibraryEntry guanine_cytosine_pair();
LibraryEntry glucose();
LibraryEntry alpha_helix();

}  // namespace molecule_content
