#include "editor/dialogs/equation_search.h"

#include <algorithm>

#include "editor/dialogs/dialog_texts.h"

namespace editor {
namespace {

bool in_list(const VesselDialogModel& vessel, const std::string& name) {
  const auto& rows = vessel.rows();
  return std::any_of(rows.begin(), rows.end(), [&](const ReagentRow& row) { return row.name() == name; });
}

bool side_present(const VesselDialogModel& vessel, const std::array<std::string, lab::kMaxEquationSide>& names,
                  int n) {
  for (int i = 0; i < std::clamp(n, 0, lab::kMaxEquationSide); ++i)
    if (!in_list(vessel, names[static_cast<std::size_t>(i)])) return false;
  return true;
}

bool type_wanted(const lab::FANGCHENGSHI& e, const EquationSearchOptions& options) {
  if (e.type == "离子") return options.ionic;
  if (e.type == "扩展") return options.extended;
  return true;
}

}  // namespace

bool equation_fits(const VesselDialogModel& vessel, const lab::FANGCHENGSHI& e, bool by_products) {
  return side_present(vessel, e.reactants, e.nr) && (!by_products || side_present(vessel, e.products, e.np));
}

int search_equations(VesselDialogModel& vessel, const lab::EquationLibrary& library,
                     const EquationSearchOptions& options) {
  int added = 0;
  for (int i = 0; i < library.count(); ++i) {
    const lab::FANGCHENGSHI& e = library[i];
    if (!type_wanted(e, options) || !equation_fits(vessel, e, options.by_products)) continue;
    const auto result = vessel.add_equation(e);
    if (result == VesselDialogModel::EquationAdd::full) {
      vessel.notice(dialog_text::kEquationsFull);
      break;
    }
    if (result == VesselDialogModel::EquationAdd::added) ++added;
  }
  vessel.select_equation(0);
  return added;
}

void add_library_equation(VesselDialogModel& vessel, const lab::EquationLibrary& library, int i) {
  if (i < 0 || i >= library.count()) return;
  if (vessel.add_equation(library[i]) == VesselDialogModel::EquationAdd::full)
    vessel.notice(dialog_text::kEquationsFull);
  vessel.select_equation(0);
}

}  // namespace editor
