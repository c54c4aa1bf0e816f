#pragma once
// The equation search and add-equation dialogs without widgets: library
// equations copied into the vessel dialog's equation list.

#include "editor/dialogs/vessel_dialog_model.h"
#include "lab/model/equation_library.h"

namespace editor {

struct EquationSearchOptions {
  bool ionic = false;     // 考虑离子反应: ionic library equations too
  bool extended = false;  // 考虑扩展方程式: extended ones too
  bool by_products = false;  // 根据反应物和生成物搜索: the products must be present as well
};

// Whether every reactant (and with by_products every product) of the
// equation is among the list's reagents, whatever their amounts.
bool equation_fits(const VesselDialogModel& vessel, const lab::FANGCHENGSHI& equation, bool by_products);

// 搜索: appends, in library order, every fitting library equation that the
// list does not already hold; stops with a message when the list is full.
// The number appended.
int search_equations(VesselDialogModel& vessel, const lab::EquationLibrary& library,
                     const EquationSearchOptions& options);

// 添加 of the add-equation dialog: library equation i, unless the list
// already holds one with all its participants (silently); a message when
// the list is full.
void add_library_equation(VesselDialogModel& vessel, const lab::EquationLibrary& library, int i);

}  // namespace editor
