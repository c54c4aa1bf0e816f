/*
 * Wraps a vessel's substance arrays in bounds-checked helpers. substance_count clamps yp_count,
 * and the entry, state and name accessors build on it, returning null, 0 or an empty view outside
 * the range. Appending goes through the vessel's add_yp and turns a full vessel into a halted run.
 * trunc_int clamps a real before it becomes an int.
 */
#include "lab/engine/substances.h"

#include <cmath>
#include <limits>

#include "lab/engine/engine_messages.h"

namespace lab {

bool valid_rq(const Lab& lab, int i) { return i >= 0 && i < lab.rq_count(); }

int substance_count(const RONGQI& rq) {
  if (rq.yp_count < 0) return 0;
  // For example, a yp_count of 130 reads as kMaxSubstances and one of -3 as 0.
  return rq.yp_count > kMaxSubstances ? kMaxSubstances : rq.yp_count;
}

const YAOPIN* substance_entry(const RONGQI& rq, int k) {
  if (k < 0 || k >= substance_count(rq)) return nullptr;
  return rq.yp[static_cast<std::size_t>(k)].get();
}

int substance_state(const RONGQI& rq, int k) {
  const YAOPIN* e = substance_entry(rq, k);
  return e ? e->state : 0;
}

std::string_view substance_name(const RONGQI& rq, int k) {
  const YAOPIN* e = substance_entry(rq, k);
  return e ? std::string_view(e->full_name) : std::string_view();
}

int water_index(const Lab& lab, const RONGQI& rq) {
  if (!lab.water_entry) return -1;
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k)
    if (rq.yp[static_cast<std::size_t>(k)] == lab.water_entry) return k;
  return -1;
}

void halt_run(Lab& lab, std::string_view message) {
  if (lab.run_state == kStopped) return;
  // A paused run stays paused (something done on the bench meanwhile):
  // its Stop still brings back the bench of before Run. A running one is
  // stopped here and held by the run loop after the step.
  if (lab.run_state == kRunning) lab.run_state = kStopped;
  lab.notice(message);
}

int append_substance(Lab& lab, int i, const YpRef& entry) {
  if (!valid_rq(lab, i) || !entry) return -1;
  int k = lab.allrq[static_cast<std::size_t>(i)].add_yp(entry);
  // A negative index from add_yp means the vessel is full; the caller still gets -1.
  if (k < 0) halt_run(lab, msg::kVesselFull);
  return k;
}

int find_or_append_substance(Lab& lab, int i, const YpRef& entry) {
  if (!valid_rq(lab, i) || !entry) return -1;
  // An existing substance with the same full name is reused, so repeated calls add no duplicates.
  int k = lab.allrq[static_cast<std::size_t>(i)].find_yp_in_rq(entry->full_name);
  if (k >= 0) return k;
  return append_substance(lab, i, entry);
}

int trunc_int(double value) {
  if (std::isnan(value)) return 0;
  // The ends are tested before the cast because converting a real outside the int range is
  // undefined. For example, 3e9 gives INT_MAX and -2.7 truncates to -2.
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace lab
