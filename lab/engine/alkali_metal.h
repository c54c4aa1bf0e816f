#pragma once
// The alkali-metal piece floating on the water of a vessel.

#include "lab/engine/reaction_engine.h"
#include "lab/model/lab.h"

namespace lab {

// One reaction step of piece p (kind 320) resting on a vessel: it takes the
// vessel's water, reacts by its own equations, gives water and products
// back, shrinks with its metal, floats on the liquid surface, jitters,
// hisses (potassium pops once and burns in its flame colour) and sends
// bubbles up from where it floats. Sounds only in a flavour with sounds.
// Products that do not fit a full vessel stay with the piece.
void alkali_metal_step(Lab& lab, ReactionEngine& engine, int& p);

}  // namespace lab
