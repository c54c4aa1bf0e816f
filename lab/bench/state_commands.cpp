/*
 * Runs the pop-up menu's state commands on the selected object. run_state_command checks the item
 * and its menu rule again and takes the selection. N46 goes to the condenser dialog; other items
 * are first checked by part_removal_refusal and then dispatched through kCommands. Each command
 * changes the RONGQI and fills an Effect. The Effect decides whether the pictures are reloaded,
 * whether set_rq_support and then set_dg_link rerun, and whether the bench is redrawn while
 * running.
 */
#include "lab/bench/state_commands.h"

#include <array>

#include "lab/bench/carried_objects.h"
#include "lab/bench/hit_testing.h"
#include "lab/bench/popup_menu.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_links.h"

namespace lab {
namespace {

constexpr int kRubberStopperColour = 0x6E6E6E;
constexpr int kGlassStopperColour = 0xCBC8C8;
constexpr int kGlassStopperRimColour = 0x696464;

// A size of −1 matches any size, and the first matching row wins, so only test tubes of size 0
// have a row.
struct MouthRow {
  int kind;
  int size;  // -1: any
  std::array<int, 4> upright;
  std::array<int, 4> inverted;
};

constexpr MouthRow kMouths[] = {
    {kTestTube, 0, {-7, -38, 7, -48}, {-7, 38, 7, 48}},
    {kRoundFlask, -1, {-6, -45, 7, -35}, {6, 45, -7, 35}},
    {kGasJar, -1, {-9, -31, 9, -21}, {-9, 31, 9, 21}},
};

// When the command redraws, and whether it reruns the solvers or rebuilds
// the object's pictures.
enum class Redraw { always, unless_running };

// Defaults: no picture rebuild, no solvers, and a redraw in every case.
struct Effect {
  bool pictures = false;
  bool solvers = false;
  Redraw redraw = Redraw::always;
};

// An inverted vessel cannot tilt. Otherwise the state toggles between tilted and upright, and the
// whole effect is replaced: pictures are rebuilt and the redraw happens only when not running.
void tilt(RONGQI& rq, Effect& e) {
  if (rq.state == kInverted) return;
  rq.state = rq.state == kTilted ? kUpright : kTilted;
  e = {true, false, Redraw::unless_running};
}

// A tilted vessel only gets the redraw rule. Any other state that is not upright returns to
// upright. Kinds without a mouth row keep their stopper box.
void invert(RONGQI& rq, Effect& e) {
  e.redraw = Redraw::unless_running;
  if (rq.state == kTilted) return;
  const bool inverted = rq.state == kUpright;
  rq.state = inverted ? kInverted : kUpright;
  int mouth[4];
  if (mouth_line(rq.kind, rq.size, inverted, mouth)) {
    const OptBox& box = VesselSlots::stopper_box;
    rq[box.left] = mouth[0];
    rq[box.top] = mouth[1];
    rq[box.right] = mouth[2];
    rq[box.bottom] = mouth[3];
  }
  e.pictures = true;
}

// A stopper of one kind: its code in the object and its colours.
struct StopperKind {
  int code;
  int colour;
  int rim_colour;
};
// A rubber stopper uses one colour for both slots; a glass stopper has a separate rim colour.
constexpr StopperKind kRubberStopper{1, kRubberStopperColour, kRubberStopperColour};
constexpr StopperKind kGlassStopper{2, kGlassStopperColour, kGlassStopperRimColour};

// An open vessel gets the stopper; a stopped one, of either kind, loses it.
void toggle_stopper(RONGQI& rq, Effect& e, const StopperKind& kind) {
  e.solvers = true;
  if (rq[VesselSlots::stopper] == 0) {
    rq[VesselSlots::stopper] = kind.code;
    rq[VesselSlots::second_stopper] = kind.code;
    rq[VesselSlots::stopper_colour] = kind.colour;
    rq[VesselSlots::second_stopper_colour] = kind.rim_colour;
  } else {
    rq[VesselSlots::stopper] = 0;
    rq[VesselSlots::second_stopper] = 0;
  }
}

// A volumetric flask toggles between 1 and 0, and any value other than 1 becomes 1. It rebuilds
// its pictures and does not rerun the solvers.
void stopper(RONGQI& rq, Effect& e) {
  if (rq.kind == kVolumetricFlask) {
    rq[VesselSlots::stopper] = rq[VesselSlots::stopper] == 1 ? 0 : 1;
    e.pictures = true;
    return;
  }
  toggle_stopper(rq, e, kRubberStopper);
}

void glass_stopper(RONGQI& rq, Effect& e) { toggle_stopper(rq, e, kGlassStopper); }

// The effect stays at its default: redraw only.
void lamp(RONGQI& rq, Effect&) { rq[LampSlots::capped] = rq[LampSlots::capped] == 0 ? 1 : 0; }

void clamp(RONGQI& rq, Effect& e) {
  rq[StandSlots::clamp] = rq[StandSlots::clamp] == 1 ? 0 : 1;
  e.solvers = true;
}

void ring(RONGQI& rq, Effect& e) {
  // A ring (1) or a ring with gauze (2) is removed to 0; anything else becomes 1.
  rq[StandSlots::ring] = rq[StandSlots::ring] == 1 || rq[StandSlots::ring] == 2 ? 0 : 1;
  e.solvers = true;
}

void gauze(RONGQI& rq, Effect& e) {
  // 2 goes to 1, which drops the gauze but keeps the ring. Anything else becomes 2, so adding
  // gauze also adds the ring.
  rq[StandSlots::ring] = rq[StandSlots::ring] == 2 ? 1 : 2;
  e.solvers = true;
}

void filter_paper(RONGQI& rq, Effect& e) {
  e.redraw = Redraw::unless_running;
  int& paper = rq[VesselSlots::filter_paper];
  // A paper value other than 0 or 1 is left unchanged, but the command still redraws when not
  // running.
  if (paper != 0 && paper != 1) return;
  paper = paper == 0 ? 1 : 0;
  e.pictures = true;
}

struct Command {
  std::string_view item;
  void (*act)(RONGQI&, Effect&);
};

constexpr Command kCommands[] = {
    {"N18", tilt},  {"N45", invert}, {"N2", stopper}, {"N44", glass_stopper}, {"N9", lamp},
    {"N11", clamp}, {"N12", ring},   {"N14", gauze},  {"N40", filter_paper},
};

// This is a linear search; it returns nullptr for N46 and for unknown items.
const Command* find_command(std::string_view item) {
  for (const Command& c : kCommands)
    if (c.item == item) return &c;
  return nullptr;
}

// Without the dialog seam the command reports false. Bench preparation reruns after the dialog
// only when the bench is stopped.
bool condenser_temperature(Lab& lab, int i, const StateCommandSeams& seams) {
  if (!seams.condenser_dialog) return false;
  seams.condenser_dialog(lab, i);
  if (lab.run_state == kStopped && seams.prepar) seams.prepar();
  return true;
}

}  // namespace

bool mouth_line(int kind, int size, bool inverted, int out[4]) {
  for (const MouthRow& row : kMouths) {
    if (row.kind != kind || (row.size >= 0 && row.size != size)) continue;
    const std::array<int, 4>& line = inverted ? row.inverted : row.upright;
    for (int k = 0; k < 4; ++k) out[k] = line[static_cast<std::size_t>(k)];
    return true;
  }
  return false;
}

bool is_state_command(std::string_view item) { return item == "N46" || find_command(item) != nullptr; }

bool run_state_command(Lab& lab, std::string_view item, const StateCommandSeams& seams) {
  if (!is_state_command(item) || !popup_item_offered(lab, item)) return false;
  const int i = selected_object(lab);
  if (item == "N46") return condenser_temperature(lab, i, seams);
  // A refused command shows its warning when the messages service is present and changes nothing.
  if (const auto refusal = part_removal_refusal(lab, i, item)) {
    if (lab.services.messages) lab.services.messages->warn(std::string(*refusal));
    return false;
  }
  Effect effect;
  // find_command cannot return null here, because is_state_command passed and N46 has already
  // returned.
  find_command(item)->act(lab.allrq[static_cast<std::size_t>(i)], effect);
  if (effect.pictures && seams.reload) seams.reload(lab, i);
  if (effect.solvers) {
    set_rq_support(lab);
    set_dg_link(lab);
  }
  // While running, a tilt (unless_running) is not redrawn, but a lamp toggle (always) is.
  const bool redraw = effect.redraw == Redraw::always || lab.run_state != kRunning;
  if (redraw && seams.redraw) seams.redraw();
  return true;
}

}  // namespace lab
