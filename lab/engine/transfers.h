#pragma once
// Moving a share of one phase of an object into another object or out of
// the bench: the common contract of pouring, dripping, the control buttons,
// the Kipp generator and the gas paths.

#include "lab/model/lab.h"

namespace lab {

constexpr int kOutOfBench = -1;

// Moves x ml of a's gas phase (every gas in proportion) into b, or out of
// the bench when b is kOutOfBench.
void transfer_gas(Lab& lab, int a, int b, double x);
// Moves x ml of a's liquid phase (liquids, dissolved substances, ions and
// indicators in proportion) into b or out of the bench; b's temperature
// becomes the volume-weighted mean.
void transfer_liquid(Lab& lab, int a, int b, double x);
// Moves x ml of a's solids into object b, mixing temperatures likewise.
//
// In all three a request beyond the phase moves all of it, a phase below
// 1e-20 moves nothing, and the totals of the changed objects are recomputed.
// A target that reaches 100 substances stops the run with
// "容器中的药品已有100钟！"; a substance that no longer fits stays in the
// source.
void transfer_solid(Lab& lab, int a, int b, double x);

}  // namespace lab
