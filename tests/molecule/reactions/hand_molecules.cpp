/*
 * Writes the small test molecules of the worked figures straight into molecule 0 of a
 * ReactionBench, one put_centre call per carbon or heavy centre. Each call lists all four slots in
 * slot order, giving for each the neighbour's label, atomic number, position, bond order and bond
 * label. The two centres of a bond each name the other and share one bond label, so the scene
 * builder later makes one cylinder per bond. Hydrogens exist only as slots, placed with at() along
 * fixed in-plane unit vectors, and an empty {} entry leaves its slot empty.
 */
#include "hand_molecules.h"

namespace molecule::testing {
namespace {

// The point `length` from `origin` along `direction`, which is a true distance only for a unit
// direction; at({0, 0, 0}, 10.7, kUpLeft) is (-5.35, 9.2665, 0).
Point3f at(Point3f origin, float length, Point3f direction) { return origin + length * direction; }

// Unit vectors in the xy plane at 120, 240, 60 and 300 degrees from +x. The left pair splay
// hydrogens away from a carbon whose partner lies on +x, the right pair from one whose partner
// lies on -x.
constexpr Point3f kUpLeft{-0.5f, 0.866025f, 0};
constexpr Point3f kDownLeft{-0.5f, -0.866025f, 0};
constexpr Point3f kUpRight{0.5f, 0.866025f, 0};
constexpr Point3f kDownRight{0.5f, -0.866025f, 0};

}  // namespace

// Both carbons keep the double bond BDAAB1 in slot 0 and leave slot 3 empty for the atom an
// addition brings.
void hand_ethene(ReactionBench& b) {
  const Point3f a{0, 0, 0}, c{13.4f, 0, 0};
  b.put_centre(0, "C1AAA", a,
               {{"C1AAB", 6, c, 2, "BDAAB1"},
                {"H1AAC", 1, at(a, 10.7f, kUpLeft), 1, "BDAAC1"},
                {"H1AAD", 1, at(a, 10.7f, kDownLeft), 1, "BDAAD1"},
                {}});
  b.put_centre(1, "C1AAB", c,
               {{"C1AAA", 6, a, 2, "BDAAB1"},
                {"H1AAE", 1, at(c, 10.7f, kUpRight), 1, "BDAAE1"},
                {"H1AAF", 1, at(c, 10.7f, kDownRight), 1, "BDAAF1"},
                {}});
}

// `ti` and `ki` swap the indices of the terminal and central carbons, and the far end, when
// written, is always index 2.
void hand_cumulene(ReactionBench& b, bool oxygen, bool central_first) {
  const Point3f t{0, 0, 0}, k{13.4f, 0, 0}, far{26.8f, 0, 0};
  const int ti = central_first ? 1 : 0, ki = central_first ? 0 : 1;
  b.put_centre(ti, "C1AAA", t,
               {{"C1AAB", 6, k, 2, "BDAAB1"},
                {"H1AAC", 1, at(t, 10.7f, kUpLeft), 1, "BDAAC1"},
                {"H1AAD", 1, at(t, 10.7f, kDownLeft), 1, "BDAAD1"},
                {}});
  if (oxygen) {
    // Ketene: the central carbon fills only two slots, with the oxygen 12.0 beyond it on +x.
    b.put_centre(ki, "C1AAB", k, {{"C1AAA", 6, t, 2, "BDAAB1"}, {"O1AAE", 8, {25.4f, 0, 0}, 2, "BDAAE1"}, {}, {}});
    return;
  }
  b.put_centre(ki, "C1AAB", k, {{"C1AAA", 6, t, 2, "BDAAB1"}, {"C1AAE", 6, far, 2, "BDAAE1"}, {}, {}});
  b.put_centre(2, "C1AAE", far,
               {{"C1AAB", 6, k, 2, "BDAAE1"},
                {"H1AAF", 1, at(far, 10.7f, kUpRight), 1, "BDAAF1"},
                {"H1AAG", 1, at(far, 10.7f, kDownRight), 1, "BDAAG1"},
                {}});
}

void hand_butatriene(ReactionBench& b) {
  const Point3f a{0, 0, 0}, c{13.4f, 0, 0}, left{-13.4f, 0, 0}, right{26.8f, 0, 0};
  // The inner carbons hold only their two double bonds, with slots 2 and 3 empty; the end carbons
  // carry the hydrogens, splayed left at -13.4 and right at 26.8.
  b.put_centre(0, "C1AAA", a, {{"C1AAB", 6, c, 2, "BDAAB1"}, {"C1AAC", 6, left, 2, "BDAAC1"}, {}, {}});
  b.put_centre(1, "C1AAB", c, {{"C1AAA", 6, a, 2, "BDAAB1"}, {"C1AAD", 6, right, 2, "BDAAD1"}, {}, {}});
  b.put_centre(2, "C1AAC", left,
               {{"C1AAA", 6, a, 2, "BDAAC1"},
                {"H1AAE", 1, at(left, 10.7f, kUpLeft), 1, "BDAAE1"},
                {"H1AAF", 1, at(left, 10.7f, kDownLeft), 1, "BDAAF1"},
                {}});
  b.put_centre(3, "C1AAD", right,
               {{"C1AAB", 6, c, 2, "BDAAD1"},
                {"H1AAG", 1, at(right, 10.7f, kUpRight), 1, "BDAAG1"},
                {"H1AAH", 1, at(right, 10.7f, kDownRight), 1, "BDAAH1"},
                {}});
}

void hand_aldehyde(ReactionBench& b, int o_slot, int c_slot, int h_slot) {
  const Point3f a{0, 0, 0};
  // The methyl carbon sits 15.3 along the 120-degree direction, at about (-7.65, 13.25, 0).
  const Point3f methyl = at(a, 15.3f, kUpLeft);
  // `o_slot`, `c_slot` and `h_slot` must be distinct indices from 0 to 3; the leftover entry keeps
  // its default empty label and so stays empty.
  HandSlot slots[4]{};
  slots[o_slot] = {"O1AAB", 8, at(a, 12.2f, {1, 0, 0}), 2, "BDAAB1"};
  slots[c_slot] = {"C1AAC", 6, methyl, 1, "BDAAC1"};
  slots[h_slot] = {"H1AAD", 1, at(a, 10.7f, kDownLeft), 1, "BDAAD1"};
  b.put_centre(0, "C1AAA", a, {slots[0], slots[1], slots[2], slots[3]});
  // The methyl carbon fills all four slots, with its hydrogens along -x, +y and +z.
  b.put_centre(1, "C1AAC", methyl,
               {{"C1AAA", 6, a, 1, "BDAAC1"},
                {"H1AAE", 1, at(methyl, 10.7f, {-1, 0, 0}), 1, "BDAAE1"},
                {"H1AAF", 1, at(methyl, 10.7f, {0, 1, 0}), 1, "BDAAF1"},
                {"H1AAG", 1, at(methyl, 10.7f, {0, 0, 1}), 1, "BDAAG1"}});
}

void hand_carbonyl_cumulene(ReactionBench& b, bool carbon_dioxide) {
  const Point3f c{0, 0, 0};
  if (carbon_dioxide) {
    // Carbon dioxide: both oxygens lie 11.6 from the carbon on the x axis, and no other centre is
    // written.
    b.put_centre(0, "C1AAA", c, {{"O1AAB", 8, {-11.6f, 0, 0}, 2, "BDAAB1"}, {"O1AAC", 8, {11.6f, 0, 0}, 2, "BDAAC1"}, {}, {}});
    return;
  }
  const Point3f far{13.4f, 0, 0};
  b.put_centre(0, "C1AAA", c, {{"O1AAB", 8, {-12.0f, 0, 0}, 2, "BDAAB1"}, {"C1AAC", 6, far, 2, "BDAAC1"}, {}, {}});
  // The CH2 hydrogens sit 10.7 from (13.4, 0, 0) along the 60 and 300 degree directions: 13.4 +
  // 5.35 = 18.75, and y is ±9.2665.
  b.put_centre(1, "C1AAC", far,
               {{"C1AAA", 6, c, 2, "BDAAC1"},
                {"H1AAD", 1, {18.75f, 9.2665f, 0}, 1, "BDAAD1"},
                {"H1AAE", 1, {18.75f, -9.2665f, 0}, 1, "BDAAE1"},
                {}});
}

}  // namespace molecule::testing
