/*
 * Attaches a prebuilt chemical group to a centre of one molecule in a store, then re-centres the
 * whole store. build snapshots the molecule and runs the group kind's builder to append the new
 * centres. make_room then turns the group about its bond until its atoms clear the existing ones.
 * If anything fails, attach_group restores the whole store from a copy. recentre_model shifts
 * every centre and slot so the bounding box of slot positions is centred on the origin. Entries
 * already carrying a moved mark, as set by mark_moved_at, are left in place; all marks are cleared
 * at the end.
 */
#include "molecule/build/attach_group.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "molecule/build/group_kind.h"
#include "molecule/model/atom_clash.h"
#include "molecule/model/vector_helpers.h"

namespace molecule {
namespace {

void clear_selected_slot_marks(MoleculeStore& store) {
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c)
      for (BondSlot& slot : molecule.centres[static_cast<std::size_t>(c)].slots) slot.selected_mark = 0;
  }
}

// Twenty-four steps of 2π/24 each; step 3, for example, turns π/4.
constexpr int kTurnSteps = 24;  // 15 degrees a step
constexpr float kFullTurn = 6.2831853f;

// The new centres n..count-1 turned by `angle` about the bond from the
// parent to the group, positions and directions alike.
void turn_group(Molecule& molecule, int n, Point3f pivot, Point3f axis, float angle) {
  for (int c = n; c < molecule.centres_in_use(); ++c) {
    Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
    centre.set_position(rotate_point_about_point_axis(pivot, axis, centre.position(), angle));
    for (BondSlot& slot : centre.slots) {
      if (slot.empty()) continue;
      slot.set_position(rotate_point_about_point_axis(pivot, axis, slot.position(), angle));
      const Point3f d = slot.position() - centre.position();
      const float l = length(d);
      // Directions are recomputed from the turned positions. A slot too close to its centre keeps
      // its old direction instead of getting a NaN.
      if (std::isfinite(l) && l > 1e-4f) slot.set_direction(d / l);
    }
  }
}

// The bond the new group hangs on: from the parent to the atom in the
// parent's slot that was not there before.
std::optional<std::pair<Point3f, Point3f>> group_bond(const Molecule& molecule, const Molecule& before, int parent) {
  const Centre& p = molecule.centres[static_cast<std::size_t>(parent)];
  const Centre& was = before.centres[static_cast<std::size_t>(parent)];
  for (std::size_t s = 0; s < p.slots.size(); ++s) {
    // The group's slot is found by comparing labels with the snapshot. The first parent slot whose
    // label changed supplies the axis.
    if (p.slots[s].empty() || p.slots[s].label == was.slots[s].label) continue;
    const Point3f axis = p.slots[s].position() - p.position();
    const float l = length(axis);
    if (std::isfinite(l) && l > 1e-4f) return std::pair{p.position(), axis / l};
  }
  return std::nullopt;
}

// A group whose atoms would sit on atoms already there is turned about its
// bond, 15 degrees at a time, until it fits; false when no turn fits.
bool make_room(const MoleculeStore& store, Molecule& molecule, const Molecule& before, int molecule_index, int parent) {
  const std::vector<AtomSite> others = atoms_outside(store, molecule_index);
  auto clashes = [&] {
    return moved_atoms_clash(molecule.centres, molecule.centres_in_use(), before.centres, before.centres_in_use(),
                             others);
  };
  if (!clashes()) return true;
  const auto bond = group_bond(molecule, before, parent);
  if (!bond) return false;
  const int n = before.centres_in_use();
  const auto placed = std::make_unique<Molecule>(molecule);
  // Each try starts again from the untouched placement, so turns do not add up. Steps 1 to 23 try
  // 15 to 345 degrees, and step 0 was the clash test already made.
  for (int step = 1; step < kTurnSteps; ++step) {
    molecule = *placed;
    turn_group(molecule, n, bond->first, bond->second, kFullTurn * static_cast<float>(step) / kTurnSteps);
    if (!clashes()) return true;
  }
  return false;
}

AttachOutcome build(const MoleculeStore& store, Molecule& molecule, const GroupKindInfo& info, int molecule_index,
                    int centre) {
  const int n = molecule.centres_in_use();
  // A missing builder, or a group that would push the molecule past kMaxCentres, is refused before
  // anything changes.
  if (info.builder == nullptr || n + info.centres_added > kMaxCentres) return AttachOutcome::refused;
  auto before = std::make_unique<Molecule>(molecule);
  // When there is room, the first new centre is cleared and its first slot gets the kind's preset
  // bond order before the builder runs.
  if (n < kMaxCentres) {
    Centre& fresh = molecule.centres[static_cast<std::size_t>(n)];
    fresh.clear();
    fresh.slots[0].bond_order = info.bond_order_preset;
  }
  // The builder receives the molecule number counted from 1, so molecule 0 passes 1.
  const auto digit = static_cast<std::uint8_t>(molecule_index + 1);
  AttachOutcome outcome = AttachOutcome::refused;
  if (info.builder(molecule.centres, n, centre, digit, n, info.mode)) {
    // The centre count is raised only after the builder succeeds, so the clash test sees the new
    // atoms.
    molecule.centre_count = n + info.centres_added;
    if (make_room(store, molecule, *before, molecule_index, centre)) return AttachOutcome::attached;
    outcome = AttachOutcome::crowded;
  }
  // A refused or crowded build restores the molecule from the snapshot; only an attached group
  // survives.
  molecule = *before;
  return outcome;
}

// Absolute tolerance of 1e-5 on a single coordinate.
bool near(float a, float b) { return std::fabs(a - b) < 0.00001f; }

}  // namespace

AttachOutcome attach_group(MoleculeStore& store, std::uint8_t kind, int molecule, int centre, bool attach_pending) {
  const GroupKindInfo* info = group_kind_info(kind);
  if (info == nullptr || molecule < 0 || centre < 0) return AttachOutcome::skipped;
  if (molecule >= store.molecules_in_use()) return AttachOutcome::skipped;
  // When no attach is pending, the result is no_pick, and the store is still re-centred and its
  // selected-slot marks cleared.
  AttachOutcome outcome = AttachOutcome::no_pick;
  if (attach_pending) {
    // A refused build leaves the store as it was, re-centring included.
    const auto kept = std::make_unique<MoleculeStore>(store);
    Molecule& target = store.molecules[static_cast<std::size_t>(molecule)];
    outcome = build(store, target, *info, molecule, centre);
    if (outcome != AttachOutcome::attached) {
      store = *kept;
      clear_selected_slot_marks(store);
      return outcome;
    }
  }
  recentre_model(store);
  clear_selected_slot_marks(store);
  return outcome;
}

void recentre_model(MoleculeStore& store) {
  int occupied = 0;
  Point3f low{0, 0, 0}, high{0, 0, 0};
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    const Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c)
      for (const BondSlot& slot : molecule.centres[static_cast<std::size_t>(c)].slots) {
        occupied += slot.empty() ? 0 : 1;
        // The box starts at the origin and takes in empty slots as well. If every slot x lies from
        // 2 to 6, low stays 0, high becomes 6 and the shift is 3.
        low = {std::min(low.x, slot.x), std::min(low.y, slot.y), std::min(low.z, slot.z)};
        high = {std::max(high.x, slot.x), std::max(high.y, slot.y), std::max(high.z, slot.z)};
      }
  }
  // Fewer than five occupied slots leave the store where it is.
  if (occupied < 5) return;
  const Point3f shift = (low + high) * 0.5f;
  // A store already centred stays put: rounding alone never moves it.
  constexpr float kCentred = 1e-4f;
  if (!is_finite(shift) ||
      (std::fabs(shift.x) < kCentred && std::fabs(shift.y) < kCentred && std::fabs(shift.z) < kCentred))
    return;
  // Each entry moves once and is marked moved; entries that already carry
  // the moved mark stay where they are.
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c) {
      Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
      if (centre.moved_mark == 0) {
        centre.set_position(centre.position() - shift);
        centre.moved_mark = 1;
      }
      for (int s : {0, 1, 3, 2}) {
        BondSlot& slot = centre.slots[static_cast<std::size_t>(s)];
        if (slot.moved_mark != 0) continue;
        slot.set_position(slot.position() - shift);
        slot.moved_mark = 1;
      }
    }
  }
  // Every mark on in-use centres and slots is cleared, so the next re-centring moves everything
  // again, including entries marked by mark_moved_at.
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c) {
      Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
      centre.moved_mark = 0;
      for (BondSlot& slot : centre.slots) slot.moved_mark = 0;
    }
  }
}

// The point is given as z, y, x. Every centre and slot of that molecule within 1e-5 on all three
// axes is marked, so the next recentre_model leaves it unmoved.
void mark_moved_at(MoleculeStore& store, int molecule, float z, float y, float x) {
  // The index is checked against kMaxMolecules, not against the molecules in use.
  if (molecule < 0 || molecule >= kMaxMolecules) return;
  Molecule& target = store.molecules[static_cast<std::size_t>(molecule)];
  auto at = [&](Point3f p) { return near(p.x, x) && near(p.y, y) && near(p.z, z); };
  for (int c = 0; c < target.centres_in_use(); ++c) {
    Centre& centre = target.centres[static_cast<std::size_t>(c)];
    if (at(centre.position())) centre.moved_mark = 1;
    for (BondSlot& slot : centre.slots)
      if (at(slot.position())) slot.moved_mark = 1;
  }
}

}  // namespace molecule
