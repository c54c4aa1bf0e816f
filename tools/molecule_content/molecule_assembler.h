#pragma once
// Builds one molecule of the store the way the program's builders shape
// it: a new heavy atom takes the place, the label and the bond of the
// hydrogen it replaces, and new hydrogens take serials by the serial rule.
// Positions are computed in units of 0.1 angstrom from bond lengths, bond
// angles and torsions.

#include <memory>
#include <string>
#include <vector>

#include "geometry.h"
#include "molecule/model/model.h"

namespace molecule_content {

class MoleculeAssembler {
 public:
  // Molecule 0 of `model` (the model is emptied first).
  explicit MoleculeAssembler(molecule::Model& model);

  // Starting points: a methane, a benzene ring, or a flat carbon with
  // three hydrogens in slots 0 to 2 (slot 3 empty).
  void start_methane();
  void start_benzene();
  void start_trigonal_carbon();

  // Replaces the hydrogen in slot `slot` of centre `parent` by a new centre
  // of `element` ('C' or 'O') bonded with `order` at `length`; returns the
  // new centre. Its slot 0 is the bond back to the parent.
  int replace_hydrogen(int parent, int slot, char element, int order, double length);
  // A hydrogen at `position` in slot `slot` of centre `centre`, with a
  // fresh serial for itself and its bond.
  void add_hydrogen(int centre, int slot, Vec3 position);

  // Groups in place of a hydrogen (slot of a centre); each returns its new centre.
  int methyl(int parent, int slot);
  // The hydroxyl hydrogen stands at `torsion` against the parent's reference atom.
  int hydroxyl(int parent, int slot, double torsion = 180);
  int aldehyde(int parent, int slot);
  int carboxyl(int parent, int slot);
  // A C=C double bond in place of a hydrogen of a flat carbon; the new
  // carbon gets two hydrogens in the plane.
  int vinyl(int parent, int slot);

  // Moves the molecule so that the mean of its centres lies at the origin.
  void centre_at_origin();
  // The largest distance of an atom from the origin, plus room for its ball.
  double extent() const;

  Vec3 position(int centre) const;
  Vec3 slot_position(int centre, int slot) const;
  // The atom a new group on (parent, slot) is staggered against: the first
  // other heavy neighbour of the parent, else its first other neighbour.
  Vec3 reference(int parent, int slot) const;

 private:
  molecule::Centre& centre(int index);
  const molecule::Centre& centre(int index) const;
  std::string fresh_serial();

  molecule::Model& model_;
  molecule::Molecule& molecule_;
  char digit_ = '1';
};

// One file of the examples folder.
struct ExampleEntry {
  std::string file_name;  // without the extension
  std::unique_ptr<molecule::Model> model;
};

// The example molecules: alkanes, alkenes, alcohols, aldehydes, acids and
// benzene derivatives.
std::vector<ExampleEntry> example_entries();

}  // namespace molecule_content
