/*
 * Scans the objects in order for the first one whose gas escapes through an open mouth, and wraps
 * its name in the notice text.
 */
#include "lab/model/rongqi_slots.h"
#include "lab/physics/gas_escape_notice.h"

#include "lab/model/lab.h"

namespace lab {
namespace {

bool tube_end_in(const Lab& lab, const RONGQI& rq) {
  for (const DAOGUAN& dg : lab.alldg) {
    // Either end of any tube counts when both its name and its kind match.
    if ((dg.end1_name == rq.name && dg.end1_kind == rq.kind) || (dg.end2_name == rq.name && dg.end2_kind == rq.kind))
      return true;
  }
  return false;
}

bool escapes_through_open_mouth(const Lab& lab, const RONGQI& rq) {
  // Only kinds strictly between 100 and 200 qualify.
  const bool reaction_vessel = rq.kind > 100 && rq.kind < 200;
  return reaction_vessel && rq.heat_kind != 0 && rq.gas_made > 0 && rq[VesselSlots::stopper] == 0 && rq.state != kInverted &&
         tube_end_in(lab, rq);
}

}  // namespace

std::string gas_escape_notice(const Lab& lab) {
  for (const RONGQI& rq : lab.allrq) {
    if (escapes_through_open_mouth(lab, rq)) return kGasEscapesBefore + rq.name + kGasEscapesAfter;
  }
  return {};
}

}  // namespace lab
