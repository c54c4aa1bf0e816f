#include "editor/dialogs/add_reagent_model.h"

#include <array>
#include <cmath>

#include "editor/dialogs/dialog_texts.h"
#include "platform/number_text.h"

namespace editor {
namespace {

namespace txt = dialog_text;

constexpr std::string_view kSolutionSuffix = "(溶液)";
constexpr std::string_view kDissolvedSuffix = "(溶解)";
constexpr std::string_view kIndicatorSuffix = "(指示剂)";

// The states each page lists and tries in its lookup, in order.
struct PageStates {
  ReagentPage page;
  std::array<int, 2> states;  // kNoState when unused
};

constexpr std::array<PageStates, 6> kPageStates{{
    {ReagentPage::solid, {lab::kSolid, lab::kNoState}},
    {ReagentPage::liquid, {lab::kLiquid, lab::kNoState}},
    {ReagentPage::gas, {lab::kGas, lab::kNoState}},
    {ReagentPage::solute, {lab::kDissolved, lab::kIndicator}},
    {ReagentPage::solution, {lab::kDissolved, lab::kIndicator}},
    {ReagentPage::ion, {lab::kIon, lab::kNoState}},
}};

const std::array<int, 2>& states_of(ReagentPage page) {
  for (const auto& p : kPageStates)
    if (p.page == page) return p.states;
  return kPageStates[0].states;
}

bool page_lists(ReagentPage page, int state) {
  const auto& s = states_of(page);
  return state != lab::kNoState && (s[0] == state || s[1] == state);
}

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Characters of a UTF-8 text (continuation bytes not counted).
int utf8_length(std::string_view text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string solution_name(std::string_view full_name) {
  return lab::get_yp_formula(full_name) + std::string(kSolutionSuffix);
}

void notice(platform::MessageBoxes* messages, std::string_view text) {
  if (messages) messages->notice(std::string(text));
}

bool is_spoon_or_paper(int kind) { return kind == lab::kCombustionSpoon || kind == lab::kFilterPaper; }

// m / rho for a density above 0, else no volume.
double volume_of(double mass, double density) { return density > 0 ? mass / density : 0; }

bool finite(const ReagentPortion& p) {
  return std::isfinite(p.mol) && std::isfinite(p.mass) && std::isfinite(p.volume);
}

// The quantities of one of the five plain pages from the checked choice.
ReagentPortion plain_portion(const lab::YpRef& entry, ReagentPage page, QuantityChoice choice, double value) {
  const double M = entry->molar_mass;
  const double rho = entry->density;
  ReagentPortion p{entry, 0, 0, 0};
  switch (choice) {
    case QuantityChoice::mol:
      p.mol = value;
      p.mass = value * M;
      break;
    case QuantityChoice::mass:
      p.mass = value;
      p.mol = value / M;
      break;
    case QuantityChoice::volume:
      p.mass = value * rho;
      p.mol = p.mass / M;
      p.volume = value;
      return p;
  }
  if (page == ReagentPage::solid || page == ReagentPage::liquid) p.volume = volume_of(p.mass, rho);
  if (page == ReagentPage::gas) p.volume = p.mol * 22.4 * 1000;
  return p;
}

// The entry 添加 puts in for a typed name on a page: the library name as
// typed; else, letter case ignored, the library name with that spelling,
// or the entry of one of the page's states whose formula is the typed text
// ("nacl" on the solution page is NaCl(溶解)). A mere beginning is not
// enough: 添加 must not put in a reagent the user did not name.
lab::YpRef entry_as_typed(const lab::ReagentLibrary& library, ReagentPage page, std::string_view typed) {
  if (lab::YpRef exact = library.find_ref(typed)) return exact;
  const bool solution = lab::get_yp_state(typed) == kSolutionSuffix;
  const std::string name = upper_ascii(solution ? lab::get_yp_formula(typed) : typed);
  for (int i = 0; i < library.count(); ++i)
    if (!solution && upper_ascii(library[i].full_name) == name) return library.ref(i);
  for (int state : states_of(page)) {
    if (state == lab::kNoState) continue;
    for (int i = 0; i < library.count(); ++i) {
      const std::string& full = library[i].full_name;
      if (lab::get_yp_state(full) == lab::suffix_of_state(state) && upper_ascii(lab::get_yp_formula(full)) == name)
        return library.ref(i);
    }
  }
  return {};
}

PlanResult refuse(platform::MessageBoxes* messages, std::string_view text,
                  AddReagentField focus = AddReagentField::none) {
  notice(messages, text);
  return {std::nullopt, focus};
}

PlanResult plan_solution(const lab::Lab& lab, int vessel_kind, const AddReagentInput& in,
                         platform::MessageBoxes* messages) {
  if (is_spoon_or_paper(vessel_kind)) return refuse(messages, txt::kSolidOnly);
  const std::string formula = lab::get_yp_formula(in.name);
  lab::YpRef solute = lab.allyp.find_ref(formula + std::string(kDissolvedSuffix));
  if (!solute) solute = lab.allyp.find_ref(formula + std::string(kIndicatorSuffix));
  if (!solute) solute = entry_as_typed(lab.allyp, ReagentPage::solution, in.name);
  if (!solute) return refuse(messages, txt::kNoSuchReagent);
  const lab::YpRef& water = lab.water_entry;
  if (!water) return refuse(messages, txt::kNoWaterEntry);

  const auto ratio = platform::parse_real(in.ratio);
  if (!ratio) return refuse(messages, txt::kBadRatio, AddReagentField::ratio);
  const auto amount = platform::parse_real(in.amount);
  if (!amount) return refuse(messages, txt::kBadQuantity, AddReagentField::amount);

  ReagentPlan plan;
  ReagentPortion w{water, 0, 0, 0};
  ReagentPortion s{solute, 0, 0, 0};
  if (in.solution == SolutionForm::concentration) {
    w.mass = *amount * water->density;
    w.volume = *amount;
    s.mol = 0.001 * *amount * *ratio;
    s.mass = s.mol * solute->molar_mass;
  } else {
    w.mass = *amount * (1 - 0.01 * *ratio);
    w.volume = volume_of(w.mass, water->density);
    s.mass = *amount * *ratio * 0.01;
    s.mol = s.mass / solute->molar_mass;
  }
  w.mol = w.mass / water->molar_mass;
  if (!finite(w) || !finite(s)) return refuse(messages, txt::kNoMolarMass);
  plan.water = w;
  plan.reagent = s;
  return {plan, AddReagentField::none};
}

// A negative quantity takes away from what is there already (`held` tells
// the mol of a reagent by its full name). A plan that would leave less than
// none of one of its reagents is refused whole (message shown): a vessel
// never holds a negative amount.
template <class Held>
bool leaves_nothing_negative(const ReagentPlan& plan, const Held& held, platform::MessageBoxes* messages) {
  constexpr double kLeast = -1e-10;  // rounding of an exact removal
  const auto below = [&](const ReagentPortion& p) { return held(p.entry->full_name) + p.mol < kLeast; };
  if ((plan.water && below(*plan.water)) || below(plan.reagent)) {
    notice(messages, txt::kNegativeMol);
    return false;
  }
  return true;
}

// Adds a portion to the object; false when refused (message shown).
bool put_portion(lab::RONGQI& rq, const ReagentPortion& p, bool check_solid, platform::MessageBoxes* messages) {
  int k = rq.find_yp_in_rq(p.entry->full_name);
  if (k < 0) {
    if (rq.yp_count >= lab::kMaxSubstances) {
      notice(messages, txt::kVesselFull);
      return false;
    }
    if (check_solid && is_spoon_or_paper(rq.kind) && p.entry->state != lab::kSolid) {
      notice(messages, txt::kSolidOnly);
      return false;
    }
    k = rq.add_yp(p.entry);
    if (k < 0) return false;
  }
  const auto kk = static_cast<std::size_t>(k);
  rq.yp_mol[kk] += p.mol;
  rq.yp_mass[kk] += p.mass;
  rq.yp_volume[kk] += p.volume;
  return true;
}

}  // namespace

std::vector<ReagentListRow> reagent_page_rows(const lab::ReagentLibrary& library, ReagentPage page) {
  std::vector<ReagentListRow> rows;
  for (int i = 0; i < library.count(); ++i) {
    const lab::YAOPIN& entry = library[i];
    if (!page_lists(page, entry.state)) continue;
    const std::string name = page == ReagentPage::solution ? solution_name(entry.full_name) : entry.full_name;
    rows.push_back({i, name, platform::format_real(entry.molar_mass)});
  }
  return rows;
}

int find_yp_symbol(const lab::ReagentLibrary& library, std::string_view typed, std::string_view state) {
  std::string name(typed);
  if (lab::get_yp_state(name) == kSolutionSuffix) name = lab::get_yp_formula(name) + std::string(state);
  name = upper_ascii(name);
  const std::size_t length = name.size();
  // Two passes: an entry that is exactly the name plus a two-character
  // suffix, then one that merely shares its beginning.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < library.count(); ++i) {
      const std::string& full = library[i].full_name;
      if (lab::get_yp_state(full) != state) continue;
      const std::string upper = upper_ascii(full);
      const std::size_t common = std::min(length, upper.size());
      if (upper.compare(0, common, name, 0, common) != 0) continue;
      if (pass == 0 && !(upper.size() > length && utf8_length(std::string_view(upper).substr(length)) == 4)) continue;
      return i;
    }
  }
  return -1;
}

std::optional<std::string> lookup_reagent(const lab::ReagentLibrary& library, ReagentPage page,
                                          std::string_view typed, platform::MessageBoxes* messages) {
  int found = -1;
  for (int state : states_of(page)) {
    if (state == lab::kNoState) continue;
    const int i = find_yp_symbol(library, typed, lab::suffix_of_state(state));
    if (i >= 0) found = i;  // the later try (the indicator) wins
  }
  if (found < 0) {
    notice(messages, txt::kLookupFailed);
    return std::nullopt;
  }
  const std::string& full = library[found].full_name;
  return page == ReagentPage::solution ? solution_name(full) : full;
}

PlanResult plan_reagent(const lab::Lab& lab, int vessel_kind, const AddReagentInput& in,
                        platform::MessageBoxes* messages) {
  if (in.page == ReagentPage::solution) return plan_solution(lab, vessel_kind, in, messages);
  const lab::YpRef entry = entry_as_typed(lab.allyp, in.page, in.name);
  if (!entry) return refuse(messages, txt::kNoSuchReagent);
  // Only the liquid page offers a volume.
  const QuantityChoice choice =
      in.choice == QuantityChoice::volume && in.page != ReagentPage::liquid ? QuantityChoice::mol : in.choice;
  const auto value = platform::parse_real(in.quantity);
  if (!value) return refuse(messages, txt::kBadQuantity, AddReagentField::quantity);
  ReagentPlan plan;
  plan.reagent = plain_portion(entry, in.page, choice, *value);
  if (!finite(plan.reagent)) return refuse(messages, txt::kNoMolarMass, AddReagentField::quantity);
  return {plan, AddReagentField::none};
}

bool put_in_object(lab::Lab& lab, int index, const ReagentPlan& plan, platform::MessageBoxes* messages) {
  if (index < 0 || index >= lab.rq_count()) return false;
  lab::RONGQI& rq = lab.allrq[static_cast<std::size_t>(index)];
  const auto held = [&rq](const std::string& name) {
    const int k = rq.find_yp_in_rq(name);
    return k < 0 ? 0.0 : rq.yp_mol[static_cast<std::size_t>(k)];
  };
  if (!leaves_nothing_negative(plan, held, messages)) return false;
  bool changed = false;
  if (plan.water) changed = put_portion(rq, *plan.water, false, messages);
  return put_portion(rq, plan.reagent, true, messages) || changed;
}

bool put_in_list(VesselDialogModel& vessel, const ReagentPlan& plan, platform::MessageBoxes* messages) {
  const auto held = [&vessel](const std::string& name) {
    for (const ReagentRow& row : vessel.rows())
      if (row.name() == name) return row.mol;
    return 0.0;
  };
  if (!leaves_nothing_negative(plan, held, messages)) return false;
  bool changed = false;
  if (plan.water) changed = vessel.add_to_list(plan.water->entry, plan.water->mol, plan.water->mass);
  return vessel.add_to_list(plan.reagent.entry, plan.reagent.mol, plan.reagent.mass) || changed;
}

}  // namespace editor
