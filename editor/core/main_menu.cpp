/*
 * Rules for the property command by selection kind, and the whole main menu flattened into one
 * popup model.
 */
#include "editor/core/main_menu.h"

#include "lab/model/lab.h"

namespace editor {

bool edit_property_enabled(int sel_type) {
  if (sel_type == 0 || sel_type == lab::kTubeKind || sel_type == lab::kDropper) return false;
  return !(sel_type >= 301 && sel_type <= 499);
}

PropertyDialog property_dialog_for(int sel_type) {
  switch (sel_type) {
    case lab::kCurveKind:
      return PropertyDialog::curve;
    case lab::kButtonKind:
      return PropertyDialog::button;
    case lab::kAnnotationKind:
      return PropertyDialog::annotation;
    case lab::kKippValve:
      return PropertyDialog::valve;
    default:
      // Any other kind in 101..299 opens the vessel dialog: 150 gives vessel, 300 gives none.
      return sel_type >= 101 && sel_type <= 299 ? PropertyDialog::vessel : PropertyDialog::none;
  }
}

lab::PopupModel main_menu(const lab::Lab& lab, const CommandContext& context) {
  lab::PopupModel all;
  // Items are appended heading by heading, with nothing added between headings.
  for (const MainMenuHeading& h : kMainMenuHeadings) {
    lab::PopupModel part = command_states(h.name, lab, context);
    all.items.insert(all.items.end(), part.items.begin(), part.items.end());
  }
  return all;
}

}  // namespace editor
