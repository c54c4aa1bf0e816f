#pragma once
// One end of a tube segment seen as a unit: its point and its binding.

#include <string>
#include <vector>

#include "lab/model/kinds.h"
#include "lab/model/tube.h"

namespace lab {

struct TubeEnd {
  int& x;
  int& y;
  int& kind;
  std::string& name;
  int& mark;
};

// End 1 or end 2 (any other value gives end 2) of a segment.
inline TubeEnd tube_end(DAOGUAN& t, int end) {
  if (end == 1) return TubeEnd{t.x1, t.y1, t.end1_kind, t.end1_name, t.end1_mark};
  return TubeEnd{t.x2, t.y2, t.end2_kind, t.end2_name, t.end2_mark};
}

// The other end's number.
constexpr int other_end(int end) { return end == 1 ? 2 : 1; }

// An end bound to an apparatus object (kinds 1 to 1000), not to a segment.
constexpr bool bound_to_object(int end_kind) { return end_kind >= 1 && end_kind <= 1000; }

// An end fitted into the port of an object (kinds 101 to 299).
constexpr bool in_object_port(int end_kind) { return end_kind > 100 && end_kind < 300; }

// An end joined to end 1 (kTubeKind) or end 2 (kTubeEnd2Kind) of another segment.
constexpr bool joined_to_tube(int end_kind) { return end_kind == kTubeKind || end_kind == kTubeEnd2Kind; }

// Clears the moved marks of both ends of every segment.
inline void clear_end_marks(std::vector<DAOGUAN>& tubes) {
  for (DAOGUAN& t : tubes) t.end1_mark = t.end2_mark = 0;
}

}  // namespace lab
