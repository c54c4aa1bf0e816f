#include "editor/dialogs/variable_binding_model.h"

#include <algorithm>

#include "editor/dialogs/dialog_texts.h"
#include "lab/model/text_fields.h"

namespace editor {

namespace txt = dialog_text;

VariableBindingModel::VariableBindingModel(VesselDialogModel& vessel) : vessel_(vessel) {
  const int r = vessel.selected_reagent();
  if (r < 0 || r >= static_cast<int>(vessel.rows().size())) return;
  row_ = r;
  const ReagentRow& row = vessel.rows()[static_cast<std::size_t>(r)];
  name_ = row.name();
  old_amount_ = row.mol_bl;
  old_mass_ = row.mass_bl;
}

// A name is taken when the lab's table or the dialog's copy holds it, so
// two reagents of one dialog never share a new variable.
bool VariableBindingModel::name_taken(const std::string& name) const {
  return vessel_.lab().allbl.find_bl(name) >= 0 || vessel_.edit_bl.find_bl(name) >= 0;
}

bool VariableBindingModel::bind(std::string& slot, std::string& old_name, const std::string& typed,
                                std::string_view note_suffix) {
  if (typed == old_name) return true;
  if (typed.empty()) {
    slot.clear();
    vessel_.delete_variable(old_name);
    vessel_.rename_in_curves_on_accept(old_name, "");
    old_name.clear();
    return true;
  }
  if (auto refused = lab::text_too_long(lab::TextField::variable_name, typed)) {
    vessel_.notice(*refused);
    return false;
  }
  if (name_taken(typed)) {
    vessel_.notice(txt::kVariableExists);
    return false;
  }
  if (old_name.empty()) {
    lab::Variable v = vessel_.edit_bl.bl[static_cast<std::size_t>(std::min(vessel_.edit_bl.count, lab::kMaxVariables - 1))];
    v.name = typed;
    v.note = std::string(txt::kAmountNotePrefix) + name_ + std::string(note_suffix);
    v.saved_ints[1] = 1;
    v.saved_ints[2] = 0;
    if (!vessel_.edit_bl.add_bl(v)) {
      vessel_.notice(txt::kVariablesFull);
      return false;
    }
  } else {
    const int k = vessel_.edit_bl.find_bl(old_name);
    if (k >= 0) vessel_.edit_bl.bl[static_cast<std::size_t>(k)].name = typed;
    vessel_.rename_in_curves_on_accept(old_name, typed);
  }
  slot = typed;
  old_name = typed;
  return true;
}

bool VariableBindingModel::apply(const std::string& amount, const std::string& mass) {
  if (!valid()) return true;
  if (!amount.empty() && amount == mass) {
    vessel_.notice(txt::kSameVariableNames);
    return false;
  }
  ReagentRow& row = vessel_.row(row_);
  if (!bind(row.mol_bl, old_amount_, amount, txt::kAmountNoteSuffix)) return false;
  return bind(row.mass_bl, old_mass_, mass, txt::kMassNoteSuffix);
}

}  // namespace editor
