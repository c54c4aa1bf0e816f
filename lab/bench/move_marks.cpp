/*
 * Computes the move marks that decide which things redraw in the moving layer during a drag.
 * mark_movers seeds the marks from the selection and spreads them to dependants and plugged-in
 * segments. It then clears every visited flag and walks both chains of each marked segment with
 * set_can_draw_dg. Object marks use move_mark indices below kTubeMoveMark, and segment marks start
 * at kTubeMoveMark; objects or segments beyond those ranges are never marked.
 */
#include "lab/bench/move_marks.h"

#include "lab/bench/hit_testing.h"
#include "lab/model/lab.h"
#include "lab/physics/tube_links.h"

namespace lab {
namespace {

unsigned char& object_mark(Lab& lab, int i) { return lab.move_mark[static_cast<std::size_t>(i)]; }
// Segment t's mark lives at kTubeMoveMark + t, in the same array as the object marks.
unsigned char& tube_mark(Lab& lab, int t) { return lab.move_mark[static_cast<std::size_t>(kTubeMoveMark + t)]; }

// Clamping the loop counts keeps object marks below kTubeMoveMark and segment marks below
// kMaxTubes.
int usable_objects(const Lab& lab) { return lab.rq_count() < kTubeMoveMark ? lab.rq_count() : kTubeMoveMark; }
int usable_tubes(const Lab& lab) { return lab.dg_count() < kMaxTubes ? lab.dg_count() : kMaxTubes; }

void mark_supported_by(Lab& lab, int j) {
  const std::string& name = lab.allrq[static_cast<std::size_t>(j)].name;
  for (int k = 0; k < usable_objects(lab); ++k) {
    // Marks every other unmarked object whose support_name equals object j's name. The k != j test
    // keeps an object from marking itself.
    if (k != j && object_mark(lab, k) == 0 && lab.allrq[static_cast<std::size_t>(k)].support_name == name)
      object_mark(lab, k) = 1;
  }
}

void mark_plugged_into(Lab& lab, int j) {
  const std::string& name = lab.allrq[static_cast<std::size_t>(j)].name;
  for (int t = 0; t < usable_tubes(lab); ++t) {
    const DAOGUAN& dg = lab.alldg[static_cast<std::size_t>(t)];
    // A segment joins the moving set when either of its recorded end names is object j.
    if (dg.end1_name == name || dg.end2_name == name) tube_mark(lab, t) = 1;
  }
}

}  // namespace

std::string set_can_draw_dg(Lab& lab, int tube, int end, std::string_view name) {
  // Iterative walk: a long chain cannot exhaust the stack.
  for (int guard = 0; guard <= kMaxTubes; ++guard) {
    if (tube < 0 || tube >= usable_tubes(lab)) return std::string(kChainOpen);
    DAOGUAN& dg = lab.alldg[static_cast<std::size_t>(tube)];
    tube_mark(lab, tube) = 1;
    dg[TubeSlots::visited] = 1;
    const int kind = end == 1 ? dg.end1_kind : dg.end2_kind;
    // Kinds 101 to 299 end the walk at the named object, kind 0 is a free end, and any kind other
    // than the two segment-end kinds also ends at that object.
    if (kind > 100 && kind < 300) return std::string(name);
    if (kind == 0) return std::string(kChainOpen);
    if (kind != kTubeKind && kind != kTubeEnd2Kind) return std::string(name);
    const int other = lab.find_dg(name);
    if (other < 0 || other >= usable_tubes(lab)) return std::string(kChainOpen);
    const DAOGUAN& o = lab.alldg[static_cast<std::size_t>(other)];
    // Reaching a segment already visited in this pass means the chain loops back, and it is
    // reported as sealed.
    if (o[TubeSlots::visited] != 0) return std::string(kChainSealed);
    // Joined to end 1 of o: leave through o's end 2, and the other way round.
    end = kind == kTubeKind ? 2 : 1;
    name = end == 2 ? std::string_view(o.end2_name) : std::string_view(o.end1_name);
    tube = other;
  }
  // A walk longer than kMaxTubes + 1 steps without reaching an end is also reported as sealed.
  return std::string(kChainSealed);
}

void mark_movers(Lab& lab) {
  const int sel = selected_object(lab);
  if (sel >= 0 && sel < kTubeMoveMark) {
    object_mark(lab, sel) = 1;
    const int kind = lab.allrq[static_cast<std::size_t>(sel)].kind;
    if (kind == kWoodBlock || kind == kIronStand) mark_supported_by(lab, sel);
  }
  // Marks spread in a single ascending pass, so an object marked at a higher index is handled
  // later in this same loop.
  for (int j = 0; j < usable_objects(lab); ++j) {
    if (object_mark(lab, j) == 0) continue;
    mark_supported_by(lab, j);
    mark_plugged_into(lab, j);
  }
  if (lab.sel_type == kTubeKind && lab.sel_index >= 0 && lab.sel_index < usable_tubes(lab))
    tube_mark(lab, lab.sel_index) = 1;
  // Visited flags are cleared once, before any walk. A later walk that reaches a segment an
  // earlier walk already entered therefore stops there as sealed.
  for (DAOGUAN& dg : lab.alldg) dg[TubeSlots::visited] = 0;
  for (int t = 0; t < usable_tubes(lab); ++t) {
    if (tube_mark(lab, t) == 0) continue;
    const std::string end1 = lab.alldg[static_cast<std::size_t>(t)].end1_name;
    const std::string end2 = lab.alldg[static_cast<std::size_t>(t)].end2_name;
    // Both ends of each marked segment are walked, so the chains on either side move with it.
    set_can_draw_dg(lab, t, 1, end1);
    set_can_draw_dg(lab, t, 2, end2);
  }
  // Annotations and curve objects use their own drag_mark instead of a move_mark slot.
  if (lab.sel_type == kAnnotationKind && lab.sel_index >= 0 && lab.sel_index < kAnnotationSlots)
    lab.allzhushi[static_cast<std::size_t>(lab.sel_index)].drag_mark = 1;
  if (lab.sel_type == kCurveKind && lab.sel_index >= 0 && lab.sel_index < kCurveSlots)
    lab.allgraph[static_cast<std::size_t>(lab.sel_index)].drag_mark = 1;
}

}  // namespace lab
