/*
 * Runs one vessel's dissolution step on a fresh ReactionEngine.
 */
#include "lab/engine/dissolution.h"

#include "lab/engine/reaction_engine.h"

namespace lab {

void dissolve_rq(Lab& lab, int i) {
  ReactionEngine engine;
  engine.dissolve_rq(lab, i);
}

}  // namespace lab
