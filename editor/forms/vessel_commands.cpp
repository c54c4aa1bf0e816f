#include "editor/forms/vessel_commands.h"

#include "editor/core/editor.h"
#include "editor/forms/add_reagent_form.h"
#include "editor/forms/vessel_form.h"

namespace editor::forms {
namespace {

bool selected_object_valid(const lab::Lab& lab) { return lab.sel_index >= 0 && lab.sel_index < lab.rq_count(); }

}  // namespace

bool has_vessel_properties(int kind) { return kind > 100 && kind < 300 && kind != lab::kKippValve; }

bool takes_reagents(int kind) {
  return kind > 100 && kind < 300 && kind != lab::kCondenser && kind != lab::kDropper && kind != lab::kKippValve;
}

bool open_vessel_properties(Editor& editor, AddReagentForm& add_reagent, QWidget* parent) {
  lab::Lab& lab = editor.lab();
  if (!has_vessel_properties(lab.sel_type) || !selected_object_valid(lab)) return false;
  const auto page = lab.adjust_key == 0 ? VesselForm::reagents_page : VesselForm::settings_page;
  {
    VesselForm form(editor, lab.sel_index, add_reagent, page, parent);
    form.exec();
  }
  if (lab.run_state == lab::kStopped) editor.prepar();
  return true;
}

bool open_add_reagent(Editor& editor, AddReagentForm& add_reagent) {
  lab::Lab& lab = editor.lab();
  if (!takes_reagents(lab.sel_type) || !selected_object_valid(lab)) return false;
  add_reagent.open_direct(editor, lab.sel_index);
  return true;
}

}  // namespace editor::forms
