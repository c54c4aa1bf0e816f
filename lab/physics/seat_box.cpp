#include "lab/model/rongqi_slots.h"
#include "lab/physics/seat_box.h"

#include "lab/model/lab.h"
#include "lab/physics/bench_geometry.h"

namespace lab {
namespace {

// Rows of the parts, in unzoomed pixels up from the bottom of the stand's
// picture to the part's top, and the part's depth.
constexpr int kClampDepth = 18;
constexpr int kRingDepth = 12;
constexpr int kFootDepth = 15;

SeatBox box(const Extent& s, double left, double top, double right, double bottom) {
  const double z = s.z;
  return {to_pixel(s.x + left * z, 0), to_pixel(s.y + top * z, 0), to_pixel(s.x + right * z, 0),
          to_pixel(s.y + bottom * z, 0)};
}

}  // namespace

std::optional<SeatBox> seat_box(const Lab& lab, const SeatPreview& seat) {
  if (seat.support < 0 || seat.support >= lab.rq_count()) return std::nullopt;
  const RONGQI& s = lab.allrq[static_cast<std::size_t>(seat.support)];
  const Extent e = extent_of(lab, seat.support);
  const double half_w = e.w * 0.5, half_h = e.h * 0.5;
  switch (seat.code) {
    case kSupportStandClamp: {
      const double top = half_h - s[StandSlots::clamp_height];
      // The first variant's clamp reaches in from the rod on the left, the
      // second variant's clamp hangs from the rod further in.
      if (s.size == 1) return box(e, -half_w + 10, top - 4, -half_w + 40, top + kClampDepth + 4);
      return box(e, -half_w, top - 4, half_w - 20, top + kClampDepth);
    }
    case kSupportStandRing: {
      const double top = half_h - s[StandSlots::ring_height];
      return box(e, -half_w, top, half_w - 4, top + kRingDepth);
    }
    case kSupportStandFoot:
      return box(e, -half_w, half_h - kFootDepth, half_w, half_h);
    default:
      return box(e, -half_w, -half_h, half_w, half_h);
  }
}

}  // namespace lab
