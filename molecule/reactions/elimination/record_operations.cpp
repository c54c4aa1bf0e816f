// The two record operations with which every elimination takes atoms away.

#include "molecule/reactions/elimination/elimination_steps.h"

namespace molecule::elimination {

void empty_slot(BondSlot& slot) {
  slot.atomic_number = kNoAtom;
  slot.bond_order = 0;
  slot.label.clear();
  slot.bond_label.clear();
}

void delete_centre(Centre& centre) {
  centre.index = -1;
  centre.label.clear();
  for (BondSlot& slot : centre.slots) empty_slot(slot);
}

}  // namespace molecule::elimination
