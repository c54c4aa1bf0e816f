// The hydroxyl group.

#include <optional>

#include "molecule/build/builder_support.h"
#include "molecule/build/connect_groups.h"

namespace molecule {
namespace {

// The length of the new hydroxyl hydrogen; delete_carbon's saturated_length gives an oxygen the
// same 9.42 when it caps one.
constexpr float kOxygenHydrogen = 9.42f;
constexpr float kHydroxylAngle = 1.8675023f;  // 107 degrees

// The parent-oxygen length by the parent's element.
std::optional<float> oxygen_length(const Centre& parent) {
  // Only carbon, nitrogen, sulfur and oxygen parents get a length; any other element gives
  // nullopt, and connect_hydroxyl then refuses.
  switch (centre_element(parent)) {
    case kCarbon: return 14.21f;
    case kNitrogen: return 13.16f;
    case kSulfur: return 16.93f;
    case kOxygen: return 14.74f;
    default: return std::nullopt;
  }
}

}  // namespace

bool connect_hydroxyl(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count) {
  if (!valid_frame(records, new_index, parent, digit, count)) return false;
  Centre& parent_record = records[static_cast<std::size_t>(parent)];
  Centre& new_record = records[static_cast<std::size_t>(new_index)];
  const int k = picked_slot(parent_record);
  const auto length = oxygen_length(parent_record);
  const auto labels = NewLabels::make(records, count, digit, 3);
  // Every check, including the label set of which only serial 3 is used, comes before the first
  // write, so a false return leaves the records untouched.
  if (k < 0 || !length || !labels || !is_terminal_atom(parent_record.slots[k].atomic_number)) return false;

  // The parent and the new oxygen centre are built as copies and written back together only after
  // both pass all_finite.
  Centre p = parent_record;
  Centre fresh;
  // The reference is read from p before convert_picked_slot turns slot k into the oxygen.
  const Point3f r = reference_direction(p, k);
  convert_picked_slot(p, k, kOxygen, 'O', *length, fresh, new_index);
  fresh.slots[0].drawn_mark = 1;
  const auto u = direction_at_angle(fresh.position(), p.position(), fresh.slots[0].direction(), r, kHydroxylAngle);
  if (!u) return false;
  write_slot(fresh.slots[1], kHydrogen, labels->atom(3, 'H'), fresh.position(), kOxygenHydrogen, *u, 1,
             labels->bond(3));
  if (!all_finite(p) || !all_finite(fresh)) return false;
  clear_selected_marks(p);
  parent_record = p;
  new_record = fresh;
  return true;
}

}  // namespace molecule
