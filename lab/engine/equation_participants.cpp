/*
 * Checks whether a vessel holds every participant of an equation side with more than kPresentMol,
 * and appends library substances that a vessel lacks for its equations. Both match by exact name:
 * first against the vessel's entries, then against the reagent library.
 */
#include "lab/engine/equation_participants.h"

#include "lab/engine/substances.h"

namespace lab {
namespace {

// Every entry whose name matches is counted, so the result is 1 only when each name matches
// exactly one entry. With names A and B and A held twice, the count is 3, not 2, which gives -1. A
// missing name leaves the count short; an empty side gives 0 == 0 and so 1.
int side_present(const RONGQI& rq, int n, const std::array<std::string, kMaxEquationSide>& names) {
  int counter = 0;
  int held = substance_count(rq);
  for (int j = 0; j < n && j < kMaxEquationSide; ++j) {
    const std::string& name = names[static_cast<std::size_t>(j)];
    for (int k = 0; k < held; ++k) {
      if (substance_name(rq, k) != name || !substance_entry(rq, k)) continue;
      if (!(rq.yp_mol[static_cast<std::size_t>(k)] > kPresentMol)) return -1;
      ++counter;
    }
  }
  return counter == n ? 1 : -1;
}

void add_missing(Lab& lab, int i, int n, const std::array<std::string, kMaxEquationSide>& names) {
  for (int j = 0; j < n && j < kMaxEquationSide; ++j) {
    const std::string& name = names[static_cast<std::size_t>(j)];
    if (lab.allrq[static_cast<std::size_t>(i)].find_yp_in_rq(name) >= 0) continue;
    YpRef entry = lab.allyp.find_ref(name);
    if (entry) append_substance(lab, i, entry);
  }
}

}  // namespace

int all_reactants_present(const Lab& lab, int i, const FANGCHENGSHI& f) {
  if (!valid_rq(lab, i)) return -1;
  return side_present(lab.allrq[static_cast<std::size_t>(i)], f.nr, f.reactants);
}

int all_products_present(const Lab& lab, int i, const FANGCHENGSHI& f) {
  if (!valid_rq(lab, i)) return -1;
  return side_present(lab.allrq[static_cast<std::size_t>(i)], f.np, f.products);
}

// Products are appended before reactants, the reverse of the order add_all_fcs_participants uses.
void add_fcs_participants(Lab& lab, int i, const FANGCHENGSHI& f) {
  if (!valid_rq(lab, i)) return;
  add_missing(lab, i, f.np, f.products);
  add_missing(lab, i, f.nr, f.reactants);
}

void add_all_fcs_participants(Lab& lab) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
    for (int e = 0; e < rq.fcs_count && e < kMaxObjectEquations; ++e) {
      // Appends never touch the equations, so the reference stays valid.
      const FANGCHENGSHI& eq = rq.fcs[static_cast<std::size_t>(e)];
      add_missing(lab, i, eq.nr, eq.reactants);
      add_missing(lab, i, eq.np, eq.products);
    }
  }
}

}  // namespace lab
