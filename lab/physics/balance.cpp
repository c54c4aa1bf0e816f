/*
 * Simulates each pan balance: sums what lies on its pans, turns the difference into a target beam
 * angle, swings the beam toward it a step at a time, and seats loads at the pans' heights.
 * balance_step runs balance_pan_masses, then target_angle and swing for every balance, keeping all
 * state in the balance's own record slots: masses, target, angle, swing end and swing speed.
 * set_balance_pans works separately, moving seated objects, what they carry and their tubes
 * through the attached-moves functions, and the weights of the box.
 */
#include "lab/physics/balance.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lab/engine/substances.h"
#include "lab/model/lab.h"
#include "lab/physics/attached_moves.h"
#include "lab/physics/bench_geometry.h"
#include "lab/physics/weight_box.h"

namespace lab {
namespace {

// Beam angle limit in degrees, both ways.
constexpr double kMaxAngle = 5.0;
// The rider's place along its travel of 112 adds up to 5 g to the right pan; place 56, for
// example, adds 2.5 g.
constexpr double kRiderGrams = 5.0;
constexpr double kRiderTravel = 112.0;

bool valid_balance(const Lab& lab, int b) {
  return b >= 0 && b < lab.rq_count() && lab.allrq[static_cast<std::size_t>(b)].kind == kBalance;
}

double load_of(const RONGQI& rq) {
  double grams = balance_tare(rq.size);
  const int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    if (substance_state(rq, k) != kGas) grams += rq.yp_mass[static_cast<std::size_t>(k)];
  }
  return grams;
}

double target_angle(double left, double right) {
  // The angle saturates at a gram of difference, with a heavier left side giving a negative angle:
  // left 3 g and right 1.5 g give -5°. Within a gram it is linear, so left 1.0 g and right 1.4 g
  // give 2°.
  if (left - right >= 1) return -kMaxAngle;
  if (left - right <= -1) return kMaxAngle;
  return (right - left) * kMaxAngle;
}

// One swing step: the beam moves by the swing speed towards the swing's
// end; near the end a new, smaller swing starts past the target, until
// the beam comes within 0.1° of the target and settles.
void swing(RONGQI& balance, double target) {
  double a = balance[BalanceSlots::beam_angle], m = balance[BalanceSlots::swing_end],
         s = balance[BalanceSlots::swing_speed];
  // A non-finite slot read from a document puts the beam straight at rest on the target.
  if (!std::isfinite(a) || !std::isfinite(m) || !std::isfinite(s)) a = m = target, s = 0;
  // While more than 1° from the swing's end, the beam keeps travelling toward it at the current
  // speed.
  if (a - m > 1) {
    a -= s;
  } else if (a - m < -1) {
    a += s;
  } else if (std::fabs(a - target) >= 0.1) {
    // A new swing aims at the mirror of the angle about the target (plus 0.1) at 1/27 of the gap
    // per step. Example: a = 0 and target = 2 give s ≈ 0.074 and m = 4.1; the beam climbs until
    // within 1° of 4.1, then from about 3.1 swings back toward about 1.0, each swing smaller.
    s = std::fabs(target - a) / 27;
    m = std::clamp(2 * target - a + 0.1, -kMaxAngle, kMaxAngle);
    if (a > m) {
      a -= s;
    } else if (a < m) {
      a += s;
    }
  } else {
    // Within 0.1° the beam snaps onto the target, and with a == m == target later steps keep
    // choosing this branch.
    a = m = target;
  }
  balance[BalanceSlots::beam_angle] = std::clamp(a, -kMaxAngle, kMaxAngle);
  balance[BalanceSlots::swing_end] = m;
  balance[BalanceSlots::swing_speed] = s;
}

}  // namespace

double balance_tare(int size) {
  switch (size) {
    case 0:
      return 0.1;
    case 100:
      return 10;
    case 200:
      return 15;
    case 250:
      return 18;
    case 500:
      return 20;
    default:
      return 0;
  }
}

void balance_pan_masses(Lab& lab, int b) {
  if (!valid_balance(lab, b)) return;
  RONGQI& balance = lab.allrq[static_cast<std::size_t>(b)];
  double left = 0, right = 0;
  for (const RONGQI& o : lab.allrq) {
    // Only objects seated directly on a pan of this balance count; things resting on them are not
    // added to the pan.
    if (o.support_name != balance.name) continue;
    if (o.support_kind == kSupportLeftPan) left += load_of(o);
    if (o.support_kind == kSupportRightPan) right += load_of(o);
  }
  const int w = weight_box_of_balance(lab, b);
  if (w >= 0) {
    const RONGQI& box = lab.allrq[static_cast<std::size_t>(w)];
    for (std::size_t k = 0; k < kWeights.size(); ++k) {
      // A weight's place slot in the box's record names the pan it lies on.
      if (box[kWeights[k].place] == kSupportLeftPan) left += kWeights[k].grams;
      if (box[kWeights[k].place] == kSupportRightPan) right += kWeights[k].grams;
    }
  }
  balance[BalanceSlots::left_mass] = left;
  // The rider adds to the right pan only.
  balance[BalanceSlots::right_mass] = right + balance[BalanceSlots::rider_place] * kRiderGrams / kRiderTravel;
}

void set_balance_pans(Lab& lab, int b) {
  if (!valid_balance(lab, b)) return;
  const double z = lab.zoom;
  const double tray = lab.picture_height(kMaskSlot + b);
  const std::string name = lab.allrq[static_cast<std::size_t>(b)].name;
  const int left_pan = lab.allrq[static_cast<std::size_t>(b)][BalanceSlots::left_pan.y];
  const int right_pan = lab.allrq[static_cast<std::size_t>(b)][BalanceSlots::right_pan.y];
  const auto seat_y = [&](int pan, int height, int fallback) {
    // Places an object's centre above the pan by half the tray and half its own height, less 8,
    // all zoomed: a pan at 300, tray 20, height 40 and zoom 1 give 278.
    return to_pixel(pan - (tray * 0.5 + height * 0.5 - 8) * z, fallback);
  };
  for (int o = 0; o < lab.rq_count(); ++o) {
    RONGQI& rq = lab.allrq[static_cast<std::size_t>(o)];
    if (rq.support_name != name) continue;
    if (rq.support_kind != kSupportLeftPan && rq.support_kind != kSupportRightPan) continue;
    const int pan = rq.support_kind == kSupportLeftPan ? left_pan : right_pan;
    const int y = seat_y(pan, lab.rq_height(o), rq.y);
    const int dy = sub_clamped(y, rq.y);
    rq.y = y;
    // Unmoved objects need no follow-up; moved ones carry what rests on them and their tube ends,
    // in the order the attached-moves functions expect.
    if (dy == 0) continue;
    const std::string moved = rq.name;
    move_rq_on_support(lab, moved, 0, dy);
    move_dg_with_rq(lab, moved, 0, dy);
  }
  const int w = weight_box_of_balance(lab, b);
  if (w < 0) return;
  RONGQI& box = lab.allrq[static_cast<std::size_t>(w)];
  for (std::size_t k = 0; k < kWeights.size(); ++k) {
    const int place = box[kWeights[k].place];
    if (place != kSupportLeftPan && place != kSupportRightPan) continue;
    int& wy = box[kWeights[k].centre.y];
    // Weights use their own picture heights in the same seating formula; a non-finite result keeps
    // the old y.
    wy = seat_y(place == kSupportLeftPan ? left_pan : right_pan, lab.picture_height(kWeights[k].picture_slot), wy);
  }
}

void balance_step(Lab& lab) {
  for (int b = 0; b < lab.rq_count(); ++b) {
    if (lab.allrq[static_cast<std::size_t>(b)].kind != kBalance) continue;
    balance_pan_masses(lab, b);
    RONGQI& balance = lab.allrq[static_cast<std::size_t>(b)];
    balance[BalanceSlots::target_angle] =
        target_angle(balance[BalanceSlots::left_mass], balance[BalanceSlots::right_mass]);
    swing(balance, balance[BalanceSlots::target_angle]);
  }
}

}  // namespace lab
