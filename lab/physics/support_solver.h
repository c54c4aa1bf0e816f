#pragma once
// What every object on the bench rests on, hangs in or is held by.
//
// set_rq_support recomputes support_kind and support_name of every object
// from the current positions, snaps each object into its seat and carries
// along what the object itself holds. Codes of support_kind: 0 nothing;
// 301 the foot plate, 3011 the clamp, 3012 the ring of the stand named;
// 316 a wooden block; 317 a vessel standing inverted on the glass slide
// named; 3051 and 3052 the left and right pan of the balance named;
// otherwise the kind of the vessel or Kipp body named. The editor runs it
// after every change of the bench, always followed by set_dg_link.

namespace lab {

class Lab;

// Rewrites every object's support and may move objects (and what they carry),
// mark vessels covered by a glass slide (stopper 3), set the seated flags of
// Kipp bodies (funnel and valve) and place the weights of a
// balance's weight box on its pans or back home.
void set_rq_support(Lab& lab);

// Where object o would rest, hang or be held if the solver ran now, without
// changing anything: the supporting object and the support kind it would
// get (codes as above). Rules only: the glass slide and the balance pans
// are not previewed.
struct SeatPreview {
  int support = -1;  // -1: it would stand free
  int code = 0;
};
SeatPreview seat_preview(const Lab& lab, int o);

// Index of the first object other than i in whose liquid the lower end of
// object i dips; -1 when there is none (or i is not an object).
int find_rq_dipped_into(const Lab& lab, int i);

}  // namespace lab
