#include "molecule/build/connect_carbon.h"

#include <cmath>
#include <optional>

#include "molecule/build/builder_support.h"
#include "molecule/model/vector_helpers.h"

namespace molecule {
namespace {

constexpr float kNitrogenOxygenLength = 14.2f;
constexpr float kSulfurLength = 17.84f;
constexpr float kSingleLength = 15.3f;
constexpr float kDoubleLength = 13.4f;
constexpr float kTripleLength = 12.1f;
constexpr double kConeAngle = 1.2304571408333334;  // 70.5 degrees
constexpr float kDoubleParentRadius = 10.0901f;
constexpr float kAngle120 = 2.0943952f;
constexpr float kAngle240 = 4.1887903f;
constexpr float kAngle125 = 2.1816616f;
constexpr float kTrigonalX = 0.5f, kTrigonalZ = 0.86603f;

// The working state of one call: copies of the parent and the new record,
// written back only when the call succeeds.
struct Work {
  Centre parent;
  Centre fresh;
  int new_index = 0;
  NewLabels labels;
};

bool any_order(const Centre& c, int order) {
  for (const BondSlot& s : c.slots)
    if (s.bond_order == order) return true;
  return false;
}

int count_order(const Centre& c, int order) {
  int n = 0;
  for (const BondSlot& s : c.slots) n += s.bond_order == order ? 1 : 0;
  return n;
}

bool all_atomic(const Centre& c, std::int32_t atomic_number) {
  for (const BondSlot& s : c.slots)
    if (s.atomic_number != atomic_number) return false;
  return true;
}

int count_heavy(const Centre& c) {
  int n = 0;
  for (const BondSlot& s : c.slots) n += is_heavy(s) ? 1 : 0;
  return n;
}

// The first slot in `order` for which `test` holds; -1 for none.
template <std::size_t N, class Test>
int first_slot(const int (&order)[N], Test test) {
  for (int k : order)
    if (test(k)) return k;
  return -1;
}

// --- Single bond -------------------------------------------------------------

// Turns parent slot k into the new carbon at length L and starts the new
// centre with its link back (atomic number z, order 1).
void convert_slot(Work& w, int k, float length, std::int32_t z) {
  BondSlot& slot = w.parent.slots[k];
  slot.atomic_number = kCarbon;
  slot.label.set(0, 'C');
  slot.bond_order = 1;
  slot.set_position(w.parent.position() + length * slot.direction());
  start_new_centre(w.fresh, w.new_index, w.parent, k, z, 1);
}

// The three hydrogens of the new methyl: u[0] into slot 1, u[1] slot 2,
// u[2] slot 3. Slot 2 takes H1, slot 3 H2, slot 1 H3.
void write_methyl_hydrogens(Work& w, const std::array<Point3f, 3>& u) {
  static constexpr int kLabelOfSlot[4] = {0, 3, 1, 2};
  const Point3f q = w.fresh.position();
  for (int s = 1; s <= 3; ++s)
    write_slot(w.fresh.slots[s], kHydrogen, w.labels.atom(kLabelOfSlot[s], 'H'), q, kCarbonHydrogenLength, u[s - 1],
               1, w.labels.bond(kLabelOfSlot[s]));
}

// Circle placement about the new bond d: the three hydrogens make 109.5
// degrees with it. Nothing when the circle is not defined.
std::optional<std::array<Point3f, 3>> circle_directions(Point3f d, Point3f q, float radius) {
  const float offset = static_cast<float>(kCarbonHydrogenLength * std::cos(kConeAngle));
  const Point3f centre = q + offset * d;
  const std::array<Point3f, 3> p = points_around_axis(d, centre, radius);
  // p[0] goes to slot 2, p[1] to slot 3, p[2] to slot 1.
  auto u2 = unit(p[0] - q), u3 = unit(p[1] - q), u1 = unit(p[2] - q);
  if (!u1 || !u2 || !u3) return std::nullopt;
  return std::array<Point3f, 3>{*u1, *u2, *u3};
}

float circle_radius() { return static_cast<float>(kCarbonHydrogenLength * std::sin(kConeAngle)); }

// Staggered against the parent's other bonds: per picked slot k, the slots
// whose negated directions the new slots 1, 2, 3 take.
constexpr int kStaggered[4][3] = {{1, 3, 2}, {0, 3, 2}, {0, 3, 1}, {0, 1, 2}};
// Copied from a saturated centre whose slot m runs the same way.
constexpr int kCopied[4][3] = {{1, 3, 2}, {0, 3, 2}, {1, 3, 0}, {1, 0, 2}};

std::array<Point3f, 3> negated_directions(const Centre& c, const int (&slots)[3]) {
  return {-c.slots[slots[0]].direction(), -c.slots[slots[1]].direction(), -c.slots[slots[2]].direction()};
}

bool place_circle(Work& w, Point3f d, float radius) {
  auto u = circle_directions(d, w.fresh.position(), radius);
  if (!u) return false;
  write_methyl_hydrogens(w, *u);
  return true;
}

// Rows of the nitrogen, sulfur and oxygen parents: the first tried slot
// holding a picked hydrogen or halogen becomes the carbon.
bool single_on_hetero_atom(Work& w, std::int32_t element) {
  static constexpr int kNitrogenSlots[] = {0, 1, 2};
  static constexpr int kSulfurSlots[] = {0};
  static constexpr int kOxygenSlots[] = {0, 1};
  std::span<const int> tried = element == kNitrogen ? std::span<const int>(kNitrogenSlots)
                               : element == kSulfur ? std::span<const int>(kSulfurSlots)
                                                    : std::span<const int>(kOxygenSlots);
  const float length = element == kSulfur ? kSulfurLength : kNitrogenOxygenLength;
  for (int k : tried) {
    const BondSlot& s = w.parent.slots[k];
    if (!is_h_or_x_slot(s) || s.selected_mark != 1) continue;
    const Point3f d = s.direction();
    convert_slot(w, k, length, element);
    return place_circle(w, d, circle_radius());
  }
  // A picked atom in a slot not tried: no carbon can go there.
  return false;
}

bool single_on_methane(Work& w) {
  static constexpr int kOrder[] = {0, 1, 2, 3};
  const int k = first_slot(kOrder, [&](int s) { return w.parent.slots[s].selected_mark == 1; });
  if (k < 0) return false;
  convert_slot(w, k, kSingleLength, kCarbon);
  write_methyl_hydrogens(w, negated_directions(w.parent, kStaggered[k]));
  return true;
}

// A carbon with a triple bond: its hydrogen or halogen becomes the carbon;
// the hydrogens follow a saturated centre lying on the same axis, if any.
bool single_on_triple(Work& w, std::span<const Centre> records) {
  static constexpr int kOrder[] = {1, 2, 0, 3};
  const int k =
      first_slot(kOrder, [&](int s) { return is_h_or_x_slot(w.parent.slots[s]) && w.parent.slots[s].bond_order == 1; });
  if (k < 0) return false;
  const Point3f d = w.parent.slots[k].direction();
  w.parent.slots[k].label.set(1, w.labels.digit());
  convert_slot(w, k, kSingleLength, kCarbon);
  const Point3f back = w.fresh.slots[0].direction();
  static constexpr int kSearch[] = {0, 2, 3, 1};
  for (int j = 0; j < w.new_index; ++j) {
    const Centre& c = records[static_cast<std::size_t>(j)];
    if (count_order(c, 1) != kSlotsPerCentre) continue;
    const int m = first_slot(kSearch, [&](int s) {
      const Point3f e = c.slots[s].direction();
      return is_opposite(back.x, back.y, back.z, e.x, e.y, e.z);
    });
    if (m < 0) continue;
    write_methyl_hydrogens(w, negated_directions(c, kCopied[m]));
    return true;
  }
  return place_circle(w, d, circle_radius());
}

bool single_on_double(Work& w) {
  if (count_order(w.parent, 2) > 1) return false;
  if (count_heavy(w.parent) > 2) return false;
  static constexpr int kOrder[] = {0, 2, 3, 1};
  const int k = first_slot(kOrder, [&](int s) { return w.parent.slots[s].selected_mark != 0; });
  if (k < 0 || !is_terminal_atom(w.parent.slots[k].atomic_number)) return false;
  const Point3f d = w.parent.slots[k].direction();
  convert_slot(w, k, kSingleLength, kCarbon);
  return place_circle(w, d, kDoubleParentRadius);
}

// A mark on a heavy slot moves to the last hydrogen among its candidates.
void move_misplaced_mark(Centre& parent) {
  static constexpr int kOrder[] = {0, 2, 3, 1};
  static constexpr int kCandidates[4][3] = {{2, 3, 1}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
  for (int k : kOrder) {
    BondSlot& s = parent.slots[k];
    if (s.selected_mark != 1 || is_terminal_atom(s.atomic_number)) continue;
    s.selected_mark = 0;
    for (int c : kCandidates[k]) {
      if (parent.slots[c].atomic_number != kHydrogen) continue;
      for (int other : kCandidates[k]) parent.slots[other].selected_mark = 0;
      parent.slots[c].selected_mark = 1;
    }
  }
}

bool single_on_saturated(Work& w) {
  bool any_h_or_x = false;
  for (const BondSlot& s : w.parent.slots) any_h_or_x = any_h_or_x || is_h_or_x_slot(s);
  if (!any_h_or_x) return false;
  move_misplaced_mark(w.parent);
  static constexpr int kOrder[] = {0, 1, 2, 3};
  const int k = first_slot(kOrder, [&](int s) {
    return is_h_or_x_slot(w.parent.slots[s]) && w.parent.slots[s].selected_mark == 1;
  });
  if (k < 0) return false;
  convert_slot(w, k, kSingleLength, kCarbon);
  write_methyl_hydrogens(w, negated_directions(w.parent, kStaggered[k]));
  return true;
}

bool single_bond(Work& w, std::span<const Centre> records) {
  const std::int32_t element = centre_element(w.parent);
  if (element == kNitrogen || element == kSulfur || element == kOxygen) return single_on_hetero_atom(w, element);
  if (all_atomic(w.parent, kHydrogen)) return single_on_methane(w);
  if (any_order(w.parent, 3)) return single_on_triple(w, records);
  if (any_order(w.parent, 2)) return single_on_double(w);
  if (count_order(w.parent, 1) == kSlotsPerCentre) return single_on_saturated(w);
  return false;  // an empty slot and no multiple bond: nothing to convert
}

// --- Double and triple bonds ------------------------------------------------------

// Parent slot k becomes the new carbon along d at length L with order m.
void make_multiple_carbon(Work& w, int k, Point3f d, float length, std::int32_t order, bool set_digit) {
  BondSlot& slot = w.parent.slots[k];
  slot.atomic_number = kCarbon;
  slot.bond_order = order;
  slot.label.set(0, 'C');
  if (set_digit) slot.label.set(1, w.labels.digit());
  slot.set_direction(d);
  slot.set_position(w.parent.position() + length * d);
  start_new_centre(w.fresh, w.new_index, w.parent, k, kCarbon, order);
}

// A hydrogen of the new centre: slot 2 takes H1, slot 1 takes H3.
void write_new_hydrogen(Work& w, int slot, Point3f u) {
  const int n = slot == 2 ? 1 : 3;
  write_slot(w.fresh.slots[slot], kHydrogen, w.labels.atom(n, 'H'), w.fresh.position(), kCarbonHydrogenLength, u, 1,
             w.labels.bond(n));
}

// A parent hydrogen re-placed along u; its labels stay.
void replace_parent_hydrogen(Work& w, int slot, Point3f u) {
  BondSlot& s = w.parent.slots[slot];
  s.atomic_number = kHydrogen;
  s.bond_order = 1;
  s.set_direction(u);
  s.set_position(w.parent.position() + kCarbonHydrogenLength * u);
}

std::optional<Point3f> turned(Point3f axis, Point3f point, Point3f v, float angle) {
  return unit(rotate_vector_about_axis(axis, point, v, angle));
}

bool double_on_methane(Work& w) {
  struct Row {
    int carbon, minus_h, plus_h, emptied;
  };
  static constexpr Row kRows[4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {2, 1, 0, 3}, {0, 1, 2, 3}};
  static constexpr int kOrder[] = {0, 1, 2, 3};
  const int k = first_slot(kOrder, [&](int s) { return w.parent.slots[s].selected_mark != 0; });
  if (k < 0) return false;
  const Row& r = kRows[k];
  empty_slot(w.parent.slots[r.emptied]);
  make_multiple_carbon(w, r.carbon, {-1, 0, 0}, kDoubleLength, 2, true);
  replace_parent_hydrogen(w, r.minus_h, {kTrigonalX, 0, -kTrigonalZ});
  replace_parent_hydrogen(w, r.plus_h, {kTrigonalX, 0, kTrigonalZ});
  write_new_hydrogen(w, 1, {-kTrigonalX, 0, -kTrigonalZ});
  write_new_hydrogen(w, 2, {-kTrigonalX, 0, kTrigonalZ});
  return true;
}

bool double_one_heavy(Work& w) {
  static constexpr int kOrder[] = {0, 2, 3, 1};
  const int heavy = first_slot(kOrder, [&](int s) { return is_heavy(w.parent.slots[s]); });
  const int picked = picked_slot(w.parent);
  if (heavy < 0 || picked < 0 || picked == heavy) return false;
  struct Row {
    int carbon, hydrogen, emptied;
  };
  static constexpr Row kRows[4] = {{1, 2, 3}, {0, 2, 3}, {1, 0, 3}, {1, 0, 2}};  // by heavy slot 0, 1, 2, 3
  const Row& r = kRows[heavy];
  const Point3f a = w.parent.slots[heavy].direction();
  const auto n = unit(cross(a, w.parent.slots[picked].direction()));
  if (!n) return false;
  const Point3f p = w.parent.position();
  const auto v120 = turned(*n, p, a, kAngle120), v240 = turned(*n, p, a, kAngle240);
  if (!v120 || !v240) return false;
  empty_slot(w.parent.slots[r.emptied]);
  make_multiple_carbon(w, r.carbon, *v120, kDoubleLength, 2, false);
  replace_parent_hydrogen(w, r.hydrogen, *v240);
  const Point3f q = w.fresh.position(), e = -*v120;
  const auto h2 = turned(*n, q, e, kAngle240), h1 = turned(*n, q, e, kAngle120);
  if (!h1 || !h2) return false;
  write_new_hydrogen(w, 2, *h2);
  write_new_hydrogen(w, 1, *h1);
  return true;
}

bool double_two_heavy(Work& w) {
  static constexpr int kOrder[] = {0, 2, 3, 1};
  const int first = first_slot(kOrder, [&](int s) { return is_heavy(w.parent.slots[s]); });
  int second = -1;
  for (int s : kOrder)
    if (s != first && is_heavy(w.parent.slots[s])) second = s;
  if (first < 0 || second < 0) return false;
  struct Row {
    int low, high, carbon, emptied;
  };
  static constexpr Row kRows[] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}, {1, 2, 0, 3}, {2, 3, 1, 0}, {1, 3, 0, 2}};
  const int low = std::min(first, second), high = std::max(first, second);
  const Row* row = nullptr;
  for (const Row& r : kRows)
    if (r.low == low && r.high == high) row = &r;
  if (row == nullptr) return false;
  const Point3f a = w.parent.slots[first].direction(), b = w.parent.slots[second].direction();
  const auto n = unit(cross(b, a));
  if (!n) return false;
  const auto c = turned(*n, w.parent.position(), a, kAngle125);
  if (!c) return false;
  empty_slot(w.parent.slots[row->emptied]);
  make_multiple_carbon(w, row->carbon, *c, kDoubleLength, 2, false);
  const Point3f q = w.fresh.position(), e = -*c;
  const auto h2 = turned(*n, q, e, kAngle120), h1 = turned(*n, q, e, kAngle240);
  if (!h1 || !h2) return false;
  write_new_hydrogen(w, 2, *h2);
  write_new_hydrogen(w, 1, *h1);
  return true;
}

// A terminal =CH2: the new carbon continues the double bond on the far
// side, and its hydrogens lie parallel to the parent's former ones.
bool double_on_double(Work& w) {
  const Centre& p = w.parent;
  for (const BondSlot& s : p.slots)
    if (s.atomic_number == kOxygen) return false;
  if (count_order(p, 2) != 1) return false;
  static constexpr int kAll[] = {0, 1, 2, 3};
  const int partner = first_slot(kAll, [&](int s) { return p.slots[s].bond_order == 2; });
  for (int s : kAll)
    if (s != partner && is_heavy(p.slots[s])) return false;
  struct Row {
    int carbon, emptied_a, emptied_b, new2_from, new1_from;
  };
  static constexpr Row kRows[4] = {{1, 2, 3, 2, 1}, {0, 2, 3, 2, 0}, {1, 0, 3, 0, 1}, {1, 0, 2, 0, 1}};
  const Row& r = kRows[partner];
  // The directions come from the parent's hydrogens: those the table names
  // first, then any other hydrogen slot.
  int from[2] = {r.new2_from, r.new1_from};
  int hydrogens[4], nh = 0;
  for (int s : kAll)
    if (p.slots[s].atomic_number == kHydrogen) hydrogens[nh++] = s;
  if (nh < 2) return false;
  for (int& f : from)
    if (p.slots[f].atomic_number != kHydrogen) f = -1;
  for (int& f : from) {
    if (f != -1) continue;
    for (int i = 0; i < nh && f == -1; ++i)
      if (hydrogens[i] != from[0] && hydrogens[i] != from[1]) f = hydrogens[i];
  }
  const auto d2 = unit(p.slots[from[0]].direction()), d1 = unit(p.slots[from[1]].direction());
  const auto d = unit(-p.slots[partner].direction());
  if (!d1 || !d2 || !d) return false;
  empty_slot(w.parent.slots[r.emptied_a]);
  empty_slot(w.parent.slots[r.emptied_b]);
  make_multiple_carbon(w, r.carbon, *d, kDoubleLength, 2, false);
  write_new_hydrogen(w, 2, *d2);
  write_new_hydrogen(w, 1, *d1);
  return true;
}

bool double_bond(Work& w) {
  const Centre& p = w.parent;
  const std::int32_t element = centre_element(p);
  if (element != kCarbon) return false;
  if (all_atomic(p, kHydrogen)) return double_on_methane(w);
  if (count_order(p, 1) == kSlotsPerCentre) {
    const int h = count_heavy(p);
    if (h == 1) return double_one_heavy(w);
    if (h == 2) return double_two_heavy(w);
    return false;  // three or more heavy neighbours, or a hydrogen picked on nothing
  }
  if (any_order(p, 2)) return double_on_double(w);
  return false;  // a triple bond, or an empty slot
}

bool triple_on_methane(Work& w) {
  struct Row {
    int carbon, kept, cleared_a, cleared_b;
  };
  static constexpr Row kRows[4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {2, 1, 0, 3}, {3, 1, 0, 2}};
  static constexpr int kOrder[] = {0, 1, 2, 3};
  const int k = first_slot(kOrder, [&](int s) { return w.parent.slots[s].selected_mark != 0; });
  if (k < 0) return false;
  const Row& r = kRows[k];
  const auto d = unit(w.parent.slots[r.carbon].direction());
  if (!d) return false;
  empty_slot(w.parent.slots[r.cleared_a]);
  empty_slot(w.parent.slots[r.cleared_b]);
  make_multiple_carbon(w, r.carbon, *d, kTripleLength, 3, true);
  replace_parent_hydrogen(w, r.kept, -*d);
  write_new_hydrogen(w, 1, *d);
  return true;
}

bool triple_one_heavy(Work& w) {
  static constexpr int kOrder[] = {1, 0, 2, 3};
  const int heavy = first_slot(kOrder, [&](int s) { return is_heavy(w.parent.slots[s]); });
  if (heavy < 0) return false;
  struct Row {
    int carbon, cleared_a, cleared_b;
  };
  static constexpr Row kRows[4] = {{1, 2, 3}, {0, 2, 3}, {1, 0, 3}, {1, 0, 2}};  // by heavy slot 0, 1, 2, 3
  const Row& r = kRows[heavy];
  const auto d = unit(-w.parent.slots[heavy].direction());
  if (!d) return false;
  empty_slot(w.parent.slots[r.cleared_a]);
  empty_slot(w.parent.slots[r.cleared_b]);
  make_multiple_carbon(w, r.carbon, *d, kTripleLength, 3, false);
  write_new_hydrogen(w, 1, *d);
  return true;
}

bool triple_bond(Work& w) {
  const Centre& p = w.parent;
  if (centre_element(p) != kCarbon) return false;
  if (all_atomic(p, kHydrogen)) return triple_on_methane(w);
  if (any_order(p, 3) || any_order(p, 2)) return false;
  if (count_order(p, 1) != kSlotsPerCentre) return false;
  return count_heavy(p) == 1 && triple_one_heavy(w);
}

}  // namespace

bool is_opposite(float ax, float ay, float az, float bx, float by, float bz) {
  const float a[3] = {ax, ay, az}, b[3] = {bx, by, bz};
  for (int i = 0; i < 3; ++i) {
    if (!(std::fabs(std::fabs(a[i]) - std::fabs(b[i])) < 0.01f)) return false;
    const float sum = -a[i] - b[i];
    if (!(sum > -0.01f && sum < 0.01f)) return false;
  }
  return true;
}

bool connect_carbon(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count) {
  if (!valid_frame(records, new_index, parent, digit, count)) return false;
  Centre& parent_record = records[static_cast<std::size_t>(parent)];
  Centre& new_record = records[static_cast<std::size_t>(new_index)];
  const std::int32_t order = new_record.slots[0].bond_order;
  auto finish = [&](bool attached) {
    clear_selected_marks(parent_record);
    clear_selected_marks(new_record);
    return attached;
  };
  if (order > 3) return false;  // no such bond: the marks stay for the caller
  if (order < 1) return finish(false);
  auto labels = NewLabels::make(records, count, digit, 3);
  if (!labels) return finish(false);
  Work w{parent_record, Centre{}, new_index, std::move(*labels)};
  w.fresh.index = new_index;
  w.fresh.drawn_mark = 1;
  w.fresh.slots[0].drawn_mark = 1;
  bool attached = false;
  switch (order) {
    case 1: attached = single_bond(w, records); break;
    case 2: attached = double_bond(w); break;
    default: attached = triple_bond(w); break;
  }
  if (!attached || !all_finite(w.parent) || !all_finite(w.fresh)) return finish(false);
  parent_record = w.parent;
  new_record = w.fresh;
  return finish(true);
}

}  // namespace molecule
