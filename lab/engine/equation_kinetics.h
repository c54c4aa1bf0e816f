#pragma once
// The kinetics of one equation in one vessel: concentrations of its
// participants, the one-way step and the reversible step towards the
// equilibrium quotient.

#include <array>

#include "lab/model/lab.h"

namespace lab {

// One reactant or product of an equation, resolved to the vessel.
struct Participant {
  int index = -1;        // the vessel's substance holding it; -1 while it holds none
  int coef = 0;          // its coefficient
  int suffix_state = 0;  // the state its name's suffix names
  int state = 0;         // the state of the vessel's entry
};

// An equation whose participants were found in a vessel.
struct ResolvedEquation {
  int nr = 0;
  int np = 0;
  std::array<Participant, kMaxEquationSide> reactants;
  std::array<Participant, kMaxEquationSide> products;
};

// Finds every participant of `eq` in `rq` by full name. False when one is
// missing (the vessel lacks it, for instance because the library does), a
// coefficient is below 1 or a count lies outside 0..10: such an equation
// does not run.
bool resolve_equation(const RONGQI& rq, const FANGCHENGSHI& eq, ResolvedEquation& out);

// Volumes of the three phases of a vessel from the substances' yp_volume.
struct PhaseVolumes {
  double liquid = 0;  // liquids (state 2); dissolved substances and ions have none
  double gas = 0;
  double solid = 0;
};
PhaseVolumes phase_volumes(const RONGQI& rq);

// Concentrations (mol/L) of the participants; a participant whose suffix
// names no phase, one left unresolved (index -1), and a solid product while
// the solids fill 1e-10 ml or less, has none.
struct Concentrations {
  std::array<double, kMaxEquationSide> reactants{};
  std::array<double, kMaxEquationSide> products{};
  std::array<bool, kMaxEquationSide> reactant_known{};
  std::array<bool, kMaxEquationSide> product_known{};
};
// False when a participant's phase volume is below 1e-20 or a concentration
// exceeds 1e200 in absolute value.
bool equation_concentrations(const RONGQI& rq, const ResolvedEquation& eq, const PhaseVolumes& volumes,
                             Concentrations& out);

// One one-way step with the largest extent `extent` per unit coefficient
// (speed factor x rate x step length).
void one_way_step(RONGQI& rq, const ResolvedEquation& eq, double extent);

// The reversible passes of one step: at most `limit` (speed factor x rate
// x step length) per pass, towards the quotient `equilibrium`. Ends at the
// equilibrium, on failing concentrations, on a quotient that is not a
// finite number and after kMaxReversiblePasses passes.
constexpr int kMaxReversiblePasses = 10000;
void reversible_step(RONGQI& rq, const ResolvedEquation& eq, double equilibrium, double limit);
// The same with the vessel's phase_volumes already worked out: they stay
// the same through a vessel's reaction step (only the amount bookkeeping
// changes the substances' volumes), so the engine works them out once for
// all its equations.
void reversible_step(RONGQI& rq, const ResolvedEquation& eq, double equilibrium, double limit,
                     const PhaseVolumes& volumes);

// Concentrations of equation `eq` in object i, its participants found by
// full name; false as above, for a coefficient below 1 and for a count
// outside 0..10. A participant the object does not hold (yet) has no
// concentration: a library equation can then be tested before its missing
// participants are appended.
bool fcs_concentrations(const Lab& lab, int i, const FANGCHENGSHI& eq, Concentrations& out);
// One step of equation e of object i with speed factor x, by name (the
// engine's own step works on interned names).
void run_fcs_one_way(Lab& lab, int i, int e, double x);
void run_fcs_reversible(Lab& lab, int i, int e, double x);

}  // namespace lab
