/*
 * Deletes a carbon centre that is not in a ring and caps with hydrogens the bonds its neighbours
 * had to it. A Deletion works on a copy of the first count records: run picks a case by the
 * deleted centre's bond orders, rewrites the neighbours, turns the centre into a hole with index
 * -1, and checks that nothing still names it and every value is finite. If atoms then clash, the
 * pieces left behind are pushed apart. The caller's records are overwritten only when the outcome
 * is deleted; refused and crowded leave them as they were.
 */
#include "molecule/build/delete_carbon.h"

#include <cmath>
#include <optional>
#include <vector>

#include "molecule/build/builder_support.h"
#include "molecule/model/atom_clash.h"
#include "molecule/model/vector_helpers.h"

namespace molecule {
namespace {

constexpr double kAlpha = 0.34033920916666666;  // 19.5 degrees
constexpr double kBeta = 0.5235987833333333;    // 30 degrees
// kGamma shapes the cone caps: a hydrogen on a circle of radius kH sin(70.5) centred kH cos(70.5)
// behind a kept bond is kH from the centre and 109.5 degrees from that bond.
constexpr double kGamma = 1.2304571408333334;   // 70.5 degrees
constexpr double kBetween = 0.9555677795833333; // 54.75 degrees
constexpr float kSideOffset = 8.745f;
constexpr float kInnerConeRadius = 10.0901f;
constexpr float kH = kCarbonHydrogenLength;
// How far each piece left by the deletion moves away from the deleted
// carbon when the new hydrogens would sit on each other (1 angstrom).
constexpr float kSpread = 10.0f;

// Wherever this table is used, slots are tried in the order 0, 2, 3, 1, so the first match in that
// order wins.
constexpr int kSearchOrder[4] = {0, 2, 3, 1};

float cos_of(double a) { return static_cast<float>(std::cos(a)); }
float sin_of(double a) { return static_cast<float>(std::sin(a)); }

// The fixed directions of a new methane's slots 0 to 3.
std::array<Point3f, 4> methane_directions() {
  // Slot 0 points straight up; slot 2 is (-cos 19.5, -sin 19.5, 0), whose y of -0.334 is cos
  // 109.5; slots 1 and 3 mirror each other in z with y = -cos 70.5, so all three are unit vectors
  // 109.5 degrees from slot 0.
  const float ca = cos_of(kAlpha), sa = sin_of(kAlpha), sb = sin_of(kBeta), cb = cos_of(kBeta), cg = cos_of(kGamma);
  return {Point3f{0, 1, 0}, Point3f{ca * sb, -cg, ca * cb}, Point3f{-ca, -sa, 0}, Point3f{ca * sb, -cg, -ca * cb}};
}

// One deletion, worked on a copy of the molecule's records.
class Deletion {
 public:
  // Only the first count records are copied, so centres beyond count are neither read nor changed;
  // index must lie below count.
  Deletion(std::span<const Centre> records, int index, int count, std::span<const AtomSite> others)
      : work_(records.begin(), records.begin() + count),
        others_(others.begin(), others.end()),
        index_(index),
        count_(count) {
    const Centre& d = work_[static_cast<std::size_t>(index)];
    // key_ is D's atom label, so any occupied slot holding it is a bond to D; digit_ is read from
    // label byte 1 as a decimal digit.
    key_ = d.label;
    digit_ = static_cast<std::uint8_t>(d.label[1] - '0');
    dead_at_ = d.position();
    // before_ keeps the positions as they were, for the clash test and for finding which pieces
    // touched D.
    before_ = work_;
  }

  // Runs the case of D's bonds: refused when the deletion cannot be done
  // soundly, crowded when its atoms would sit on others.
  DeleteOutcome run() {
    // The case is picked from D's four slots: all single, else any double (split by D's hydrogen
    // count), else any triple; a D that fits none of these is refused.
    const Centre& d = dead();
    int singles = 0, doubles = 0, triples = 0, hydrogens = 0;
    for (const BondSlot& s : d.slots) {
      singles += s.bond_order == 1 ? 1 : 0;
      doubles += s.bond_order == 2 ? 1 : 0;
      triples += s.bond_order == 3 ? 1 : 0;
      hydrogens += s.atomic_number == kHydrogen ? 1 : 0;
    }
    bool done = false;
    if (singles == kSlotsPerCentre) {
      done = saturated();
    } else if (doubles > 0) {
      done = hydrogens == 2 ? terminal_double() : hydrogens < 2 ? inner_double(hydrogens) : true;
    } else if (triples > 0) {
      done = triple();
    }
    if (!done) return DeleteOutcome::refused;
    // The hole is made before the check, so sound sees the final records; any neighbour still
    // naming D, or any value that is not finite, refuses.
    clean_up();
    if (!sound()) return DeleteOutcome::refused;
    // Crowded when make_room cannot end the clash; delete_carbon then drops the work copy, as on a
    // refusal.
    return make_room() ? DeleteOutcome::deleted : DeleteOutcome::crowded;
  }

  const std::vector<Centre>& records() const { return work_; }

 private:
  Centre& dead() { return work_[static_cast<std::size_t>(index_)]; }
  // A slot is a bond to D when it is occupied and its atom label equals D's.
  bool refers_to_dead(const BondSlot& s) const { return s.atomic_number != kNoAtom && s.label == key_; }

  // Each call makes a fresh set of four new labels from the current work copy, and one set is
  // taken for each neighbour rewritten.
  std::optional<NewLabels> label_set() const { return NewLabels::make(work_, count_, digit_, 4); }

  int slot_of_dead(const Centre& k) const {
    for (int s : kSearchOrder)
      if (refers_to_dead(k.slots[s])) return s;
    return -1;
  }

  // A hydrogen at `position`, seen from its centre along `direction`.
  static void put_hydrogen(BondSlot& slot, Point3f position, Point3f direction, const AtomLabel& label,
                           const BondLabel& bond) {
    write_slot_at(slot, kHydrogen, label, position, direction, 1, bond);
  }

  // A hydrogen at distance `length` along `direction` from k.
  static void put_hydrogen_along(BondSlot& slot, const Centre& k, float length, Point3f direction,
                                 const AtomLabel& label, const BondLabel& bond) {
    write_slot(slot, kHydrogen, label, k.position(), length, direction, 1, bond);
  }

  // --- Saturated carbon: each neighbour gets a hydrogen on the old bond line.
  bool saturated() {
    int n = 0;
    for (int j = 0; j < count_; ++j) {
      Centre& k = work_[static_cast<std::size_t>(j)];
      const int s = first_slot_of_dead(k);
      if (s < 0) continue;
      const auto labels = label_set();
      if (!labels) return false;
      ++n;
      if (n > 4) return false;
      BondSlot& slot = k.slots[s];
      slot.atomic_number = kHydrogen;
      slot.label = labels->atom(n, 'H');
      slot.bond_label = labels->bond(n);
      slot.set_position(k.position() + saturated_length(k) * slot.direction());
    }
    return true;
  }

  int first_slot_of_dead(const Centre& k) const {
    for (int s = 0; s < kSlotsPerCentre; ++s)
      if (refers_to_dead(k.slots[s])) return s;
    return -1;
  }

  // Oxygen, nitrogen and sulfur neighbours get their own X-H lengths; carbon and any other element
  // take kH.
  static float saturated_length(const Centre& k) {
    switch (centre_element(k)) {
      case kOxygen: return 9.42f;
      case kNitrogen: return 10.2f;
      case kSulfur: return 13.46f;
      default: return kH;
    }
  }

  // The labels of D's hydrogens, in the slot order 2, 1, 0, 3.
  std::vector<std::pair<AtomLabel, BondLabel>> dead_hydrogen_labels() {
    // These labels go to the hydrogens that replace the double bond on the partner, so D's
    // hydrogen serials live on.
    std::vector<std::pair<AtomLabel, BondLabel>> labels;
    for (int s : {2, 1, 0, 3})
      if (dead().slots[s].atomic_number == kHydrogen)
        labels.emplace_back(dead().slots[s].label, dead().slots[s].bond_label);
    return labels;
  }

  // --- D is a =CH2 end: its partner is rebuilt as a saturated carbon.
  bool terminal_double() {
    const auto taken = dead_hydrogen_labels();
    // Only a D with exactly two hydrogens whose one heavy neighbour is a double-bonded carbon is
    // treated as a =CH2 end.
    if (taken.size() != 2 || !only_heavy_neighbour_is_double_bonded_carbon()) return false;
    for (int j = 0; j < count_; ++j) {
      Centre& k = work_[static_cast<std::size_t>(j)];
      if (first_slot_of_dead(k) < 0) continue;
      const auto labels = label_set();
      if (!labels) return false;
      // h counts K's heavy neighbours besides its double-bonded carbon slot: ethene's other carbon
      // has none and becomes methane, while propene's middle carbon keeps its methyl, takes three
      // cone hydrogens and becomes the CH3 of ethane.
      int h = 0;
      for (int s = 0; s < kSlotsPerCentre; ++s) {
        if (k.slots[s].atomic_number != kCarbon || k.slots[s].bond_order != 2) continue;
        for (int t = 0; t < kSlotsPerCentre; ++t)
          if (t != s && is_heavy(k.slots[t])) ++h;
      }
      if (h == 0) {
        fixed_methane(k, {0, 2, 3, 1}, *labels);
        continue;
      }
      if (h == 1) return cone_from_dead_labels(k, taken);
      if (h == 2) return between_from_dead_labels(k, taken);
      return false;  // K keeps three heavy neighbours besides D: it cannot take two hydrogens
    }
    return true;
  }

  // A file can mark a hydrogen's bond as double; such a D is no =CH2 end,
  // and rebuilding its other neighbours as methanes would cut their bonds.
  bool only_heavy_neighbour_is_double_bonded_carbon() {
    int heavy = 0;
    bool double_to_carbon = false;
    for (const BondSlot& s : dead().slots) {
      if (!is_heavy(s)) continue;
      ++heavy;
      // Assigned rather than or-ed; with heavy == 1 it holds the value for D's only heavy slot.
      double_to_carbon = s.atomic_number == kCarbon && s.bond_order == 2;
    }
    return heavy == 1 && double_to_carbon;
  }

  // K as a new methane: the slots in `roles` take the fixed directions of
  // slots 0, 2, 3, 1 and the labels H1 to H4.
  void fixed_methane(Centre& k, const std::array<int, 4>& roles, const NewLabels& labels) {
    // Worked: roles {0, 2, 3, 1} put slot 0 along (0, 1, 0) with H1, slot 2 along dirs[2] with H2,
    // slot 3 along dirs[3] with H3 and slot 1 along dirs[1] with H4, each kH from K; K's old slot
    // directions are not used.
    const auto dirs = methane_directions();
    static constexpr int kFixed[4] = {0, 2, 3, 1};
    for (int i = 0; i < 4; ++i)
      put_hydrogen_along(k.slots[roles[i]], k, kH, dirs[kFixed[i]], labels.atom(i + 1, 'H'), labels.bond(i + 1));
  }

  // The bond label of D's slot that holds K.
  BondLabel dead_bond_to(const Centre& k) {
    // An empty bond label means D holds no slot for K, and cone_from_dead_labels then refuses.
    for (const BondSlot& s : dead().slots)
      if (s.atomic_number != kNoAtom && s.label == k.label) return s.bond_label;
    return {};
  }

  // Three hydrogens on a cone about K's one remaining single bond, taking
  // over D's hydrogen labels and D's own label.
  bool cone_from_dead_labels(Centre& k, const std::vector<std::pair<AtomLabel, BondLabel>>& taken) {
    static constexpr int kOrder[] = {0, 2, 3, 1};
    // The kept bond is K's first single heavy slot in the order 0, 2, 3, 1; kSlots, indexed by
    // that slot number, lists the other three.
    int kept = -1;
    for (int s : kOrder)
      if (kept < 0 && is_heavy(k.slots[s]) && k.slots[s].bond_order == 1) kept = s;
    if (kept < 0) return false;
    static constexpr int kSlots[4][3] = {{2, 3, 1}, {0, 3, 2}, {0, 3, 1}, {0, 2, 1}};  // by kept slot
    const Point3f u = k.slots[kept].direction();
    // q lies kH cos(70.5) behind K along the kept bond and the circle has radius kH sin(70.5), so
    // each hydrogen is kH from K and 109.5 degrees from the kept bond.
    const Point3f q = k.position() - kH * cos_of(kGamma) * u;
    const auto points = points_around_axis(-u, q, kH * sin_of(kGamma));
    AtomLabel own = key_;
    own.set(0, 'H');
    // The first two hydrogens take D's hydrogen labels; the third takes D's own label with 'H' in
    // byte 0 and D's bond label to K, so it keeps D's serial.
    const std::pair<AtomLabel, BondLabel> labels[3] = {taken[0], taken[1], {own, dead_bond_to(k)}};
    if (labels[2].second.empty()) return false;
    for (int i = 0; i < 3; ++i) {
      const auto w = unit(points[i] - k.position());
      if (!w) return false;
      put_hydrogen_along(k.slots[kSlots[kept][i]], k, kH, *w, labels[i].first, labels[i].second);
    }
    return true;
  }

  // Two hydrogens between K's two remaining single bonds, 10.7 from K.
  // Plus and minus slots by the pair (a, b) of kept bonds.
  bool place_between(Centre& k, int a, int b, int plus, int minus, const std::pair<AtomLabel, BondLabel>& plus_labels,
                     const std::pair<AtomLabel, BondLabel>& minus_labels) {
    // n is normal to the plane of the two kept bonds; a zero normal, from parallel bonds, refuses.
    const auto n = unit(cross(k.slots[b].direction(), k.slots[a].direction()));
    if (!n) return false;
    const Point3f v = unit_vector_from_midpoint(k.slots[a].position(), k.slots[b].position(), k.position());
    // m lies kH cos(54.75) from K along v, and the two hydrogens sit kSideOffset above and below
    // the kept bonds' plane from m; the plus slot takes the +n side.
    const Point3f m = k.position() + kH * cos_of(kBetween) * v;
    const auto up = unit(m + kSideOffset * *n - k.position()), down = unit(m - kSideOffset * *n - k.position());
    if (!up || !down) return false;
    put_hydrogen(k.slots[plus], m + kSideOffset * *n, *up, plus_labels.first, plus_labels.second);
    put_hydrogen(k.slots[minus], m - kSideOffset * *n, *down, minus_labels.first, minus_labels.second);
    return true;
  }

  bool between_from_dead_labels(Centre& k, const std::vector<std::pair<AtomLabel, BondLabel>>& taken) {
    struct Row {
      int a, b, plus, minus;
    };
    // Pairs are tried in this order and the first pair of single heavy slots wins; plus and minus
    // name the other two slots, so kept 0 and 2 put hydrogens in 3 and 1.
    static constexpr Row kRows[] = {{0, 2, 3, 1}, {0, 3, 2, 1}, {0, 1, 2, 3}, {2, 3, 0, 1}, {2, 1, 0, 3}, {3, 1, 0, 2}};
    auto kept = [&](int s) { return is_heavy(k.slots[s]) && k.slots[s].bond_order == 1; };
    for (const Row& r : kRows)
      if (kept(r.a) && kept(r.b)) return place_between(k, r.a, r.b, r.plus, r.minus, taken[0], taken[1]);
    return false;
  }

  // --- D inside a double-bonded chain.
  bool inner_double(int dead_hydrogens) {
    // For each centre naming D, a single bond becomes a hydrogen on the old line, a double bond
    // rebuilds that partner and ends the scan of its slots, and any other order refuses.
    for (int j = 0; j < count_; ++j) {
      Centre& k = work_[static_cast<std::size_t>(j)];
      for (int b : kSearchOrder) {
        if (!refers_to_dead(k.slots[b])) continue;
        const auto labels = label_set();
        if (!labels) return false;
        if (k.slots[b].bond_order == 1) {
          put_hydrogen_along(k.slots[b], k, kH, k.slots[b].direction(), labels->atom(1, 'H'), labels->bond(1));
        } else if (k.slots[b].bond_order == 2) {
          if (!rebuild_partner(k, b, dead_hydrogens, *labels)) return false;
          break;
        } else {
          return false;
        }
      }
    }
    return true;
  }

  bool rebuild_partner(Centre& k, int b, int dead_hydrogens, const NewLabels& labels) {
    // Each row lists the three slots of K other than b; b = 1 gives 2, 3, 0.
    static constexpr int kRoles[4][3] = {{2, 3, 1}, {2, 3, 0}, {0, 3, 1}, {2, 0, 1}};
    const int(&o)[3] = kRoles[b];
    int n = 0;
    for (int s : o) n += k.slots[s].atomic_number == kHydrogen ? 1 : 0;
    // Two hydrogens among them make K a =CH2 end, rebuilt whole as methane with slot b along (0,
    // 1, 0); one hydrogen goes to inner_cone, and three refuse.
    if (n == 2) {
      fixed_methane(k, {b, o[0], o[1], o[2]}, labels);
      return true;
    }
    if (n == 1) return inner_cone(k, b, o, labels);
    if (n != 0) return false;
    // With no hydrogen, the first pair of single heavy slots keeps its bonds while H1 goes to slot
    // b and H2 to the third slot; otherwise borrowed_directions is tried.
    const int pairs[3][3] = {{o[0], o[1], o[2]}, {o[0], o[2], o[1]}, {o[1], o[2], o[0]}};
    auto kept = [&](int s) { return is_heavy(k.slots[s]) && k.slots[s].bond_order == 1; };
    for (const auto& p : pairs)
      if (kept(p[0]) && kept(p[1]))
        return place_between(k, p[0], p[1], b, p[2], {labels.atom(1, 'H'), labels.bond(1)},
                             {labels.atom(2, 'H'), labels.bond(2)});
    return borrowed_directions(k, b, o, dead_hydrogens, labels);
  }

  bool inner_cone(Centre& k, int b, const int (&o)[3], const NewLabels& labels) {
    int r = -1;
    for (int i = 0; i < 3 && r < 0; ++i)
      if (is_heavy(k.slots[o[i]])) r = i;
    if (r < 0) return false;
    const int slots[3][3] = {{b, o[1], o[2]}, {b, o[0], o[2]}, {b, o[1], o[0]}};  // by R in o1, o2, o3
    // The axis points away from K's first heavy slot in o; the three hydrogens go to slot b and
    // the two other slots of o, labelled H1 to H3.
    const Point3f axis = -k.slots[o[r]].direction();
    const Point3f q = k.position() + kH * cos_of(kGamma) * axis;
    const auto points = points_around_axis(axis, q, kInnerConeRadius);
    for (int i = 0; i < 3; ++i) {
      const auto w = unit(points[i] - k.position());
      if (!w) return false;
      put_hydrogen(k.slots[slots[r][i]], points[i], *w, labels.atom(i + 1, 'H'), labels.bond(i + 1));
    }
    return true;
  }

  // K is the middle of cumulated double bonds: its two new hydrogens take
  // directions from D's substituents or from the far end of its other
  // double bond.
  bool borrowed_directions(Centre& k, int b, const int (&o)[3], int dead_hydrogens, const NewLabels& labels) {
    const Centre& d = dead();
    int heavy = 0;
    for (const BondSlot& s : d.slots) heavy += is_heavy(s) ? 1 : 0;
    std::optional<Point3f> e1, e2;
    // With one hydrogen on D, K takes the directions of D's first single heavy bond and of D's
    // hydrogen.
    if (dead_hydrogens == 1) {
      for (const BondSlot& s : d.slots) {
        if (!e1 && is_heavy(s) && s.bond_order == 1) e1 = unit(s.direction());
        if (!e2 && s.atomic_number == kHydrogen) e2 = unit(s.direction());
      }
    } else if (heavy == 3) {
      static constexpr int kPairs[6][2] = {{0, 2}, {0, 3}, {0, 1}, {2, 3}, {2, 1}, {3, 1}};
      // The loop does not stop, so the last pair of single slots in this order sets e1 and e2.
      for (const auto& p : kPairs)
        if (d.slots[p[0]].bond_order == 1 && d.slots[p[1]].bond_order == 1) {
          e1 = unit(d.slots[p[0]].direction());
          e2 = unit(d.slots[p[1]].direction());
        }
    } else if (heavy == 2) {
      const Point3f along = k.slots[b].direction();
      // With two heavy neighbours, the directions come from the first centre other than D with a
      // double bond along K's bond to D: the reverses of its first two single bonds in search
      // order.
      for (int j = 0; j < count_ && !e1; ++j) {
        const Centre& w = work_[static_cast<std::size_t>(j)];
        if (j == index_ || !has_matching_bond(w, along.x, along.y, along.z)) continue;
        for (int s : kSearchOrder) {
          if (w.slots[s].bond_order != 1) continue;
          if (!e1) {
            e1 = unit(-w.slots[s].direction());
          } else if (!e2) {
            e2 = unit(-w.slots[s].direction());
          }
        }
        if (!e2) return false;  // the far end has only one single bond
      }
    }
    if (!e1 || !e2) return false;
    int second = -1, emptied = -1;
    // K keeps its other double bond, slot b and second take the two hydrogens, and emptied is
    // cleared; a double bond in o[0], for example, puts H2 in o[2] and empties o[1].
    if (k.slots[o[0]].bond_order == 2) second = o[2], emptied = o[1];
    else if (k.slots[o[1]].bond_order == 2) second = o[2], emptied = o[0];
    else if (k.slots[o[2]].bond_order == 2) second = o[0], emptied = o[1];
    if (second < 0) return false;
    put_hydrogen_along(k.slots[b], k, kH, *e1, labels.atom(1, 'H'), labels.bond(1));
    put_hydrogen_along(k.slots[second], k, kH, *e2, labels.atom(2, 'H'), labels.bond(2));
    empty_slot(k.slots[emptied]);
    return true;
  }

  // --- D with a triple bond.
  bool triple() {
    for (int j = 0; j < count_; ++j) {
      Centre& k = work_[static_cast<std::size_t>(j)];
      // A triple partner is rebuilt and its remaining slots are skipped; bond orders other than 1
      // and 3 refuse.
      for (int s : kSearchOrder) {
        BondSlot& slot = k.slots[s];
        if (!refers_to_dead(slot)) continue;
        if (slot.bond_order == 1) {
          // The cap keeps D's digit and serial.
          slot.atomic_number = kHydrogen;
          slot.label = make_atom_label('H', key_[1], label_serial(key_));
          slot.set_position(k.position() + kH * slot.direction());
        } else if (slot.bond_order == 3) {
          if (!rebuild_triple_partner(k, s)) return false;
          break;
        } else {
          return false;
        }
      }
    }
    return true;
  }

  bool rebuild_triple_partner(Centre& k, int t) {
    const auto labels = label_set();
    if (!labels) return false;
    int single = -1;
    for (int s = 0; s < kSlotsPerCentre; ++s)
      if (single < 0 && s != t && k.slots[s].bond_order == 1 && k.slots[s].atomic_number > 0) single = s;
    if (single < 0) return false;
    struct Row {
      int triple, single, p1, p2, p3;
    };
    // Each row maps the triple slot and the kept single slot to the three slots that take
    // hydrogens: triple 0 with single 2 fills 0, 3 and 1. Deleting the CH end of propyne thus
    // leaves its middle carbon as the CH3 of ethane.
    static constexpr Row kRows[] = {{0, 2, 0, 3, 1}, {0, 3, 0, 2, 1}, {0, 1, 0, 3, 2}, {2, 0, 2, 3, 1},
                                    {2, 3, 0, 2, 1}, {2, 1, 0, 3, 2}, {3, 2, 0, 3, 1}, {3, 0, 3, 2, 1},
                                    {3, 1, 0, 3, 2}, {1, 2, 0, 3, 1}, {1, 3, 0, 2, 1}, {1, 0, 1, 3, 2}};
    const Row* row = nullptr;
    for (const Row& r : kRows)
      if (r.triple == t && r.single == single) row = &r;
    if (row == nullptr) return false;
    const auto u = unit(k.slots[single].direction());
    if (!u) return false;
    // As in the =CH2 cone, q sits kH cos(70.5) behind K and the radius is kH sin(70.5), placing
    // each hydrogen kH from K.
    const Point3f q = k.position() - kH * cos_of(kGamma) * *u;
    const auto points = points_around_axis(*u, q, kH * sin_of(kGamma));
    const int slots[3] = {row->p1, row->p2, row->p3};
    for (int i = 0; i < 3; ++i) {
      const auto w = unit(points[i] - k.position());
      if (!w) return false;
      put_hydrogen(k.slots[slots[i]], points[i], *w, labels->atom(i + 1, 'H'), labels->bond(i + 1));
    }
    return true;
  }

  // --- D becomes a hole.
  void clean_up() {
    // D is cleared but keeps its slot count and every drawn, moved and selected mark; index -1
    // marks it as a hole, which make_room skips.
    Centre& d = dead();
    const std::int32_t slot_count = d.slot_count;
    const std::uint8_t drawn = d.drawn_mark, moved = d.moved_mark;
    std::array<std::array<std::uint8_t, 3>, kSlotsPerCentre> marks{};
    for (int s = 0; s < kSlotsPerCentre; ++s)
      marks[s] = {d.slots[s].selected_mark, d.slots[s].drawn_mark, d.slots[s].moved_mark};
    d.clear();
    d.index = -1;
    d.slot_count = slot_count;
    d.drawn_mark = drawn;
    d.moved_mark = moved;
    for (int s = 0; s < kSlotsPerCentre; ++s) {
      d.slots[s].selected_mark = marks[s][0];
      d.slots[s].drawn_mark = marks[s][1];
      d.slots[s].moved_mark = marks[s][2];
    }
  }

  // No slot names the deleted centre any more, and nothing is undefined.
  bool sound() const {
    for (const Centre& c : work_) {
      if (!all_finite(c)) return false;
      for (const BondSlot& s : c.slots)
        if (refers_to_dead(s)) return false;
    }
    return true;
  }

  // --- The pieces the deletion left must not overlap: the caps of a
  // deleted chain carbon both lie on its old place (0.75 angstrom apart),
  // so each piece moves straight away from it until nothing is too close.
  bool make_room() {
    // Without a clash nothing moves.
    if (!clashes()) return true;
    std::vector<int> piece(work_.size(), -1);
    int pieces = 0;
    for (std::size_t c = 0; c < work_.size(); ++c)
      if (piece[c] < 0 && work_[c].index == static_cast<int>(c)) mark_piece(piece, static_cast<int>(c), pieces++);
    // With fewer than two pieces there is nothing to pull apart, so the result is crowded.
    if (pieces < 2) return false;
    // Each piece moves kSpread along the line from D's old place to its centre that held D; a
    // piece that never touched D stays where it is.
    for (int p = 0; p < pieces; ++p) {
      const auto away = piece_direction(piece, p);
      if (!away) continue;
      for (std::size_t c = 0; c < work_.size(); ++c)
        if (piece[c] == p) shift_centre(work_[c], kSpread * *away);
    }
    return !clashes();
  }

  // Compares the work copy against before_ and against the caller's other atoms.
  bool clashes() const { return moved_atoms_clash(work_, count_, before_, count_, others_); }

  // Every live centre reached from c through its slots gets piece number p.
  void mark_piece(std::vector<int>& piece, int c, int p) const {
    // A stack walk: a live centre joins the piece when its label matches an occupied slot of a
    // centre already in it.
    std::vector<int> open{c};
    piece[static_cast<std::size_t>(c)] = p;
    while (!open.empty()) {
      const Centre& at = work_[static_cast<std::size_t>(open.back())];
      open.pop_back();
      for (const BondSlot& s : at.slots) {
        if (s.empty()) continue;
        for (std::size_t j = 0; j < work_.size(); ++j)
          if (piece[j] < 0 && work_[j].index == static_cast<int>(j) && work_[j].label == s.label) {
            piece[j] = p;
            open.push_back(static_cast<int>(j));
          }
      }
    }
  }

  // Away from the deleted carbon, seen from the piece's centre that held it.
  std::optional<Point3f> piece_direction(const std::vector<int>& piece, int p) const {
    // The first centre of the piece that named D in before_ sets the direction; if it sits exactly
    // on D's old place, unit fails and the piece stays.
    for (std::size_t c = 0; c < work_.size(); ++c) {
      if (piece[c] != p) continue;
      for (const BondSlot& s : before_[c].slots)
        if (refers_to_dead(s)) return unit(work_[c].position() - dead_at_);
    }
    return std::nullopt;
  }

  // A translation: the centre and its occupied slots move together, and bond directions stay as
  // they were.
  static void shift_centre(Centre& centre, Point3f by) {
    centre.set_position(centre.position() + by);
    for (BondSlot& s : centre.slots)
      if (!s.empty()) s.set_position(s.position() + by);
  }

  // work_ is edited in place, before_ is its unchanged copy, and others_ holds the caller's other
  // atoms, which new positions must also keep clear of.
  std::vector<Centre> work_;
  std::vector<Centre> before_;
  std::vector<AtomSite> others_;
  Point3f dead_at_{};
  int index_;
  int count_;
  AtomLabel key_;
  std::uint8_t digit_ = 1;
};

}  // namespace

// True when the centre has a double bond and the first slot in search order whose direction
// matches (x, y, z) within 0.0001 per component has some other single-bonded slot; later matching
// slots are not tried.
bool has_matching_bond(const Centre& centre, float x, float y, float z) {
  bool has_double = false;
  for (const BondSlot& s : centre.slots) has_double = has_double || s.bond_order == 2;
  if (!has_double) return false;
  for (int m : kSearchOrder) {
    const BondSlot& s = centre.slots[m];
    if (!(std::fabs(s.dx - x) < 0.0001f && std::fabs(s.dy - y) < 0.0001f && std::fabs(s.dz - z) < 0.0001f)) continue;
    for (int t = 0; t < kSlotsPerCentre; ++t)
      if (t != m && centre.slots[t].bond_order == 1) return true;
    return false;
  }
  return false;
}

bool delete_carbon(std::span<Centre> records, int centre, int count) {
  // No other atoms are passed, so only the molecule's own atoms are tested for clashes, and
  // crowded counts as failure.
  return delete_carbon(records, centre, count, {}) == DeleteOutcome::deleted;
}

DeleteOutcome delete_carbon(std::span<Centre> records, int centre, int count, std::span<const AtomSite> others) {
  if (count < 1 || count > static_cast<int>(records.size()) || centre < 0 || centre >= count)
    return DeleteOutcome::refused;
  const Centre& d = records[static_cast<std::size_t>(centre)];
  // Only a live, non-ring carbon of a known molecule is deleted; a hole or an out-of-range centre
  // is refused before any copy is made.
  if (d.index != centre || d.label.empty() || d.label[0] != 'C' || is_ring_atom(d.label)) return DeleteOutcome::refused;
  if (molecule_of_atom_label(d.label) < 0) return DeleteOutcome::refused;
  Deletion deletion(records, centre, count, others);
  const DeleteOutcome outcome = deletion.run();
  // The work copy of count records replaces the caller's only on success.
  if (outcome == DeleteOutcome::deleted)
    std::copy(deletion.records().begin(), deletion.records().end(), records.begin());
  return outcome;
}

}  // namespace molecule
