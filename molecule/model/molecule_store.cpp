#include "molecule/model/molecule_store.h"

#include <cmath>

namespace molecule {
namespace {

bool same_point(float x, float y, float z, Point3f p) {
  constexpr float kTolerance = 0.00001f;
  return std::fabs(x - p.x) < kTolerance && std::fabs(y - p.y) < kTolerance &&
         std::fabs(z - p.z) < kTolerance;
}

}  // namespace

bool is_centre_element(std::int32_t atomic_number) {
  return atomic_number == kCarbon || atomic_number == kNitrogen || atomic_number == kOxygen ||
         atomic_number == kSulfur;
}

void Molecule::clear() {
  for (int i = 0; i < centres_in_use(); ++i) centres[i].clear();
  centre_count = 0;
}

void MoleculeStore::clear() {
  for (int m = 0; m < molecules_in_use(); ++m) molecules[m].clear();
  molecule_count = 0;
}

void mark_drawn_at(MoleculeStore& store, int molecule_index, Point3f p) {
  if (molecule_index < 0 || molecule_index >= store.molecules_in_use()) return;
  Molecule& molecule = store.molecules[molecule_index];
  for (int i = 0; i < molecule.centres_in_use(); ++i) {
    Centre& centre = molecule.centres[i];
    if (same_point(centre.x, centre.y, centre.z, p)) centre.drawn_mark = 1;
    for (BondSlot& slot : centre.slots)
      if (same_point(slot.x, slot.y, slot.z, p)) slot.drawn_mark = 1;
  }
}

void clear_drawn_and_moved_marks(MoleculeStore& store) {
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    Molecule& molecule = store.molecules[m];
    for (int i = 0; i < molecule.centres_in_use(); ++i) {
      Centre& centre = molecule.centres[i];
      centre.drawn_mark = 0;
      centre.moved_mark = 0;
      for (BondSlot& slot : centre.slots) slot.drawn_mark = slot.moved_mark = 0;
    }
  }
}

}  // namespace molecule
