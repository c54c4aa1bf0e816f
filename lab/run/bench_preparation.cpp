/*
 * Calls count_all_rq_totals, rq_to_bl, set_rq_support and set_dg_link on the lab, in that order.
 */
#include "lab/run/bench_preparation.h"

#include "lab/engine/amounts.h"
#include "lab/engine/variable_binding.h"
#include "lab/model/lab.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_links.h"

namespace lab {

void prepare_bench(Lab& lab) {
  count_all_rq_totals(lab);
  rq_to_bl(lab);
  set_rq_support(lab);
  set_dg_link(lab);
}

}  // namespace lab
