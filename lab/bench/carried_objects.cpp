#include "lab/model/rongqi_slots.h"
#include "lab/bench/carried_objects.h"

namespace lab {

int carried_object(const Lab& lab, int support, int how) {
  if (support < 0 || support >= lab.rq_count()) return -1;
  const std::string& name = lab.allrq[static_cast<std::size_t>(support)].name;
  for (int i = 0; i < lab.rq_count(); ++i) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
    if (i == support || rq.support_kind == kSupportNone || rq.support_name != name) continue;
    if (how == 0 || rq.support_kind == how) return i;
  }
  return -1;
}

std::optional<std::string_view> part_removal_refusal(const Lab& lab, int i, std::string_view item) {
  if (i < 0 || i >= lab.rq_count() || lab.allrq[static_cast<std::size_t>(i)].kind != kIronStand) return std::nullopt;
  const RONGQI& stand = lab.allrq[static_cast<std::size_t>(i)];
  // Taking the clamp off, or the ring off, or the gauze off or on (the
  // dish and the funnel sit on the bare ring, beakers on the gauze).
  if (item == "N11" && stand[StandSlots::clamp] == 1 && carried_object(lab, i, kSupportStandClamp) >= 0)
    return kClampHoldsSomething;
  const bool ring_change = item == "N14" || (item == "N12" && stand[StandSlots::ring] != 0);
  if (ring_change && carried_object(lab, i, kSupportStandRing) >= 0) return kRingHoldsSomething;
  return std::nullopt;
}

std::optional<std::string_view> removal_refusal(const Lab& lab, int i) {
  if (carried_object(lab, i) >= 0) return kCarriesSomething;
  return std::nullopt;
}

}  // namespace lab
