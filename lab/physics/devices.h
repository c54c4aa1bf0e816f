#pragma once
// The devices that respond by themselves while an experiment runs: the
// Kipp generator (funnel 288 and valve 289 seated on the body 287), the pH
// test card (291, size 1) and the coloured cloth strip (319).

namespace lab {

class Lab;

// The pH of object i's liquid from its "H+(离子)" per litre of water; 7
// without H+, without water, or when the concentration is not above 1e-100.
double rq_ph(const Lab& lab, int i);

// One exchange step of every Kipp generator: acid runs between funnel and
// body by the body's pressure against the funnel's 1.2 (the funnel always
// keeps 5 ml), and gas between body and valve (at most the valve opening,
// times 5 towards the valve).
void kipp_step(Lab& lab);

// Liquid on a pH test card (more than 0.01 ml) leaves a spot of 100 grains
// in the chart colour of its pH, and the card is emptied.
void ph_paper_step(Lab& lab);

// A cloth strip in or on a vessel holding "HClO(溶解)" or "SO2(气体)" fades:
// its three channels (burn_effect, heat_kind, auto_fcs) grow by 2 per such
// substance until its green channel reaches 245.
void cloth_step(Lab& lab);

}  // namespace lab
