#pragma once
// Bond rotation: the substituent on one side of a picked single bond turns
// about that bond with the rotation bar. The turn moves scene objects only;
// store_object_positions writes the atom positions back into the store by
// label, recomputes every bond direction and rebuilds the scene.

#include <span>
#include <string>

#include "molecule/model/molecule_store.h"
#include "molecule/scene/molecule_scene.h"

namespace molecule {

// The main window's controls of bond rotation: the toggle button
// "进入特殊旋转模式", the vertical bar (0 to 360) and the angle text beside it.
struct BondRotationControls {
  bool turn_button_down = false;
  int bar_position = 0;
  bool bar_visible = false;
  bool bar_enabled = false;
  std::string angle_text = "0.0°";
  bool angle_text_visible = false;
  int last_bar_position = 0;  // the bar position already applied to the scene
};

// Marks for turning (rotation mark and selected flag) everything on the side
// of centres[centre_index] away from its slot `slot_number` (1 to 4), walking
// through molecule `molecule_index`; the slots' selected marks record the
// visited centres. A hydrogen or halogen at that slot is marked alone.
void mark_substituent(MoleculeScene& s, std::span<Centre> centres, int centre_index, int molecule_index,
                      int slot_number);

// Sphere positions back into the store by label, every slot's unit
// direction recomputed, then rebuild_scene.
void store_object_positions(MoleculeScene& s);

class BondRotation {
 public:
  BondRotation(MoleculeScene& scene, BondRotationControls& controls) : s_(scene), c_(controls) {}

  // The button was clicked (its down state already toggled).
  void turn_button_click();
  // The bar moved to `position` (what the user does): its change handler
  // runs. False when the turn stopped short (see bar_change).
  bool move_bar(int position);
  // The bar's change handler, for the position it shows now. The marked
  // atoms turn degree by degree as far as they pass no other atom (see
  // atom_clash.h): false when they stopped short, the bar then showing the
  // last degree that fits.
  bool bar_change();

 private:
  void hide_bar();
  void turn_marked_objects(float angle);
  // The bar position from `last` towards `requested` (before its wrap)
  // that the marked atoms reach before they would come too close.
  int reachable(int requested) const;

  MoleculeScene& s_;
  BondRotationControls& c_;
};

}  // namespace molecule
