#pragma once
// The reaction step of one vessel: automatic matching of library
// equations, dissolution and the kinetics of the vessel's equations.
//
// Substance names are interned: the engine keeps the library's equations
// as id lists and each vessel's substances as an id table, so scanning a
// thousand library equations per vessel and step compares whole numbers,
// and finding a substance or its other forms needs no text search.
// One engine serves one program (its flavour) and may serve several labs.

#include <cstdint>
#include <vector>

#include "lab/engine/engine_flavour.h"
#include "lab/engine/equation_kinetics.h"
#include "lab/engine/reaction_conditions.h"
#include "lab/engine/substance_ids.h"
#include "lab/model/lab.h"

namespace lab {

class ReactionEngine {
 public:
  explicit ReactionEngine(EngineFlavour flavour = EngineFlavour::editor()) : flavour_(flavour) {}

  const EngineFlavour& flavour() const { return flavour_; }

  // The reagent or equation library changed (loaded or edited): the next
  // step reads them afresh. A different lab or library size is noticed
  // without this call.
  void invalidate_library();

  // One step of object i: matching (automatic handling on), dissolution
  // (when switched on), kinetics, dissolution again, then the precipitate
  // sinks.
  void react_rq(Lab& lab, int i);
  // Copies into object i every library equation that its contents can run
  // and that it lacks (at most 50 equations), with the missing participants.
  void match_library_equations(Lab& lab, int i);
  // Dissolution and precipitation in object i (see dissolve_rq).
  void dissolve_rq(Lab& lab, int i);
  // Whether the condition of `eq` holds in object i now (check_fcs_condition).
  bool condition_holds(Lab& lab, int i, const FANGCHENGSHI& eq);

 private:
  using Sides = EquationIds;
  struct CompiledEquation {
    Sides sides;
    bool ionic = false;       // type "离子"
    bool reversible = false;  // mode "可逆"
    bool may_halt = false;    // its condition reads a number, which may be unreadable
    ParsedCondition condition;
  };
  // A vessel equation's condition as read, with the text it was read from.
  struct VesselCondition {
    std::string text;
    ParsedCondition parsed;
  };

  void ensure_library(const Lab& lab);
  Sides intern_sides(const FANGCHENGSHI& eq);
  bool side_present(const std::array<int, kMaxEquationSide>& ids, int n) const;
  bool all_held(const Sides& sides) const;
  // Whether f is the same as one of the vessel's own equations from the
  // `from`th on.
  bool same_as_vessel_equation(const RONGQI& rq, const Sides& f, int from = 0);
  // Id lists of the current vessel's own equations, and their conditions,
  // checked once per step.
  std::vector<Sides>& vessel_sides(const RONGQI& rq);
  const ParsedCondition& vessel_condition(const RONGQI& rq, int e);
  // The current vessel as its conditions read it.
  ConditionVessel condition_vessel(const RONGQI& rq);
  // check_condition of `condition` (eq's, read) in object i, the current
  // vessel.
  bool condition_passes(Lab& lab, int i, const FANGCHENGSHI& eq, const Sides& sides, const ParsedCondition& condition);
  // phase_volumes of the current vessel, worked out once per step: during a
  // step the substances' volumes stay as the last count left them, and a
  // substance appended meanwhile has none.
  const PhaseVolumes& vessel_phases(const RONGQI& rq);
  int hydrogen_ion();
  // See ConditionVessel::dissociations; worked out once per step and when
  // the vessel gains an equation.
  const std::vector<int>& dissociations(const RONGQI& rq);
  bool sides_match(const Sides& sides, const FANGCHENGSHI& eq) const;
  // The library equations a vessel might run (see gather_candidates_afresh),
  // kept for the vessel while its set of substances stays the same.
  const std::vector<int>& gather_candidates();
  void gather_candidates_afresh();
  // Whether library equation f is the same as one of the vessel's own
  // (same_as_vessel_equation), remembered once found: the vessel's own
  // equations only grow while it runs, so the answer stays until one of
  // them changes or goes. A "no" is remembered with the number of own
  // equations it covers, and only those added since are compared.
  bool known_same_as_own(const RONGQI& rq, int f);
  // The candidates (of gather_candidates) whose test in match could pass
  // while the vessel's index stays as built: a side present, ionic ones only
  // with ionic reactions on, none known to be one of the vessel's own. They
  // depend on its set of substances, on which of them are absent, on the
  // ionic switch and on its own equations, so they are kept while those stay.
  const std::vector<int>& live_candidates(const RONGQI& rq, bool ionic_on);
  // Tests library equation f as a candidate of object i and copies it in
  // with its missing participants when it can run.
  void try_candidate(Lab& lab, int i, int f, bool ionic_on);
  // Appends the products, then the reactants, that object i lacks.
  void add_participants(Lab& lab, int i, const Sides& sides);
  bool resolve(const RONGQI& rq, const FANGCHENGSHI& eq, const Sides& sides, ResolvedEquation& out) const;
  void build_index(int i, const RONGQI& rq);
  // The phases of react_rq; they expect index_ to describe object i.
  void match(Lab& lab, int i);
  void run(Lab& lab, int i);
  // The share of its full extent each one-way equation of object i takes
  // in this step (1 unless it competes for a scarce reactant); marks the
  // equations whose condition stopped the run while being tested.
  void plan_shares(Lab& lab, int i, double x);
  void dissolve(Lab& lab, int i);
  double held_as_ions(const RONGQI& rq, int dissolved_id);
  // The library entry named by an id, null when the library lacks it.
  YpRef library_entry(const Lab& lab, int id);
  // The substance of object i with this id, else a new one from the library
  // while it holds fewer than 100; -1 when neither.
  int form_in_vessel(Lab& lab, int i, int id);

  EngineFlavour flavour_;
  SubstanceIds ids_;
  VesselIndex index_;
  std::vector<CompiledEquation> library_;
  // For each id, the library equations a vessel holding it might run: those
  // with it among their reactants, and the reversible ones with it among
  // their products. Equations with an empty side are always looked at.
  std::vector<std::vector<int>> equations_of_id_;
  std::vector<int> always_looked_at_;
  std::vector<int> candidates_;
  std::vector<unsigned> candidate_mark_;
  unsigned mark_ = 0;
  const EquationLibrary* compiled_from_ = nullptr;
  int compiled_count_ = -1;
  bool library_stale_ = true;
  std::uint64_t library_generation_ = 0;  // counts the compilations
  // Library index of each id (-2 not looked up, -1 missing), for one library.
  std::vector<int> reagent_index_;
  const ReagentLibrary* reagents_from_ = nullptr;
  int reagents_count_ = -1;
  // What the engine last saw in each object slot: the ids of its
  // substances and of its equations, reused while the names agree.
  struct VesselCache {
    std::array<int, kMaxSubstances> substance_ids;
    std::vector<Sides> equations;
    std::vector<VesselCondition> conditions;  // beside equations
    // The library equations gathered for the vessel, kept while its set of
    // substance ids and the compiled library stay the same.
    std::vector<int> candidate_ids;
    std::vector<int> candidates;
    std::uint64_t candidates_library = 0;
    std::uint64_t candidates_made = 0;  // counts the gatherings
    // live_candidates and what they were found under.
    std::vector<int> live;
    std::uint64_t live_from = 0;  // candidates_made
    std::vector<char> live_absent;  // per substance: absent (1e-20 mol or less)
    bool live_ionic = false;
    std::uint64_t live_library = 0;
    std::uint64_t live_changes = 0;
    bool live_known = false;
    // For each library equation: -1 when found the same as one of the
    // vessel's own, else how many of its own equations it was found to
    // differ from, for the library and the changes of its own equations
    // they were found under.
    std::vector<int> same_as_own;
    std::uint64_t same_library = 0;
    std::uint64_t own_changes = 0;  // counts changes and removals of its own equations
    std::uint64_t same_changes = 0;
    VesselCache() { substance_ids.fill(-1); }
  };
  std::vector<VesselCache> vessel_cache_;
  VesselCache* current_ = nullptr;
  std::vector<double> shares_;
  std::vector<char> halted_;
  std::vector<ResolvedEquation> planned_;  // the one-way equations resolved by plan_shares
  std::vector<char> planned_ok_;           // beside planned_: resolved
  std::vector<double> wants_;
  std::vector<char> counted_;
  ResolvedEquation resolved_;
  std::vector<double> demand_;
  std::vector<int> demanders_;
  bool vessel_equations_checked_ = false;
  PhaseVolumes phases_;
  int phases_count_ = -1;  // the substance count phases_ was worked out for; -1 not yet in this step
  int hydrogen_ion_ = -1;
  int hydrogen_looked_up_ = -1;  // the number of ids when it was last looked up
  std::vector<int> dissociations_;
  std::vector<int> ionic_dissociations_;  // those of dissociations_ of type "离子"
  int dissociations_count_ = -1;  // the number of own equations they were found among; -1 not yet in this step
};

}  // namespace lab
