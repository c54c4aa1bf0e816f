#pragma once
// The vessel-properties dialog without widgets: working copies of one
// reagent holder (edit_rq) and of the variable table (edit_bl), the reagent
// list, the equation list and the settings, and every button's effect on
// them. Nothing reaches the lab before accept(): Cancel is simply dropping
// the model.
//
// Refusals, notices and confirmations go through the message-box seam
// (none: the first button's answer); a refused command leaves the copies
// as they were and names the field that should take the focus.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lab/model/lab.h"
#include "platform/message_box.h"

namespace editor {

// One row of the reagent list: a substance of the working copy.
struct ReagentRow {
  lab::YpRef entry;  // never null
  double mol = 0;
  double mass = 0;    // g
  double volume = 0;  // ml; not shown, carried through
  std::string mol_bl;   // variable bound to the amount
  std::string mass_bl;  // variable bound to the mass
  int origin = -1;      // substance index in the object it came from, -1 for a new row

  const std::string& name() const { return entry->full_name; }
};

// The texts of the reagent fields (Edit1, Edit2, Edit3).
struct ReagentFields {
  std::string name;
  std::string mol;
  std::string mass;
};

// The texts of the equation fields (Edit4 to Edit8).
struct EquationFields {
  std::string heat;
  std::string condition;
  std::string rate;
  std::string equilibrium;
  std::string mode;
};

enum class AmountUnit { mol, mass };

// The field a refused command hands the focus to.
enum class VesselField { none, name, mol, mass, rate, equilibrium, condition, mode };

struct Outcome {
  bool done = false;
  VesselField focus = VesselField::none;
};

// What the settings page edits.
struct VesselSettings {
  bool auto_fcs = false;     // 智能处理反应
  bool ionic = false;        // 考虑离子反应
  bool dissolution = false;  // 计算物质的溶解与析出
  int speed = 10;            // 0..20
  std::string hint;          // Edit9 (hidden)
  std::vector<std::string> label_lines;
  lab::FontFields label_font;
};

// The width in pixels of one line of label text in a font.
using TextWidth = std::function<int(const lab::FontFields& font, const std::string& line)>;

class VesselDialogModel {
 public:
  static constexpr int kMaxRows = lab::kMaxSubstances;

  // The dialog shown on object `index` of `lab` (a reagent holder).
  VesselDialogModel(lab::Lab& lab, int index, platform::MessageBoxes* messages);

  int index() const { return index_; }
  lab::Lab& lab() { return lab_; }
  // False when the dialog was opened while the lab ran or paused: the
  // editing buttons and OK stay disabled until it closes.
  bool editing_enabled() const { return editing_enabled_; }

  // ---- Reagent page ----------------------------------------------------------
  const std::vector<ReagentRow>& rows() const { return rows_; }
  ReagentRow& row(int r) { return rows_[static_cast<std::size_t>(r)]; }
  // Rows the grid shows below its header: one empty row for an empty list.
  int shown_reagent_rows() const { return rows_.empty() ? 1 : static_cast<int>(rows_.size()); }
  int selected_reagent() const { return reagent_sel_; }
  void select_reagent(int r);
  // The fields of the selected row (empty texts on the empty row).
  ReagentFields reagent_fields() const;
  // 修改: the selected row becomes the reagent of the exact library name
  // with the amount or mass given (the other one from the molar mass).
  Outcome change_reagent(const ReagentFields& fields, AmountUnit unit);
  // 删除 and 全部删除, after the confirmation; the variables bound to the
  // removed reagents leave the variable copy.
  bool delete_reagent();
  bool delete_all_reagents();
  // The add-reagent dialog in list mode: n and m join the row of that
  // entry, or a new row is appended and selected. Refused for a combustion
  // spoon or filter paper and an entry that is not solid, and for a new row
  // in a full list.
  bool add_to_list(const lab::YpRef& entry, double n, double m);

  // ---- Equation page ---------------------------------------------------------
  int equation_count() const { return edit_rq.fcs_count; }
  const lab::FANGCHENGSHI& equation(int e) const { return edit_rq.fcs[static_cast<std::size_t>(e)]; }
  int shown_equation_rows() const { return edit_rq.fcs_count > 0 ? edit_rq.fcs_count : 1; }
  int selected_equation() const { return equation_sel_; }
  void select_equation(int e);
  // The fields of the selected equation; empty texts when there is none.
  EquationFields equation_fields() const;
  // 修改: heat, conditions, rate (above 0), equilibrium value and mode of
  // the selected equation. With no equation nothing happens.
  Outcome change_equation(const EquationFields& fields);
  bool delete_equation();
  bool delete_all_equations();
  // A row dragged from row `from` to row `to` (0-based): the two equations
  // exchange places; the first row is selected.
  void move_equation(int from, int to);
  // The selected equation as the plain text of the clipboard; empty when
  // the list is empty.
  std::string equation_clipboard() const;
  enum class EquationAdd { added, present, full };
  // Appends a copy of a library equation unless one already listed holds
  // all its participants; `full` when 50 are listed.
  EquationAdd add_equation(const lab::FANGCHENGSHI& equation);

  // ---- Settings page -----------------------------------------------------------
  VesselSettings settings;

  // ---- Variables -----------------------------------------------------------------
  // Renames a variable in the curve objects' bindings when the dialog is
  // confirmed (an empty new name unbinds them).
  void rename_in_curves_on_accept(std::string old_name, std::string new_name);
  const std::vector<std::pair<std::string, std::string>>& curve_renames() const { return curve_renames_; }
  // Deletes the variable of that name from the copy (nothing when absent).
  void delete_variable(const std::string& name);

  // ---- OK --------------------------------------------------------------------------
  // Writes the working copy into the object and the variable copy into the
  // lab, renames the curve bindings, sizes the label with `width` and takes
  // one undo snapshot. Does nothing when editing is disabled; refuses (with a
  // message, changing nothing) a label line longer than the document holds.
  bool accept(const TextWidth& width);

  // The working copies; the list, the selection and the settings above are
  // written into edit_rq by accept().
  lab::RONGQI edit_rq;
  lab::VariableTable edit_bl;

  // Message helpers shared with the sub-dialogs.
  void notice(std::string_view text) const;
  bool confirm(std::string_view text) const;

 private:
  bool solid_only() const;
  bool name_in_other_row(const std::string& name, int r) const;
  void write_rows_into_copy();
  void write_settings_into_copy(const TextWidth& width);

  lab::Lab& lab_;
  int index_;
  platform::MessageBoxes* messages_;
  bool editing_enabled_;
  std::vector<ReagentRow> rows_;
  int reagent_sel_ = 0;
  int equation_sel_ = 0;
  std::vector<std::pair<std::string, std::string>> curve_renames_;
};

}  // namespace editor
