/*
 * Turns one side of a picked bond with the rotation bar. mark_substituent walks the molecule's
 * centres through label links and sets the rotation mark and selected flag on the scene objects of
 * every atom and bond on that side. Each bar change then turns the marked spheres and cylinders
 * about the scene's bond axis, one degree at a time, up to the last degree before a clash.
 * store_object_positions copies the sphere positions back into the store by label. The controls
 * struct carries the bar state between calls, and last_bar_position is the angle already applied
 * to the scene.
 */
#include "molecule/scene/bond_rotation.h"

#include <algorithm>
#include <cmath>

#include "molecule/model/vector_helpers.h"
#include "molecule/scene/object_names.h"
#include "molecule/scene/sphere_move_check.h"

namespace molecule {

namespace {

constexpr double kPi = 3.141592653589793;

void mark_for_turning(TOGLObject& object) {
  object.selected = 1;
  object.rotation_mark = 1;
}

bool is_hydrogen_or_halogen(const AtomLabel& label) { return label[0] == 'H' || label[0] == 'X'; }

// The bar wraps: past 360 it starts again at 1, below 0 at 359.
int wrapped(int position, int last) {
  // Only a step past either end wraps: 360 reached going up shows as 1, and 0 reached going down
  // shows as 359; any other position is returned unchanged.
  if (position > last && position == 360) return 1;
  if (position < last && position == 0) return 359;
  return position;
}

// Degrees to radians of the difference: position 30 after last 0 gives 30 × π / 180 ≈ 0.524.
float turn_angle(int position, int last) { return static_cast<float>((position - last) * kPi / 180.0); }

// The molecule of the atoms the bar turns; -1 when no sphere is marked.
int turned_molecule(const SceneObjectTables& tables) {
  // The first marked sphere in table order decides the molecule.
  for (const TOGLObject* object : tables.object_table)
    if (object != nullptr && object->rotation_mark != 0 && object->kind == object_kind::sphere)
      return molecule_of_sphere(*object);
  return -1;
}

}  // namespace

void mark_substituent(MoleculeScene& s, std::span<Centre> centres, int centre_index, int molecule_index,
                      int slot_number) {
  // Bad indices return without marking anything; the molecule index is bounded by both the store's
  // count and kMaxMolecules.
  if (centre_index < 0 || static_cast<std::size_t>(centre_index) >= centres.size()) return;
  if (slot_number < 1 || slot_number > kSlotsPerCentre) return;
  if (molecule_index < 0 || molecule_index >= std::min(s.model.store.molecule_count, kMaxMolecules)) return;
  Centre& p = centres[static_cast<std::size_t>(centre_index)];
  const BondSlot& picked = p.slots[static_cast<std::size_t>(slot_number - 1)];
  // An end atom lies on the axis: turning it changes nothing.
  if (is_hydrogen_or_halogen(picked.label)) {
    for (TOGLObject* object : s.tables.object_table) {
      if (object != nullptr && named_like(*object, picked.label)) {
        mark_for_turning(*object);
        object->highlight_colour = {0.9f, 0.9f, 0.9f, 1};
        break;
      }
    }
    return;
  }
  // The three slots other than the picked one; they lead away from the axis.
  std::array<BondSlot*, 3> others{};
  int n = 0;
  for (int k = 0; k < kSlotsPerCentre; ++k) {
    if (k != slot_number - 1) others[n++] = &p.slots[static_cast<std::size_t>(k)];
  }
  // All three already marked means this centre has been walked already, which ends the recursion
  // on rings and on the way back.
  if (std::all_of(others.begin(), others.end(), [](const BondSlot* o) { return o->selected_mark != 0; })) return;
  // The marks are set before recursing, so a neighbour that links back here finds them set and
  // stops.
  for (BondSlot* other : others) other->selected_mark = 1;
  // Objects named after the centre, the atoms of its other slots or their bonds are marked. The
  // picked slot's bond is not among them, so the axis cylinder stays where it is.
  for (TOGLObject* object : s.tables.object_table) {
    if (object == nullptr) continue;
    bool hit = named_like(*object, p.label);
    for (const BondSlot* other : others) {
      hit = hit || named_like(*object, other->label) || named_like(*object, other->bond_label);
    }
    if (hit) mark_for_turning(*object);
  }
  // Clamped so a centre count larger than the span cannot index past it.
  const int count = std::clamp(s.model.store.molecules[static_cast<std::size_t>(molecule_index)].centre_count, 0,
                               static_cast<int>(centres.size()));
  for (int j = 0; j < count; ++j) {
    Centre& next = centres[static_cast<std::size_t>(j)];
    // Empty labels are skipped so they never match empty slot labels.
    if (next.label.empty()) continue;
    const bool neighbour = std::any_of(others.begin(), others.end(),
                                       [&](const BondSlot* o) { return o->label == next.label; });
    if (!neighbour) continue;
    // Each neighbour is entered through its slot that names this centre, so the walk goes on away
    // from it.
    for (int k = 0; k < kSlotsPerCentre; ++k) {
      if (next.slots[static_cast<std::size_t>(k)].label == p.label) {
        mark_substituent(s, centres, j, molecule_index, k + 1);
      }
    }
  }
}

// Every named sphere with a finite point copies that point to every centre and slot, in any
// molecule in use, whose label it matches.
void store_object_positions(MoleculeScene& s) {
  MoleculeStore& store = s.model.store;
  const int molecules = store.molecules_in_use();
  for (const TOGLObject* object : s.tables.object_table) {
    if (object == nullptr || object->kind != object_kind::sphere || object->name_view().empty()) continue;
    const Point3f at = object->point(0);
    if (!is_finite(at)) continue;
    for (int m = 0; m < molecules; ++m) {
      Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
      for (int c = 0; c < molecule.centres_in_use(); ++c) {
        Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
        if (named_like(*object, centre.label)) centre.set_position(at);
        for (BondSlot& slot : centre.slots) {
          if (named_like(*object, slot.label)) slot.set_position(at);
        }
      }
    }
  }
  // Runs only after all positions are written, because a slot and its centre may be moved by
  // different spheres. A zero or non-finite length leaves the difference unnormalised.
  for (int m = 0; m < molecules; ++m) {
    Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c) {
      Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
      for (BondSlot& slot : centre.slots) {
        const Point3f d = slot.position() - centre.position();
        const float l = length(d);
        slot.set_direction(l != 0 && std::isfinite(l) ? d / l : d);
      }
    }
  }
  // Rebuilt last, so the scene is made from the updated store.
  s.rebuild_scene();
}

void BondRotation::hide_bar() {
  c_.bar_visible = false;
  c_.bar_enabled = false;
  c_.angle_text = "0.0°";
  c_.angle_text_visible = false;
}

// The counter is bumped even when the click only arms the button.
void BondRotation::turn_button_click() {
  ++s_.model.modification_counter;
  if (c_.turn_button_down) return;  // armed: the next bond picked sets the axis
  // On release, the positions are written back and any pending bar change is applied. The bar is
  // then reset and the axis direction zeroed before bar_change runs once more.
  store_object_positions(s_);
  bar_change();
  hide_bar();
  c_.bar_position = 0;
  c_.turn_button_down = false;
  s_.scene.bond_axis_direction = {0, 0, 0};
  bar_change();
}

bool BondRotation::move_bar(int position) {
  position = std::clamp(position, 0, 360);
  // An unchanged position runs no handler and counts as a full turn.
  if (position == c_.bar_position) return true;
  c_.bar_position = position;
  return bar_change();
}

bool BondRotation::bar_change() {
  ++s_.model.modification_counter;
  if (s_.scene.bond_axis_absent()) {
    hide_bar();
    c_.bar_position = 0;
    c_.last_bar_position = 0;
    store_object_positions(s_);
    return true;
  }
  c_.angle_text = "0.0°";
  c_.angle_text_visible = true;
  // Positions set here run no handler; the turn is the difference to the
  // last one.
  const int last = c_.last_bar_position;
  const int requested = c_.bar_position;
  // Example: last 10, requested 40, a clash at 26: the bar shows 25, and because wrapped(40, 10)
  // is 40, the result is false.
  const int position = reachable(requested);
  c_.bar_position = position;
  c_.angle_text = std::to_string(position) + ".0°";
  turn_marked_objects(turn_angle(position, last));
  c_.last_bar_position = position;
  return requested == last || position == wrapped(requested, last);
}

// Each degree is tested with its whole angle from last rather than as a one-degree increment,
// moving all marked spheres at once. If the first degree already clashes, last is returned.
int BondRotation::reachable(int requested) const {
  const int last = c_.last_bar_position;
  if (requested == last) return last;
  const SphereMoveCheck check(s_, turned_molecule(s_.tables));
  const Point3f axis_point = s_.scene.bond_axis_point;
  const Point3f axis = s_.scene.bond_axis_direction;
  const int way = requested > last ? 1 : -1;
  int reached = last;
  for (int p = last + way;; p += way) {
    const int shown = wrapped(p, last);
    const float angle = turn_angle(shown, last);
    // Marked spheres are tried at their turned position; returning nullopt leaves the others where
    // they are.
    const bool clash = check.clashes([&](const TOGLObject& sphere) -> std::optional<Point3f> {
      if (sphere.rotation_mark == 0) return std::nullopt;
      return rotate_point_about_point_axis(axis_point, axis, sphere.point(0), angle);
    });
    if (clash) break;
    reached = shown;
    // The loop counts p towards requested one step at a time, so it always meets it unless a clash
    // stops it first.
    if (p == requested) break;
  }
  return reached;
}

void BondRotation::turn_marked_objects(float angle) {
  const Point3f axis_point = s_.scene.bond_axis_point;
  const Point3f axis = s_.scene.bond_axis_direction;
  for (TOGLObject* object : s_.tables.object_table) {
    if (object == nullptr || object->rotation_mark == 0) continue;
    if (object->kind == object_kind::sphere) {
      object->set_point(0, rotate_point_about_point_axis(axis_point, axis, object->point(0), angle));
    } else if (object->kind == object_kind::cylinder) {
      object->set_point(0, rotate_point_about_point_axis(axis_point, axis, object->point(0), angle));
      object->set_point(1, rotate_point_about_point_axis(axis_point, axis, object->point(1), angle));
    }
  }
  // Each cylinder is re-oriented from its turned ends; ends that meet fall back to the z axis.
  for (TOGLObject* object : s_.tables.object_table) {
    if (object == nullptr || object->rotation_mark == 0 || object->kind != object_kind::cylinder) continue;
    object->orient_along(unit_or_z(object->point(1) - object->point(0)));
  }
}

}  // namespace molecule
