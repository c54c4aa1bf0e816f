#pragma once
// Named slots. An object record keeps the kind-dependent fields in numbered
// storage (opt, ext, dval0..dval3; a tube segment its dg_int), because that
// is the order the lab document stores them in. What a slot holds depends
// on the kind, so each kind declares its slots once, by name, in a table of
// these descriptors (rongqi_slots.h, tube.h), and code reaches a slot
// through the record's operator[] with that name: rq[StandSlots::ring].
// A descriptor is a compile-time constant; the access costs what the
// numbered one did.

#include <cstddef>

namespace lab {

struct RONGQI;

constexpr std::size_t kOptSlots = 18;
constexpr std::size_t kExtSlots = 20;
constexpr std::size_t kTubeIntSlots = 5;

namespace detail {
// Reached only while a slot table is compiled: an index out of range stops
// the build there.
inline void slot_index_out_of_range() {}
consteval std::size_t checked_slot(std::size_t index, std::size_t count) {
  if (index >= count) slot_index_out_of_range();
  return index;
}
}  // namespace detail

// One of the 18 general integers (RONGQI::opt).
struct OptSlot {
  consteval explicit OptSlot(std::size_t i) : index(detail::checked_slot(i, kOptSlots)) {}
  std::size_t index;
};

// One of the 20 extra integers (RONGQI::ext).
struct ExtSlot {
  consteval explicit ExtSlot(std::size_t i) : index(detail::checked_slot(i, kExtSlots)) {}
  std::size_t index;
};

// One of the kind-dependent reals (RONGQI::dval0 .. dval3).
struct RealSlot {
  double RONGQI::*field;
};

// One of the five integers of a tube segment (DAOGUAN::dg_int).
struct TubeSlot {
  consteval explicit TubeSlot(std::size_t i) : index(detail::checked_slot(i, kTubeIntSlots)) {}
  std::size_t index;
};

// Two general integers holding a point.
struct OptPoint {
  OptSlot x, y;
};

// Four general integers holding a rectangle.
struct OptBox {
  OptSlot left, top, right, bottom;
};

}  // namespace lab
