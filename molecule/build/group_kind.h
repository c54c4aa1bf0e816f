#pragma once
// The group kinds of the building commands and, per kind, the builder that
// attaches the group, the bond order preset into the first new record and
// the number of centres the group adds.

#include <cstdint>
#include <span>

#include "molecule/model/molecule_store.h"

namespace molecule {

enum class GroupKind : std::uint8_t {
  none = 0,
  methyl = 1,
  alkenyl = 2,
  alkynyl = 3,
  hydroxyl = 4,
  aldehyde = 5,
  amino = 6,
  nitro = 7,
  phenyl = 8,
  sulfo = 9,
  fluorine = 10,
  chlorine = 11,
  bromine = 12,
  iodine = 13,
  cyano = 14,
};

// An attach builder: (records of the molecule, new index, selected centre,
// molecule number, centre count, halogen mode 1 to 4 or 0); true when the
// group was attached.
using GroupBuilder = bool (*)(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count,
                              int mode);

struct GroupKindInfo {
  GroupKind kind;
  GroupBuilder builder;            // null: the kind cannot be attached yet (refused)
  std::int32_t bond_order_preset;  // written into slot 0 of the first new record
  int centres_added;               // on success
  int mode;                        // connect_halogen's mode, 0 for the others
};

// The table entry of a kind code 1 to 14; null for 0 and unknown codes.
const GroupKindInfo* group_kind_info(std::uint8_t code);

}  // namespace molecule
