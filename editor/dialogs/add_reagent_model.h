#pragma once
// The add-reagent dialog without widgets: its six pages of library
// entries, the lookup of a typed formula, the quantities of a reagent from
// the unit it is given in, and putting it into a vessel (direct mode) or
// into the vessel dialog's list (list mode).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/dialogs/vessel_dialog_model.h"
#include "lab/model/lab.h"
#include "platform/message_box.h"

namespace editor {

// The pages in their order (TabSheet1 .. TabSheet6).
enum class ReagentPage { solid, liquid, gas, solute, solution, ion };
// The unit choice on a page (the solution page has its own two forms).
enum class QuantityChoice { mol, mass, volume };
// The two inner pages of the solution page.
enum class SolutionForm { concentration, fraction };

struct ReagentListRow {
  int library_index = -1;
  std::string name;        // full name; on the solution page formula + "(溶液)"
  std::string molar_mass;  // as text
};

// The rows of a page's list, in library order.
std::vector<ReagentListRow> reagent_page_rows(const lab::ReagentLibrary& library, ReagentPage page);

// The library index that a typed name means for a state suffix, or -1.
// ASCII letters are compared without case. First the entry that is exactly
// the typed name plus a two-character suffix equal to `state`, then the
// first entry with that suffix that begins with the typed text or with
// which the typed text begins. A typed "...(溶液)" is first turned into the
// formula with `state`.
int find_yp_symbol(const lab::ReagentLibrary& library, std::string_view typed, std::string_view state);

// The lookup button (or Enter) of a page: the library name the typed text
// stands for (on the solution page formula + "(溶液)"), or nothing after
// the message that nothing was found.
std::optional<std::string> lookup_reagent(const lab::ReagentLibrary& library, ReagentPage page,
                                          std::string_view typed, platform::MessageBoxes* messages);

// What 添加 reads from the current page.
struct AddReagentInput {
  ReagentPage page = ReagentPage::liquid;
  QuantityChoice choice = QuantityChoice::mol;
  std::string name;      // the page's name field
  std::string quantity;  // the field of the checked choice
  SolutionForm solution = SolutionForm::fraction;
  std::string ratio;     // mol/L (Edit19) or % (Edit20)
  std::string amount;    // ml (Edit18) or g (Edit21)
};

enum class AddReagentField { none, quantity, ratio, amount };

struct ReagentPortion {
  lab::YpRef entry;
  double mol = 0;
  double mass = 0;    // g
  double volume = 0;  // ml
};

// A solution brings its water, which goes in first.
struct ReagentPlan {
  std::optional<ReagentPortion> water;
  ReagentPortion reagent;
};

struct PlanResult {
  std::optional<ReagentPlan> plan;
  AddReagentField focus = AddReagentField::none;
};

// Stage one of 添加: the entry and its quantities, for a vessel of
// `vessel_kind`; nothing after a refusal (its message shown).
PlanResult plan_reagent(const lab::Lab& lab, int vessel_kind, const AddReagentInput& input,
                        platform::MessageBoxes* messages);

// Direct mode: the plan into object `index`. True when the object changed
// (the caller brings the bench up to date and takes the snapshot). In both
// modes a negative quantity takes away from a reagent that is there; one
// that would leave less than none of it is refused and nothing is written.
bool put_in_object(lab::Lab& lab, int index, const ReagentPlan& plan, platform::MessageBoxes* messages);

// List mode: the plan into the vessel dialog's list. True when the list
// changed.
bool put_in_list(VesselDialogModel& vessel, const ReagentPlan& plan, platform::MessageBoxes* messages = nullptr);

}  // namespace editor
