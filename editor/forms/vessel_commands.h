#pragma once
// The commands that open the vessel dialogs on the bench's selection: the
// property command for a reagent holder and the pop-up item 添加药品.

class QWidget;

namespace editor {

class Editor;

namespace forms {

class AddReagentForm;

// Kinds whose property command is the vessel dialog: the reagent holders
// (101 to 299) except the Kipp valve, which has a dialog of its own.
bool has_vessel_properties(int kind);
// Kinds offered 添加药品: the reagent holders except the condenser, the
// dropper and the Kipp valve.
bool takes_reagents(int kind);

// The vessel dialog on the selected object (on its reagent page, or on its
// settings page when a part of it was grabbed), then the bench brought up
// to date when the lab is stopped. False when the selection has no vessel
// dialog.
bool open_vessel_properties(Editor& editor, AddReagentForm& add_reagent, QWidget* parent);
// The add-reagent dialog beside the selected object, in direct mode.
bool open_add_reagent(Editor& editor, AddReagentForm& add_reagent);

}  // namespace forms
}  // namespace editor
