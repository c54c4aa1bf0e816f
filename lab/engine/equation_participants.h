#pragma once
// Which library equations a vessel's contents can run, and the substances
// an equation needs in a vessel (appended with zero amounts).

#include "lab/model/lab.h"

namespace lab {

// 1 when every reactant of `f` is in object i with more than 1e-20 mol,
// else -1 (every substance carrying a reactant's name is counted; one
// holding 1e-20 mol or less gives -1 at once).
int all_reactants_present(const Lab& lab, int i, const FANGCHENGSHI& f);
// The same for the products.
int all_products_present(const Lab& lab, int i, const FANGCHENGSHI& f);

// Appends to object i, with zero amounts, the products and then the
// reactants of `f` that it lacks. A name the reagent library lacks is
// skipped; a full object takes no more (the run stops with its message).
void add_fcs_participants(Lab& lab, int i, const FANGCHENGSHI& f);
// For every object and each of its own equations, the missing reactants
// and then the missing products (Run), by the same rules.
void add_all_fcs_participants(Lab& lab);

}  // namespace lab
