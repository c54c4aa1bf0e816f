/*
 * Moves or turns the substituent beyond a centre by walking outward, depth first, through centres
 * that name each other by label. A walk enters centre i through slot k, marks i's other slots with
 * selected_mark so that the centre is entered only once, and goes on to each centre named by those
 * slots, entering it through the slot that names i back. Marks stay after a walk, so
 * clear_visited_marks must run between walks over the same centres. Store positions change only
 * for centres that some scene object is named after. shift_subtree_objects moves the scene objects
 * themselves and uses each object's selected flag to move it once.
 */
#include "molecule/reactions/substituent_walkers.h"

#include <string_view>

#include "molecule/model/vector_helpers.h"

namespace molecule {
namespace {

// An empty label never matches, not even an empty name.
bool names(std::string_view label, std::string_view other) { return !label.empty() && label == other; }

bool has_object_named(const SubstituentWalk& walk, std::string_view label) {
  for (const TOGLObject* object : walk.objects)
    if (object != nullptr && names(label, object->name_view())) return true;
  return false;
}

// The visited test: false when the centre was reached before; otherwise
// marks its slots other than k as visited.
bool enter(Centre& centre, int k) {
  // A nonzero mark on any slot means the centre was entered before, also by an earlier walk whose
  // marks were not cleared.
  for (const BondSlot& slot : centre.slots)
    if (slot.selected_mark != 0) return false;
  for (int s = 0; s < kSlotsPerCentre; ++s)
    if (s != k) centre.slots[static_cast<std::size_t>(s)].selected_mark = 1;
  return true;
}

// Calls `step(j, s)` for every centre j linked beyond i (j's label named by
// a slot of i other than k) and every slot s of j naming i.
template <class Step>
void walk_on(const SubstituentWalk& walk, int i, int k, Step step) {
  const Centre& centre = walk.centres[static_cast<std::size_t>(i)];
  for (int j = 0; j < walk.count; ++j) {
    const Centre& next = walk.centres[static_cast<std::size_t>(j)];
    bool linked = false;
    // next is linked only through i's slots other than the entry slot, so the walk never goes back
    // through k.
    for (int s = 0; s < kSlotsPerCentre; ++s)
      if (s != k && names(next.label.view(), centre.slots[static_cast<std::size_t>(s)].label.view())) linked = true;
    if (!linked) continue;
    // Each slot of next that names i becomes next's entry slot. A second such slot calls step
    // again, which returns at once because enter has already marked next.
    for (int s = 0; s < kSlotsPerCentre; ++s)
      if (names(centre.label.view(), next.slots[static_cast<std::size_t>(s)].label.view())) step(j, s);
  }
}

void shift_store(const SubstituentWalk& walk, int i, int k, Point3f shift, bool entry_too) {
  Centre& centre = walk.centres[static_cast<std::size_t>(i)];
  // A visited centre ends this branch, which also stops cycles.
  if (!enter(centre, k)) return;
  // Without a scene object named after it, the centre keeps its positions, but the walk still goes
  // on beyond it.
  if (has_object_named(walk, centre.label.view())) {
    centre.set_position(centre.position() + shift);
    for (int s = 0; s < kSlotsPerCentre; ++s) {
      BondSlot& slot = centre.slots[static_cast<std::size_t>(s)];
      // With entry_too false, the first centre's entry slot, which holds the unmoved partner's
      // position, stays put. Deeper centres pass true because their parent moved as well.
      if (s != k || entry_too) slot.set_position(slot.position() + shift);
    }
  }
  walk_on(walk, i, k, [&](int j, int s) { shift_store(walk, j, s, shift, true); });
}

// Writes `p` into every slot of the molecule naming `label`.
void propagate(const SubstituentWalk& walk, std::string_view label, Point3f p) {
  if (label.empty()) return;
  for (int c = 0; c < walk.count; ++c)
    for (BondSlot& slot : walk.centres[static_cast<std::size_t>(c)].slots)
      if (slot.label == label) slot.set_position(p);
}

}  // namespace

void clear_visited_marks(std::span<Centre> centres, int count) {
  for (int c = 0; c < count && c < static_cast<int>(centres.size()); ++c)
    for (BondSlot& slot : centres[static_cast<std::size_t>(c)].slots) slot.selected_mark = 0;
}

void shift_substituent(const SubstituentWalk& walk, int i, int k, Point3f shift) {
  shift_store(walk, i, k, shift, false);
}

void shift_subtree(const SubstituentWalk& walk, int i, int k, Point3f shift) { shift_store(walk, i, k, shift, true); }

void rotate_subtree(const SubstituentWalk& walk, int i, int k, Point3f axis, float angle, Point3f pivot) {
  Centre& centre = walk.centres[static_cast<std::size_t>(i)];
  if (!enter(centre, k)) return;
  if (has_object_named(walk, centre.label.view())) {
    centre.set_position(rotate_point_about_point_axis(pivot, axis, centre.position(), angle));
    // The new centre position is copied into every slot naming this centre, including the
    // partner's slot across k, so those copies match the turn.
    propagate(walk, centre.label.view(), centre.position());
    for (int s = 0; s < kSlotsPerCentre; ++s) {
      if (s == k) continue;
      BondSlot& slot = centre.slots[static_cast<std::size_t>(s)];
      const Point3f turned = rotate_point_about_point_axis(pivot, axis, slot.position(), angle);
      slot.set_position(turned);
      // Each turned slot position is copied to the other slots naming that atom; the atom's own
      // centre, if it has one, moves when the walk reaches it.
      propagate(walk, slot.label.view(), turned);
    }
  }
  walk_on(walk, i, k, [&](int j, int s) { rotate_subtree(walk, j, s, axis, angle, pivot); });
}

void shift_subtree_objects(const SubstituentWalk& walk, int i, int k, Point3f shift) {
  Centre& centre = walk.centres[static_cast<std::size_t>(i)];
  if (!enter(centre, k)) return;
  for (TOGLObject* object : walk.objects) {
    if (object == nullptr) continue;
    const std::string_view name = object->name_view();
    bool match = names(centre.label.view(), name);
    for (int s = 0; s < kSlotsPerCentre && !match; ++s) {
      const BondSlot& slot = centre.slots[static_cast<std::size_t>(s)];
      // Slot k is left out of slot matching, but the centre-label test above still matches the
      // centre's own object.
      match = s != k && (names(slot.bond_label.view(), name) || names(slot.label.view(), name));
    }
    if (!match) continue;
    // An object already flagged is not moved again, so a bond cylinder matched from both of its
    // end centres shifts once. The flags are not reset here.
    if (object->selected == 0) {
      // Spheres move one point and cylinders two; objects of other kinds are only flagged.
      const int points = object->kind == object_kind::sphere ? 1 : object->kind == object_kind::cylinder ? 2 : 0;
      for (int p = 0; p < points && p < static_cast<int>(object->points.size()); ++p)
        object->set_point(p, object->point(p) + shift);
    }
    object->selected = 1;
  }
  walk_on(walk, i, k, [&](int j, int s) { shift_subtree_objects(walk, j, s, shift); });
}

}  // namespace molecule
