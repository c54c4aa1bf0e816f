#pragma once
// Deleting a carbon centre: its neighbours are capped with hydrogen and the
// centre stays in its molecule as a hole (index -1, label and slots
// cleared), so no other centre changes its index.

#include <span>

#include "molecule/model/molecule_store.h"

namespace molecule {

// records: the molecule's centres; centre: the one to delete; count: the
// molecule's centre count. False, leaving the records as they were, when
// the centre cannot be deleted.
bool delete_carbon(std::span<Centre> records, int centre, int count);

}  // namespace molecule
