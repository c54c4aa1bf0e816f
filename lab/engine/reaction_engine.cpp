/*
 * Runs one reaction step for a vessel. Each public entry checks the object, then calls
 * build_index, which points current_ at that object's cache and clears the once-per-step values.
 * Matching compiles the library into id sides with per-id lists (ensure_library), narrows it to
 * the equations that touch held ids (gather_candidates), filters those by presence, the ionic
 * switch and duplicates (live_candidates), and copies in each one whose condition passes
 * (try_candidate). run first splits scarce reactants among one-way equations (plan_shares) and
 * then steps each equation; dissolve moves moles between a substance's forms by solubility. The
 * caches stay valid while library_generation_, candidates_made and own_changes are unchanged.
 */
#include "lab/engine/reaction_engine.h"

#include <algorithm>
#include <cmath>

#include "lab/engine/amounts.h"
#include "lab/engine/precipitate_settling.h"
#include "lab/engine/reaction_conditions.h"
#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"

namespace lab {
namespace {

// run sets max_activity to 0 when the summed new_solid falls below this or is NaN.
constexpr double kActivityFloor = 1e-10;
// Multiplied by step_dt, this caps the moles one substance dissolves per dissolve call: a step_dt
// of 0.5 allows at most 0.05 mol.
constexpr double kDissolveMolPerSecond = 0.1;
// Gases hardly dissolve in hot water: above this temperature (°C) a gas no
// longer dissolves, so that what a hot solution gives off (ammonia from an
// ammonium salt and alkali, hydrogen chloride, chlorine) escapes instead of
// going straight back into the liquid.
constexpr double kGasesStayOutAbove = 70;

// Folds an id onto one of 64 bits (id mod 64), so ids 3 and 67 share bit 3. A mask can therefore
// only rule a match out, and subset must still confirm it.
std::uint64_t id_bit(int id) { return std::uint64_t{1} << (static_cast<unsigned>(id) & 63u); }

// Clamps a side count into [0, kMaxEquationSide], so a negative count reads as an empty side.
int side_count(int n) { return n < 0 ? 0 : (n > kMaxEquationSide ? kMaxEquationSide : n); }

bool contains(const std::array<int, kMaxEquationSide>& ids, int n, int id) {
  for (int j = 0; j < n; ++j)
    if (ids[static_cast<std::size_t>(j)] == id) return true;
  return false;
}

// Every id of `part` occurs among the first n of `whole`.
bool subset(const std::array<int, kMaxEquationSide>& part, int part_n, const std::array<int, kMaxEquationSide>& whole,
            int whole_n) {
  // Each entry of part needs only one match in whole, so duplicates pass, and an empty part
  // (part_n 0) is a subset of anything.
  for (int j = 0; j < part_n; ++j)
    if (!contains(whole, whole_n, part[static_cast<std::size_t>(j)])) return false;
  return true;
}

}  // namespace

// Interning adds names ids_ has not met yet, so ids_ can grow here. The bit masks feed the fast
// rejection in same_as_vessel_equation.
ReactionEngine::Sides ReactionEngine::intern_sides(const FANGCHENGSHI& eq) {
  Sides s;
  s.nr = side_count(eq.nr);
  s.np = side_count(eq.np);
  for (int j = 0; j < s.nr; ++j) {
    int id = ids_.intern(eq.reactants[static_cast<std::size_t>(j)]);
    s.reactants[static_cast<std::size_t>(j)] = id;
    s.reactant_bits |= id_bit(id);
  }
  for (int j = 0; j < s.np; ++j) {
    int id = ids_.intern(eq.products[static_cast<std::size_t>(j)]);
    s.products[static_cast<std::size_t>(j)] = id;
    s.product_bits |= id_bit(id);
  }
  return s;
}

void ReactionEngine::ensure_library(const Lab& lab) {
  // The library is recompiled after invalidate_library, for another library object, or when its
  // count changes. An edit that keeps both the object and the count goes unnoticed without
  // invalidate_library.
  if (!library_stale_ && compiled_from_ == &lab.allfcs && compiled_count_ == lab.allfcs.count()) return;
  library_.clear();
  library_.reserve(static_cast<std::size_t>(lab.allfcs.count()));
  for (int f = 0; f < lab.allfcs.count(); ++f) {
    const FANGCHENGSHI& eq = lab.allfcs[f];
    CompiledEquation c;
    c.sides = intern_sides(eq);
    c.ionic = eq.type == "离子";
    c.reversible = eq.mode == "可逆";
    // Only these words read a number that may be unreadable. try_candidate uses this flag to skip
    // a full vessel only when testing the condition cannot stop the run.
    c.may_halt = eq.condition.find("温度") != std::string::npos || eq.condition.find("浓度") != std::string::npos;
    c.condition = parse_condition(eq.condition);
    library_.push_back(c);
  }
  // Sized after every library side has been interned, so each library id has a slot. Ids interned
  // later for vessel substances can lie past the end, which is why gather_candidates_afresh checks
  // the range.
  equations_of_id_.assign(static_cast<std::size_t>(ids_.size()), {});
  always_looked_at_.clear();
  for (int f = 0; f < static_cast<int>(library_.size()); ++f) {
    const CompiledEquation& c = library_[static_cast<std::size_t>(f)];
    auto note = [&](int id) {
      auto& list = equations_of_id_[static_cast<std::size_t>(id)];
      // Equations are noted in increasing f, so a repeat of f for the same id can only be the last
      // entry. Checking back() is enough to list f once even when the id occurs twice in it.
      if (list.empty() || list.back() != f) list.push_back(f);
    };
    for (int j = 0; j < c.sides.nr; ++j) note(c.sides.reactants[static_cast<std::size_t>(j)]);
    if (c.reversible)
      for (int j = 0; j < c.sides.np; ++j) note(c.sides.products[static_cast<std::size_t>(j)]);
    // No id lists an equation with an empty reactant side, or a reversible one with an empty
    // product side, so these are added to every vessel's candidates.
    if (c.sides.nr == 0 || (c.reversible && c.sides.np == 0)) always_looked_at_.push_back(f);
  }
  candidate_mark_.assign(library_.size(), 0);
  mark_ = 0;
  compiled_from_ = &lab.allfcs;
  compiled_count_ = lab.allfcs.count();
  library_stale_ = false;
  // A new generation makes every vessel's candidates, live list and same_as_own results stale.
  ++library_generation_;
}

// The library equations, in library order, that have a participant the
// vessel holds (or an empty side): no other can be present. They depend on
// the vessel's set of substances only, which seldom changes between steps.
const std::vector<int>& ReactionEngine::gather_candidates() {
  // The id vector is compared by value, so any change to the vessel's set of substances triggers a
  // new gathering.
  if (current_->candidates_library == library_generation_ && current_->candidate_ids == index_.ids())
    return current_->candidates;
  gather_candidates_afresh();
  current_->candidate_ids = index_.ids();
  current_->candidates = candidates_;
  current_->candidates_library = library_generation_;
  // live_candidates compares this counter to notice that the candidates were gathered again.
  ++current_->candidates_made;
  return current_->candidates;
}

void ReactionEngine::gather_candidates_afresh() {
  // Marks work by generation: an equation is a candidate when its mark equals mark_. When mark_
  // wraps to 0, every mark is cleared, so an old mark can never equal a new mark_.
  if (++mark_ == 0) {
    std::fill(candidate_mark_.begin(), candidate_mark_.end(), 0u);
    mark_ = 1;
  }
  candidates_.clear();
  auto add = [&](int f) {
    unsigned& m = candidate_mark_[static_cast<std::size_t>(f)];
    if (m == mark_) return;
    m = mark_;
    candidates_.push_back(f);
  };
  // A vessel holding much of the library is checked against all of it.
  std::size_t listed = always_looked_at_.size();
  // listed counts list entries, with repeats across ids. When it reaches the library size, taking
  // every equation is no dearer and still covers all the candidates.
  for (int id : index_.ids())
    if (id >= 0 && id < static_cast<int>(equations_of_id_.size())) listed += equations_of_id_[static_cast<std::size_t>(id)].size();
  if (listed >= library_.size()) {
    candidates_.resize(library_.size());
    for (std::size_t f = 0; f < library_.size(); ++f) candidates_[f] = static_cast<int>(f);
    return;
  }
  for (int f : always_looked_at_) add(f);
  for (int id : index_.ids()) {
    if (id < 0 || id >= static_cast<int>(equations_of_id_.size())) continue;
    for (int f : equations_of_id_[static_cast<std::size_t>(id)]) add(f);
  }
  // With fewer than one eighth of the library, sorting the few is cheaper. Otherwise one pass over
  // the marks yields them in order: 100 of 1000 gives 800 < 1000, so they are sorted.
  if (candidates_.size() * 8 < candidate_mark_.size()) {
    std::sort(candidates_.begin(), candidates_.end());
    return;
  }
  candidates_.clear();  // many: collect them in order from the marks
  for (std::size_t f = 0; f < candidate_mark_.size(); ++f)
    if (candidate_mark_[f] == mark_) candidates_.push_back(static_cast<int>(f));
}

// The id form of all_reactants_present / all_products_present: every
// substance carrying a listed name counts once, one that is absent fails.
bool ReactionEngine::side_present(const std::array<int, kMaxEquationSide>& ids, int n) const {
  // Any listed id with an absent entry fails at once. Otherwise the entry counts of all listed ids
  // must add up to exactly n.
  int counter = 0;
  for (int j = 0; j < n; ++j) {
    int id = ids[static_cast<std::size_t>(j)];
    if (index_.has_absent(id)) return false;
    counter += index_.occurrences(id);
  }
  return counter == n;
}

// Only requires an entry for every participant on both sides; amounts are not looked at.
bool ReactionEngine::all_held(const Sides& sides) const {
  for (int j = 0; j < sides.nr; ++j)
    if (index_.occurrences(sides.reactants[static_cast<std::size_t>(j)]) == 0) return false;
  for (int j = 0; j < sides.np; ++j)
    if (index_.occurrences(sides.products[static_cast<std::size_t>(j)]) == 0) return false;
  return true;
}

bool ReactionEngine::sides_match(const Sides& sides, const FANGCHENGSHI& eq) const {
  // Names are compared, not ids, so cached ids are kept exactly while the vessel's equation still
  // names the same substances.
  if (sides.nr != side_count(eq.nr) || sides.np != side_count(eq.np)) return false;
  for (int j = 0; j < sides.nr; ++j)
    if (ids_.name(sides.reactants[static_cast<std::size_t>(j)]) != eq.reactants[static_cast<std::size_t>(j)]) return false;
  for (int j = 0; j < sides.np; ++j)
    if (ids_.name(sides.products[static_cast<std::size_t>(j)]) != eq.products[static_cast<std::size_t>(j)]) return false;
  return true;
}

std::vector<ReactionEngine::Sides>& ReactionEngine::vessel_sides(const RONGQI& rq) {
  std::vector<Sides>& sides = current_->equations;
  // Refreshed once per step; build_index clears the flag. try_candidate's appends then keep the
  // cached lists parallel to rq.fcs.
  if (!vessel_equations_checked_) {
    int count = rq.fcs_count < 0 ? 0 : (rq.fcs_count > kMaxObjectEquations ? kMaxObjectEquations : rq.fcs_count);
    // A shrinking list counts as a change, which resets the same_as_own results that covered the
    // dropped equations.
    if (count < static_cast<int>(sides.size())) ++current_->own_changes;
    sides.resize(static_cast<std::size_t>(count));
    current_->conditions.resize(static_cast<std::size_t>(count));
    for (int e = 0; e < count; ++e) {
      const FANGCHENGSHI& eq = rq.fcs[static_cast<std::size_t>(e)];
      Sides& s = sides[static_cast<std::size_t>(e)];
      if (!sides_match(s, eq)) {
        s = intern_sides(eq);
        ++current_->own_changes;
      }
      VesselCondition& c = current_->conditions[static_cast<std::size_t>(e)];
      // A condition is parsed again only when its text differs from the one it was read from.
      if (c.text != eq.condition) c = {eq.condition, parse_condition(eq.condition)};
    }
    vessel_equations_checked_ = true;
  }
  return sides;
}

const ParsedCondition& ReactionEngine::vessel_condition(const RONGQI& rq, int e) {
  // Makes sure conditions has been sized and refreshed for this step before it is indexed.
  vessel_sides(rq);
  return current_->conditions[static_cast<std::size_t>(e)].parsed;
}

void ReactionEngine::build_index(int i, const RONGQI& rq) {
  // current_ is taken only after the resize, since growing the vector can move its elements.
  if (static_cast<int>(vessel_cache_.size()) <= i) vessel_cache_.resize(static_cast<std::size_t>(i) + 1);
  current_ = &vessel_cache_[static_cast<std::size_t>(i)];
  auto& cached = current_->substance_ids;
  for (int k = 0; k < substance_count(rq); ++k) {
    const YAOPIN* e = substance_entry(rq, k);
    int& id = cached[static_cast<std::size_t>(k)];
    // Missing entries get -1. A cached id is kept while it still names the entry's full name, so
    // re-interning happens only for changed slots.
    if (!e)
      id = -1;
    else if (id < 0 || id >= ids_.size() || ids_.name(id) != e->full_name)
      id = ids_.intern(e->full_name);
  }
  index_.build(cached.data(), rq);
  // The per-step values are marked unknown, so each is worked out again on first use for this
  // vessel.
  vessel_equations_checked_ = false;
  phases_count_ = -1;
  dissociations_count_ = -1;
}

const std::vector<int>& ReactionEngine::dissociations(const RONGQI& rq) {
  const std::vector<Sides>& sides = vessel_sides(rq);
  // Own equations only grow within a step, so a change in their number is how an equation added by
  // try_candidate gets picked up.
  if (dissociations_count_ != static_cast<int>(sides.size())) {
    dissociations_.clear();
    ionic_dissociations_.clear();
    for (std::size_t e = 0; e < sides.size(); ++e) {
      const FANGCHENGSHI& eq = rq.fcs[e];
      // This reads the raw nr and np of the equation, not the clamped counts of its sides.
      if (!(eq.nr == 1 && eq.np >= 1 && eq.mode == "可逆")) continue;
      dissociations_.push_back(static_cast<int>(e));
      if (eq.type == "离子") ionic_dissociations_.push_back(static_cast<int>(e));
    }
    dissociations_count_ = static_cast<int>(sides.size());
  }
  return dissociations_;
}

const PhaseVolumes& ReactionEngine::vessel_phases(const RONGQI& rq) {
  // Worked out again when the substance count differs from the one phases_ was made for, including
  // after an append.
  if (phases_count_ != substance_count(rq)) {
    phases_ = phase_volumes(rq);
    phases_count_ = substance_count(rq);
  }
  return phases_;
}

int ReactionEngine::hydrogen_ion() {
  // Once found, the id is kept. While it is missing, a new lookup happens only after ids_ has
  // grown, since no new name can match before that.
  if (hydrogen_ion_ < 0 && hydrogen_looked_up_ != ids_.size()) {
    hydrogen_ion_ = ids_.find(kHydrogenIonName);
    hydrogen_looked_up_ = ids_.size();
  }
  return hydrogen_ion_;
}

ConditionVessel ReactionEngine::condition_vessel(const RONGQI& rq) {
  // The view holds references to engine members, so it reflects their state at the time the
  // condition reads them.
  return {ids_, index_, vessel_sides(rq), dissociations(rq), vessel_phases(rq), hydrogen_ion()};
}

// Most equations have no condition words (or the library's plain ones), and
// a condition without words always holds: the vessel's view is only put
// together for one that has some.
bool ReactionEngine::condition_passes(Lab& lab, int i, const FANGCHENGSHI& eq, const Sides& sides,
                                      const ParsedCondition& condition) {
  if (condition.words.empty()) return true;
  return check_condition(lab, i, eq, sides, condition, condition_vessel(lab.allrq[static_cast<std::size_t>(i)]));
}

bool ReactionEngine::known_same_as_own(const RONGQI& rq, int f) {
  // A change counted by vessel_sides must be seen before the stored results are trusted.
  vessel_sides(rq);  // notes changes of the vessel's own equations first
  VesselCache& v = *current_;
  // The results are reset to 0 (nothing compared yet) for a new library or after the vessel's own
  // equations changed.
  if (v.same_library != library_generation_ || v.same_changes != v.own_changes) {
    v.same_as_own.assign(library_.size(), 0);
    v.same_library = library_generation_;
    v.same_changes = v.own_changes;
  }
  int& checked = v.same_as_own[static_cast<std::size_t>(f)];
  if (checked < 0) return true;
  const int own = static_cast<int>(v.equations.size());
  // checked is the number of own equations already compared. With 3 compared and 5 now held, only
  // indexes 3 and 4 are tested, and the result becomes -1 or 5.
  if (checked < own) {
    checked = same_as_vessel_equation(rq, library_[static_cast<std::size_t>(f)].sides, checked) ? -1 : own;
  }
  return checked < 0;
}

bool ReactionEngine::same_as_vessel_equation(const RONGQI& rq, const Sides& f, int from) {
  const std::vector<Sides>& own = vessel_sides(rq);
  for (std::size_t n = static_cast<std::size_t>(from); n < own.size(); ++n) {
    const Sides& e = own[n];
    // An own equation e with a bit that f lacks cannot be a subset of f, so it is skipped before
    // the exact check.
    if ((e.reactant_bits & ~f.reactant_bits) != 0 || (e.product_bits & ~f.product_bits) != 0) continue;
    // Counts as the same when e's reactants and products are each among f's, so a library equation
    // with extra participants also matches.
    if (subset(e.reactants, e.nr, f.reactants, f.nr) && subset(e.products, e.np, f.products, f.np)) return true;
  }
  return false;
}

void ReactionEngine::add_participants(Lab& lab, int i, const Sides& sides) {
  auto add_side = [&](const std::array<int, kMaxEquationSide>& ids, int n) {
    for (int j = 0; j < n; ++j) {
      int id = ids[static_cast<std::size_t>(j)];
      // Substances with any entry are left alone. Products go first (see the calls below), so a
      // name on both sides is appended only once.
      if (index_.occurrences(id) > 0) continue;
      YpRef entry = library_entry(lab, id);
      if (!entry) continue;  // the library lacks it: skipped
      int k = append_substance(lab, i, entry);
      // When append_substance fails (k < 0), the index is left unchanged and the participant stays
      // missing.
      if (k >= 0) index_.note_append(id, k);
    }
  };
  add_side(sides.products, sides.np);
  add_side(sides.reactants, sides.nr);
}

const std::vector<int>& ReactionEngine::live_candidates(const RONGQI& rq, bool ionic_on) {
  VesselCache& v = *current_;
  const int n = substance_count(rq);
  bool same_absent = v.live_absent.size() == static_cast<std::size_t>(n);
  for (int k = 0; k < n && same_absent; ++k)
    same_absent = v.live_absent[static_cast<std::size_t>(k)] == !(rq.yp_mol[static_cast<std::size_t>(k)] > kPresentMol);
  vessel_sides(rq);  // notes changes of the vessel's own equations first
  if (v.live_known && same_absent && v.live_from == v.candidates_made && v.live_ionic == ionic_on &&
      v.live_library == library_generation_ && v.live_changes == v.own_changes)
    return v.live;
  v.live.clear();
  // Filters the candidates that gather_candidates stored for this vessel earlier in match.
  for (int f : v.candidates) {
    const CompiledEquation& c = library_[static_cast<std::size_t>(f)];
    const bool present = side_present(c.sides.reactants, c.sides.nr) ||
                         (c.reversible && side_present(c.sides.products, c.sides.np));
    if (!present || (c.ionic && !ionic_on) || known_same_as_own(rq, f)) continue;
    v.live.push_back(f);
  }
  v.live_absent.resize(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) v.live_absent[static_cast<std::size_t>(k)] = !(rq.yp_mol[static_cast<std::size_t>(k)] > kPresentMol);
  v.live_from = v.candidates_made;
  v.live_ionic = ionic_on;
  v.live_library = library_generation_;
  v.live_changes = v.own_changes;
  v.live_known = true;
  return v.live;
}

void ReactionEngine::try_candidate(Lab& lab, int i, int f, bool ionic_on) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const CompiledEquation& c = library_[static_cast<std::size_t>(f)];
  // Presence is tested again because an earlier candidate of the same pass can have appended
  // substances or equations.
  bool present = side_present(c.sides.reactants, c.sides.nr) ||
                 (c.reversible && side_present(c.sides.products, c.sides.np));
  if (!present || (c.ionic && !ionic_on)) return;
  // A vessel with 50 equations that holds every participant gains nothing;
  // unless its condition could stop the run, the test changes nothing.
  if (rq.fcs_count >= kMaxObjectEquations && !c.may_halt && all_held(c.sides)) return;
  if (known_same_as_own(rq, f)) return;
  const FANGCHENGSHI& eq = lab.allfcs[f];
  if (!condition_passes(lab, i, eq, c.sides, c.condition)) return;
  std::vector<Sides>& own = vessel_sides(rq);
  // The caches grow only when add_fcs succeeds, keeping them parallel to rq.fcs. This growth does
  // not count as an own change.
  if (rq.add_fcs(eq) >= 0) {
    own.push_back(c.sides);
    current_->conditions.push_back({eq.condition, c.condition});
  }
  // Participants are appended even when add_fcs failed.
  add_participants(lab, i, c.sides);
}

// Only the live candidates can pass, also after an equation of the pass has
// appended its missing participants: they hold no amount yet, so no side
// naming one is present, and the vessel's own equations only grew.
void ReactionEngine::match(Lab& lab, int i) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  // Matching runs only when automatic handling is exactly 1.
  if (rq.auto_fcs != 1) return;
  ensure_library(lab);
  const bool ionic_on = rq[ReactionSlots::ionic] != 0;
  // Stores the candidates in current_, which live_candidates then reads.
  gather_candidates();
  for (int f : live_candidates(rq, ionic_on)) try_candidate(lab, i, f, ionic_on);
}

bool ReactionEngine::resolve(const RONGQI& rq, const FANGCHENGSHI& eq, const Sides& sides, ResolvedEquation& out) const {
  // Counts out of range make the equation unusable, which the caller treats as skip.
  if (eq.nr < 0 || eq.nr > kMaxEquationSide || eq.np < 0 || eq.np > kMaxEquationSide) return false;
  auto side = [&](int n, const std::array<int, kMaxEquationSide>& ids, const std::array<int, kMaxEquationSide>& coefs,
                  std::array<Participant, kMaxEquationSide>& parts) {
    for (int j = 0; j < n; ++j) {
      auto u = static_cast<std::size_t>(j);
      int id = ids[u];
      Participant& p = parts[u];
      p.index = index_.first_index(id);
      p.coef = coefs[u];
      // Each participant binds to the first entry with its id, and any missing substance or
      // coefficient below 1 fails the whole equation.
      if (p.index < 0 || p.coef < 1) return false;
      p.suffix_state = ids_.suffix_state(id);
      p.state = substance_state(rq, p.index);
    }
    return true;
  };
  out.nr = eq.nr;
  out.np = eq.np;
  return side(eq.nr, sides.reactants, eq.rcoef, out.reactants) && side(eq.np, sides.products, eq.pcoef, out.products);
}

// One-way equations that compete in one step for a reactant too scarce for
// all of them share it in proportion to what each would take (rate times
// coefficient), instead of the first in the vessel's list taking it all:
// the split follows the rates, whatever the step length and the order in
// which the equations joined the vessel. Only the conditions of equations
// that meet such a reactant are tested here.
void ReactionEngine::plan_shares(Lab& lab, int i, double x) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const std::vector<Sides>& sides = vessel_sides(rq);
  const std::size_t n = sides.size();
  // Shares start at 1.0, and only equations that meet a scarce reactant get less.
  shares_.assign(n, 1.0);
  halted_.assign(n, 0);
  planned_.resize(n);
  planned_ok_.assign(n, 0);
  wants_.assign(n, 0.0);
  std::vector<double>& wants = wants_;
  auto tally = [&](const std::vector<char>& counted) {
    demand_.assign(static_cast<std::size_t>(kMaxSubstances), 0.0);
    demanders_.assign(static_cast<std::size_t>(kMaxSubstances), 0);
    for (std::size_t e = 0; e < n; ++e) {
      if (!counted[e]) continue;
      const ResolvedEquation& r = planned_[e];
      for (int j = 0; j < r.nr; ++j) {
        const Participant& p = r.reactants[static_cast<std::size_t>(j)];
        // Demand is coefficient times wanted extent. Example: A holds 1 mol, eq1 wants 0.8 with
        // coefficient 1 and eq2 wants 0.3 with coefficient 2, so demand is 1.4.
        demand_[static_cast<std::size_t>(p.index)] += p.coef * wants[e];
        ++demanders_[static_cast<std::size_t>(p.index)];
      }
    }
  };
  auto scarce = [&](int k) {
    const auto u = static_cast<std::size_t>(k);
    // Scarce needs at least two demanders and more demand than held: the 1.4 over 1 mol above
    // qualifies.
    return demanders_[u] >= 2 && demand_[u] > rq.yp_mol[u];
  };
  auto meets_scarce = [&](std::size_t e) {
    for (int j = 0; j < planned_[e].nr; ++j)
      if (scarce(planned_[e].reactants[static_cast<std::size_t>(j)].index)) return true;
    return false;
  };
  counted_.assign(n, 0);
  std::vector<char>& counted = counted_;
  bool any = false;
  for (std::size_t e = 0; e < n; ++e) {
    const FANGCHENGSHI& eq = rq.fcs[e];
    if (eq.mode != "单向" || !resolve(rq, eq, sides[e], planned_[e])) continue;
    planned_ok_[e] = 1;
    // Uses the same product as run's extent, so the planned demand matches what run will ask.
    wants[e] = x * eq.rate * lab.step_dt;
    // Zero, negative and non-finite extents take no part in the tally.
    counted[e] = std::isfinite(wants[e]) && wants[e] > 0;
    any = any || counted[e];
  }
  if (!any) return;
  tally(counted);
  bool contested = false;
  for (std::size_t e = 0; e < n; ++e) {
    if (!counted[e] || !meets_scarce(e)) continue;
    contested = true;
    // A test that switches run_state away from kRunning marks the equation halted, so run does not
    // test it again.
    const bool running = lab.run_state == kRunning;
    // A failed condition drops the equation from the second tally, so the remaining ones may no
    // longer find the reactant scarce.
    counted[e] = condition_passes(lab, i, rq.fcs[e], sides[e], vessel_condition(rq, static_cast<int>(e)));
    halted_[e] = running && lab.run_state != kRunning;
  }
  if (!contested) return;
  tally(counted);
  for (std::size_t e = 0; e < n; ++e) {
    if (!counted[e]) continue;
    for (int j = 0; j < planned_[e].nr; ++j) {
      const int k = planned_[e].reactants[static_cast<std::size_t>(j)].index;
      // The share is the smallest held/demand over its scarce reactants: 1/1.4 ≈ 0.714 for both
      // equations above, so eq1 takes 0.571 and eq2 0.429, together 1 mol.
      if (scarce(k)) shares_[e] = std::min(shares_[e], rq.yp_mol[static_cast<std::size_t>(k)] / demand_[static_cast<std::size_t>(k)]);
    }
  }
}

void ReactionEngine::run(Lab& lab, int i) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  rq.gas_made = 0;
  const double x = speed_factor(rq[ReactionSlots::speed]);
  const std::vector<Sides>& sides = vessel_sides(rq);
  plan_shares(lab, i, x);
  // A copy taken once, so every reversible step of this pass sees the same volumes.
  const PhaseVolumes volumes = vessel_phases(rq);
  for (int e = 0; e < static_cast<int>(sides.size()); ++e) {
    const FANGCHENGSHI& eq = rq.fcs[static_cast<std::size_t>(e)];
    if (halted_[static_cast<std::size_t>(e)] ||
        !condition_passes(lab, i, eq, sides[static_cast<std::size_t>(e)], vessel_condition(rq, e)))
      continue;
    bool one_way = eq.mode == "单向";
    // The tag "水的电离" runs as reversible whatever its mode; any other mode is skipped.
    bool reversible = !one_way && (eq.mode == "可逆" || eq.tag == "水的电离");
    if (!one_way && !reversible) continue;
    // A one-way equation was resolved while its share was planned; the
    // steps before it change amounts only, never where a participant sits.
    const auto u = static_cast<std::size_t>(e);
    // A reversible equation is resolved here into the shared resolved_.
    if (!(one_way ? planned_ok_[u] != 0 : resolve(rq, eq, sides[u], resolved_))) continue;
    double extent = x * eq.rate * lab.step_dt;
    if (one_way)
      one_way_step(rq, planned_[u], extent * shares_[u]);
    else
      reversible_step(rq, resolved_, eq.equilibrium, extent, volumes);
  }
  double total = 0;
  for (int k = 0; k < substance_count(rq); ++k) total += rq.new_solid[static_cast<std::size_t>(k)];
  // max_activity keeps the peak of new_solid over the steps, and falls to 0 when this step's total
  // is below kActivityFloor or NaN.
  if (!(total >= kActivityFloor))
    rq.max_activity = 0;
  else if (total > rq.max_activity)
    rq.max_activity = total;
}

YpRef ReactionEngine::library_entry(const Lab& lab, int id) {
  // The cache holds for one reagent library and count only; otherwise every lookup starts again.
  if (reagents_from_ != &lab.allyp || reagents_count_ != lab.allyp.count()) {
    reagent_index_.clear();
    reagents_from_ = &lab.allyp;
    reagents_count_ = lab.allyp.count();
  }
  if (static_cast<int>(reagent_index_.size()) < ids_.size()) reagent_index_.resize(static_cast<std::size_t>(ids_.size()), -2);
  int& known = reagent_index_[static_cast<std::size_t>(id)];
  // A cached index is dropped when it lies past the end or its entry no longer carries this name.
  if (known >= 0 && (known >= lab.allyp.count() || lab.allyp[known].full_name != ids_.name(id))) known = -2;
  if (known == -2) known = lab.allyp.find_yp(ids_.name(id));
  return known >= 0 ? lab.allyp.ref(known) : nullptr;
}

int ReactionEngine::form_in_vessel(Lab& lab, int i, int id) {
  int k = index_.first_index(id);
  if (k >= 0) return k;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  // A new substance is only added while the vessel holds fewer than kMaxSubstances.
  if (substance_count(rq) >= kMaxSubstances) return -1;
  YpRef entry = library_entry(lab, id);
  if (!entry) return -1;
  k = rq.add_yp(entry);
  if (k >= 0) index_.note_append(id, k);
  return k;
}

// What of a dissolved substance the vessel holds as ions: the pairs its
// own dissociation equations (reversible, ionic, with it as the only
// reactant) have made, counted by the scarcest ion. Its solubility covers
// them too, or a salt would dissolve without limit while it ionises.
double ReactionEngine::held_as_ions(const RONGQI& rq, int dissolved_id) {
  double held = 0;
  const std::vector<Sides>& sides = vessel_sides(rq);
  dissociations(rq);
  for (int e : ionic_dissociations_) {
    const Sides& s = sides[static_cast<std::size_t>(e)];
    const FANGCHENGSHI& eq = rq.fcs[static_cast<std::size_t>(e)];
    // Only the first reactant is compared, as dissociations holds equations with exactly one
    // reactant.
    if (s.reactants[0] != dissolved_id) continue;
    double pairs = -1;
    for (int j = 0; j < s.np; ++j) {
      const int k = index_.first_index(s.products[static_cast<std::size_t>(j)]);
      const int coef = eq.pcoef[static_cast<std::size_t>(j)];
      if (k < 0 || coef < 1) {
        pairs = 0;
        break;
      }
      const double n = rq.yp_mol[static_cast<std::size_t>(k)] / coef;
      // Pairs are the scarcest product's moles over its coefficient: 0.2 mol Na+ and 0.15 mol Cl-
      // at coefficients 1 give 0.15. A missing product or a coefficient below 1 gives 0.
      if (pairs < 0 || n < pairs) pairs = n;
    }
    if (pairs > 0) held += pairs;
  }
  return held;
}

// Dissolution and precipitation: see dissolve_rq in dissolution.h.
void ReactionEngine::dissolve(Lab& lab, int i) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const int water = index_.first_index(ids_.find(kWaterName));
  // Water mass, in the units of its molar mass, is 0 without water or without a water entry, so
  // nothing can stay dissolved.
  const double w = water >= 0 && lab.water_entry ? rq.yp_mol[static_cast<std::size_t>(water)] * lab.water_entry->molar_mass : 0.0;
  const double limit = kDissolveMolPerSecond * lab.step_dt;
  auto move = [&rq](int from, int to, double n) {
    rq.yp_mol[static_cast<std::size_t>(from)] -= n;
    rq.yp_mol[static_cast<std::size_t>(to)] += n;
  };
  for (int k = 0; k < substance_count(rq); ++k) {
    const YAOPIN* e = substance_entry(rq, k);
    const int id = index_.id_of(k);
    if (!e || id < 0) continue;
    // Solubility per 100 of water: 36 with 100 of water gives 36 dissolved at most.
    const double m = e->solubility * w * 0.01;
    // Precipitation of a dissolved substance beyond what the water holds.
    if (e->state == kDissolved && e->molar_mass > 0) {
      const double own = rq.yp_mol[static_cast<std::size_t>(k)];
      const double mass = (own + held_as_ions(rq, id)) * e->molar_mass;
      if (mass > m) {
        int target = form_in_vessel(lab, i, ids_.form(id, SubstanceIds::kSolidForm));
        if (target < 0) target = form_in_vessel(lab, i, ids_.form(id, SubstanceIds::kGasForm));
        // The excess moles move to the solid form, or to the gas form when there is no solid form,
        // and never more than the dissolved amount itself.
        if (target >= 0) move(k, target, std::min((mass - m) / e->molar_mass, own));
      }
    }
    // Dissolution up to it.
    if (e->state == kGas && rq.temperature > kGasesStayOutAbove) continue;
    const int dissolved_id = ids_.form(id, SubstanceIds::kDissolvedForm);
    int d = index_.first_index(dissolved_id);
    // A substance that already is its own dissolved form has nothing to dissolve into.
    if (d == k) continue;
    const bool appended = d < 0;
    if (appended) d = form_in_vessel(lab, i, dissolved_id);
    if (d < 0) continue;
    const double mm = substance_entry(rq, d)->molar_mass;
    if (!(mm > 0)) continue;
    // A freshly appended dissolved form holds nothing yet. An existing one counts its ions too, so
    // ionising does not free room.
    const double held = appended ? 0.0 : (rq.yp_mol[static_cast<std::size_t>(d)] + held_as_ions(rq, dissolved_id)) * mm;
    if (appended ? !(m > 0) : !(held < m)) continue;
    // Limited by the room left, the moles on hand and the per-call cap.
    double n = std::min({(m - held) / mm, rq.yp_mol[static_cast<std::size_t>(k)], limit});
    if (n > 0) move(k, d, n);
  }
}

void ReactionEngine::invalidate_library() {
  library_stale_ = true;
  // Reagent lookups are cleared as well, since the reagent library may have changed.
  reagent_index_.clear();
}

void ReactionEngine::match_library_equations(Lab& lab, int i) {
  if (!valid_rq(lab, i)) return;
  build_index(i, lab.allrq[static_cast<std::size_t>(i)]);
  match(lab, i);
}

void ReactionEngine::dissolve_rq(Lab& lab, int i) {
  if (!valid_rq(lab, i)) return;
  build_index(i, lab.allrq[static_cast<std::size_t>(i)]);
  dissolve(lab, i);
}

bool ReactionEngine::condition_holds(Lab& lab, int i, const FANGCHENGSHI& eq) {
  if (!valid_rq(lab, i)) return false;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  build_index(i, rq);
  // Interns and parses afresh on every call, with nothing cached.
  return check_condition(lab, i, eq, intern_sides(eq), parse_condition(eq.condition), condition_vessel(rq));
}

void ReactionEngine::react_rq(Lab& lab, int i) {
  if (!valid_rq(lab, i)) return;
  build_index(i, lab.allrq[static_cast<std::size_t>(i)]);
  match(lab, i);
  // Dissolution runs before and after the kinetics only when the switch is exactly 1.
  const bool dissolution = lab.allrq[static_cast<std::size_t>(i)][ReactionSlots::dissolution] == 1;
  if (dissolution) dissolve(lab, i);
  run(lab, i);
  if (dissolution) dissolve(lab, i);
  // Settling comes last, after every change of amounts in this step.
  settle_precipitate(lab.allrq[static_cast<std::size_t>(i)], lab.step_dt);
}

}  // namespace lab
