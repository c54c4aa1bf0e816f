/*
 * Maps each group kind code to the builder that attaches it, the bond order preset and the number
 * of centres it adds, using one fixed table searched by code. The small wrappers give every
 * connect function the same GroupBuilder signature so that one table can hold them all. Only the
 * halogen wrapper passes the trailing mode on; the others drop it.
 */
#include "molecule/build/group_kind.h"

#include "molecule/build/connect_carbon.h"
#include "molecule/build/connect_groups.h"

namespace molecule {
namespace {

// Methyl, alkenyl and alkynyl all share this wrapper, and in the table they differ only by their
// bond order preset of 1, 2 or 3.
bool carbon(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count, int) {
  return connect_carbon(records, new_index, parent, digit, count);
}

bool hydroxyl(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count, int) {
  return connect_hydroxyl(records, new_index, parent, digit, count);
}

bool aldehyde(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count, int) {
  return connect_aldehyde(records, new_index, parent, digit, count);
}

bool amino(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count, int) {
  return connect_amino(records, new_index, parent, digit, count);
}

bool nitro(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count, int) {
  return connect_nitro(records, new_index, parent, digit, count);
}

bool phenyl(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count, int) {
  return connect_phenyl(records, new_index, parent, digit, count);
}

bool sulfo(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count, int) {
  return connect_sulfo(records, new_index, parent, digit, count);
}

bool cyano(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count, int) {
  return connect_cyano(records, new_index, parent, digit, count);
}

// This is the only wrapper that forwards the mode, which the table sets to 1 for fluorine through
// 4 for iodine.
bool halogen(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count, int mode) {
  return connect_halogen(records, new_index, parent, digit, count, mode);
}

// Halogens add no centre, phenyl adds six, sulfo adds two and every other kind adds one. Every
// entry has a builder, so no kind listed here is refused for lack of one.
constexpr GroupKindInfo kKinds[] = {
    {GroupKind::methyl, &carbon, 1, 1, 0},
    {GroupKind::alkenyl, &carbon, 2, 1, 0},
    {GroupKind::alkynyl, &carbon, 3, 1, 0},
    {GroupKind::hydroxyl, &hydroxyl, 1, 1, 0},
    {GroupKind::aldehyde, &aldehyde, 1, 1, 0},
    {GroupKind::amino, &amino, 1, 1, 0},
    {GroupKind::nitro, &nitro, 1, 1, 0},
    {GroupKind::phenyl, &phenyl, 1, 6, 0},
    {GroupKind::sulfo, &sulfo, 1, 2, 0},
    {GroupKind::fluorine, &halogen, 1, 0, 1},
    {GroupKind::chlorine, &halogen, 1, 0, 2},
    {GroupKind::bromine, &halogen, 1, 0, 3},
    {GroupKind::iodine, &halogen, 1, 0, 4},
    {GroupKind::cyano, &cyano, 1, 1, 0},
};

}  // namespace

// Searches the entries one by one. Code 0 (none) has no entry, so it returns null, as does any
// code above 14. The pointer refers to the static table, so it stays valid for the whole run.
const GroupKindInfo* group_kind_info(std::uint8_t code) {
  for (const GroupKindInfo& info : kKinds)
    if (static_cast<std::uint8_t>(info.kind) == code) return &info;
  return nullptr;
}

}  // namespace molecule
