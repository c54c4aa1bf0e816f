// The sulfonic acid group (a sulfur centre and an oxygen centre) and the
// cyano group (a carbon centre holding its nitrogen by a triple bond).

#include "molecule/build/builder_support.h"
#include "molecule/build/connect_groups.h"
#include "molecule/model/vector_helpers.h"

namespace molecule {
namespace {

constexpr float kCarbonSulfur = 17.8f;
constexpr float kSulfurOxygenDouble = 14.5f;
constexpr float kSulfurOxygenSingle = 16.6f;
constexpr float kOxygenHydrogen = 9.42f;
// The oxygens' directions come from points on a circle of this radius about the bond axis, centred
// this far beyond the sulfur: each point lies sqrt(4.3^2 + 16.03^2), about 16.6, from the sulfur
// and about 75 degrees off the axis.
constexpr float kOxygenCircleOffset = 4.3f;
constexpr float kOxygenCircleRadius = 16.03f;
// Turning the sulfur by this angle about the normal through the hydroxyl oxygen gives the
// hydrogen's direction from that oxygen.
constexpr float kHydrogenTurn = -1.9111355543136597f;  // -109.5 degrees
constexpr float kCarbonNitrogenTriple = 11.6f;

// The parent-carbon length of a cyano group by the parent's label.
std::optional<float> cyano_length(const Centre& parent) {
  // Unlike oxygen_length in the hydroxyl builder, this goes by the first byte of the parent's
  // label rather than centre_element; any other letter refuses the cyano group.
  switch (parent.label[0]) {
    case 'C': return 15.3f;
    case 'N': return 14.7f;
    case 'O': return 14.0f;
    case 'S': return 17.8f;
    default: return std::nullopt;
  }
}

}  // namespace

bool connect_sulfo(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count) {
  if (!valid_frame(records, new_index, parent, digit, count)) return false;
  // Sulfonic acid makes two centres, so new_index + 1 must also lie inside the span.
  if (new_index + 1 >= static_cast<int>(records.size())) return false;
  Centre& parent_record = records[static_cast<std::size_t>(parent)];
  const int k = picked_slot(parent_record);
  // Four serials: the doubly bonded oxygens take 1 and 2, the singly bonded oxygen 3 and its
  // hydrogen 4, each bond taking the same number as its atom.
  const auto labels = NewLabels::make(records, count, digit, 4);
  if (k < 0 || !labels || !is_terminal_atom(parent_record.slots[k].atomic_number)) return false;

  Centre p = parent_record;
  Centre sulfur, oxygen;
  convert_picked_slot(p, k, kSulfur, 'S', kCarbonSulfur, sulfur, new_index);
  const Point3f s = sulfur.position(), u = p.slots[k].direction();
  const auto circle = points_around_axis(u, s + kOxygenCircleOffset * u, kOxygenCircleRadius);
  const auto d1 = unit(circle[0] - s), d2 = unit(circle[1] - s), d3 = unit(circle[2] - s);
  if (!d1 || !d2 || !d3) return false;
  write_slot(sulfur.slots[2], kOxygen, labels->atom(1, 'O'), s, kSulfurOxygenDouble, *d1, 2, labels->bond(1));
  write_slot(sulfur.slots[3], kOxygen, labels->atom(2, 'O'), s, kSulfurOxygenDouble, *d2, 2, labels->bond(2));
  // Slot 1 holds the singly bonded oxygen, and the oxygen centre below is started from sulfur's
  // slot 1, so this write comes first.
  write_slot(sulfur.slots[1], kOxygen, labels->atom(3, 'O'), s, kSulfurOxygenSingle, *d3, 1, labels->bond(3));
  start_new_centre(oxygen, new_index + 1, sulfur, 1, kSulfur, 1);
  const Point3f o = oxygen.position();
  // The hydrogen turns in the plane of the sulfur's bond to the parent and its S-O single bond; a
  // zero normal, from parallel bonds, refuses.
  const Point3f axis = cross(sulfur.slots[0].direction(), *d3);
  if (!unit(axis)) return false;
  const auto dh = unit(rotate_point_about_axis(axis, o, s, kHydrogenTurn) - o);
  if (!dh) return false;
  write_slot(oxygen.slots[1], kHydrogen, labels->atom(4, 'H'), o, kOxygenHydrogen, *dh, 1, labels->bond(4));
  // All three centres must be finite before any record is written, so a refusal leaves the records
  // untouched.
  if (!all_finite(p) || !all_finite(sulfur) || !all_finite(oxygen)) return false;
  clear_selected_marks(p);
  parent_record = p;
  records[static_cast<std::size_t>(new_index)] = sulfur;
  records[static_cast<std::size_t>(new_index + 1)] = oxygen;
  return true;
}

bool connect_cyano(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count) {
  if (!valid_frame(records, new_index, parent, digit, count)) return false;
  Centre& parent_record = records[static_cast<std::size_t>(parent)];
  const int k = picked_slot(parent_record);
  const auto length = cyano_length(parent_record);
  const auto labels = NewLabels::make(records, count, digit, 1);
  if (k < 0 || !length || !labels || !is_terminal_atom(parent_record.slots[k].atomic_number)) return false;

  Centre p = parent_record;
  Centre carbon;
  convert_picked_slot(p, k, kCarbon, 'C', *length, carbon, new_index);
  carbon.slots[0].drawn_mark = 1;
  // The nitrogen goes along the picked bond's own direction, so parent, carbon and nitrogen lie on
  // one line, with a triple C-N bond and one new serial.
  write_slot(carbon.slots[1], kNitrogen, labels->atom(1, 'N'), carbon.position(), kCarbonNitrogenTriple,
             p.slots[k].direction(), 3, labels->bond(1));
  if (!all_finite(p) || !all_finite(carbon)) return false;
  clear_selected_marks(p);
  parent_record = p;
  records[static_cast<std::size_t>(new_index)] = carbon;
  return true;
}

}  // namespace molecule
