#pragma once
// The attachment dispatcher over the store: runs the builder of a group
// kind on the picked atom, counts the centres it made, re-centres the store
// and clears the picks. What the window adds around it (the modification
// counter, the message, the buttons, the snapshot and the scene rebuild)
// is the main window's.

#include <cstdint>

#include "molecule/model/molecule_store.h"

namespace molecule {

enum class AttachOutcome {
  skipped,   // no kind or no selection: nothing done at all
  no_pick,   // no hydrogen or halogen picked: nothing built, but re-centred
  attached,  // built, counted and re-centred
  refused,   // the builder refused, or the molecule has no room: the store as it was
  crowded,   // the group's atoms would sit on atoms already there in every turn: the store as it was
};

// With attach_pending set, writes the kind's bond order preset into the
// record at the molecule's centre count and runs the kind's builder there;
// counts the new centres on success. A group whose centres would pass 100
// is refused before anything is written, and a refusing builder leaves the
// molecule exactly as it was. A group whose atoms would come too close to
// atoms already there (see atom_clash.h) is turned about its bond until it
// fits, or refused. Then, unless skipped, re-centres the store
// and clears every slot's selected mark.
AttachOutcome attach_group(MoleculeStore& store, std::uint8_t kind, int molecule, int centre, bool attach_pending);

// Shifts the whole store so that the box of all slot positions (occupied or
// not, of every centre in use) together with the origin is centred on the
// origin. Nothing below five occupied slots, nor when the store is centred
// already (a shift below 1e-4 on every axis). Every centre and slot
// position moves exactly once.
void recentre_model(MoleculeStore& store);

// Sets the moved mark of every centre and slot of the molecule lying at
// (x, y, z) within 0.00001 on each axis. Takes z, y, x in this order.
void mark_moved_at(MoleculeStore& store, int molecule, float z, float y, float x);

}  // namespace molecule
