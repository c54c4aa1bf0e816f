/*
 * Backs a slider dialog for a Kipp valve's opening, a fraction kept in the valve's opening slot.
 * Construction keeps the opening it found so cancel can restore it; slide writes each new position
 * straight into the slot, and the readers convert the fraction to slider and percent forms.
 */
#include "lab/play/valve_setting.h"

#include <algorithm>
#include <cmath>

#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "platform/number_text.h"

namespace lab {

ValveSetting::ValveSetting(Lab& lab, int index) : lab_(lab), index_(index), kept_(opening()) {}

// Null for a bad index or a non-valve, so every writer checks it.
double* ValveSetting::valve() const {
  if (index_ < 0 || index_ >= lab_.rq_count()) return nullptr;
  RONGQI& rq = lab_.allrq[static_cast<std::size_t>(index_)];
  return rq.kind == kKippValve ? &rq[KippSlots::opening] : nullptr;
}

// A missing or non-finite opening reads as 0.
double ValveSetting::opening() const {
  const double* v = valve();
  return v && std::isfinite(*v) ? *v : 0.0;
}

// Truncating then clamping maps an opening outside 0..1 onto the slider's ends.
int ValveSetting::slider_position() const {
  const double p = std::trunc(opening() * kSliderMaximum);
  return static_cast<int>(std::clamp(p, 0.0, static_cast<double>(kSliderMaximum)));
}

std::string ValveSetting::percent_text() const { return platform::format_real(opening() * 100); }

std::string ValveSetting::slide(int position) {
  // Integer division floors the percent; clamping first keeps it within 0 to 100.
  const int percent = std::clamp(position, 0, kSliderMaximum) * 100 / kSliderMaximum;
  if (double* v = valve()) *v = percent * 0.01;
  return std::to_string(percent);
}

void ValveSetting::cancel() {
  if (double* v = valve()) *v = kept_;
}

}  // namespace lab
