#pragma once
// The variable-binding dialog without widgets: binds the amount and the
// mass of one reagent row of the vessel dialog to named variables,
// creating, renaming or deleting them in the dialog's variable copy. The
// curve objects follow a rename or a removal when the vessel dialog is
// confirmed.

#include <string>

#include "editor/dialogs/vessel_dialog_model.h"

namespace editor {

class VariableBindingModel {
 public:
  // On the selected row of the vessel dialog; valid() is false for the
  // empty row.
  explicit VariableBindingModel(VesselDialogModel& vessel);

  bool valid() const { return row_ >= 0; }
  // Label5, Edit1 and Edit2 when the dialog opens.
  const std::string& reagent_name() const { return name_; }
  const std::string& amount_name() const { return old_amount_; }
  const std::string& mass_name() const { return old_mass_; }

  // 确定 with the amount and mass variable names typed. True when the
  // dialog closes; after a refusal it stays open with what was applied
  // before it (the amount binding is applied before the mass binding is
  // checked).
  bool apply(const std::string& amount, const std::string& mass);

 private:
  // One binding: `slot` is the row's binding name; false on a refusal.
  bool bind(std::string& slot, std::string& old_name, const std::string& typed, std::string_view note_suffix);
  bool name_taken(const std::string& name) const;

  VesselDialogModel& vessel_;
  int row_ = -1;
  std::string name_;
  std::string old_amount_;
  std::string old_mass_;
};

}  // namespace editor
