#pragma once
// Tube segments (DAOGUAN) and gas paths over chains of them (BIG_DG).

#include <array>
#include <string>

#include "lab/model/slots.h"

namespace lab {

struct DAOGUAN {
  int dg_id = 0;          // 1 when drawn; no behaviour
  std::string name;       // "导管" + the running tube serial
  int x1 = 0, y1 = 0;     // end 1 on the canvas
  int x2 = 0, y2 = 0;     // end 2
  std::array<int, 4> dg_opt{};  // reserved, stored
  int variant = 0;        // 1, 2 L-shaped; 3 horizontal; 4 vertical; 5 straight
  std::string end1_name;  // object or tube end 1 enters; empty: free
  int end1_kind = 0;      // 0 free, an object kind, 1001/1002 joined to end 1/2 of a segment
  int end1_mark = 0;      // end 1 moved with the last drag
  std::string end2_name;
  int end2_kind = 0;
  int end2_mark = 0;
  // Further integers: named in TubeSlots below.
  std::array<int, kTubeIntSlots> dg_int{};
  std::array<double, 3> dg_d{};  // reserved, stored

  // Run fields, not saved.
  int flow_kind = -1;     // -1 none, 0 gas under a liquid, 1 liquid, 3 gas into a gas space
  double gas_passed = 0;  // amount that passed in the current step
  int flow_end = 0;       // end (1 or 2) where the flow leaves
  int selected = 0;       // inside the rubber band

  // A slot of dg_int by the name TubeSlots gives it.
  int& operator[](TubeSlot s) { return dg_int[s.index]; }
  const int& operator[](TubeSlot s) const { return dg_int[s.index]; }
};

// What a tube segment keeps in its numbered integers (dg_int).
struct TubeSlots {
  static constexpr TubeSlot fresh{0};      // 1 for a new segment; cleared by the gas-path builder
  static constexpr TubeSlot spare{1};      // no behaviour
  static constexpr TubeSlot visited{2};    // mark of chain walks
  static constexpr TubeSlot flow_look{3};  // what the flow shows: burn flag of a gas, colour of a liquid
  static constexpr TubeSlot flame_end{4};  // end held in a flame: 0 none, 1, 2
};

// One gas path over a chain of tube segments (table allbigdg, rebuilt in
// every simulation step).
struct BIG_DG {
  int kind = 0;           // 0, 11, 12, 21, 22
  std::string rq1_name;   // the start vessel
  std::string rq2_name;   // far end: a vessel, "空" open end, "导管封闭" sealed
  std::string dg1_name;   // first segment
  std::string dg2_name;   // last segment
  int dg1_end = 0;        // segment ends at both ends (1, 2; 0 sealed)
  int dg2_end = 0;
  double flow = 0;        // ml moved in the current step
  int spare = 0;
};

}  // namespace lab
