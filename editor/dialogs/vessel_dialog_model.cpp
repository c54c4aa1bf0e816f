#include "editor/dialogs/vessel_dialog_model.h"

#include <algorithm>
#include <cmath>

#include "editor/dialogs/dialog_texts.h"
#include "lab/model/equation_text.h"
#include "lab/model/rongqi_slots.h"
#include "lab/model/text_fields.h"
#include "platform/number_text.h"
#include "lab/model/note_lines.h"

namespace editor {
namespace {

namespace txt = dialog_text;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A fresh object's label takes its place below the picture and the
// default label font.
void give_label_defaults(lab::ZHU_SHI_S& label, int width, int height) {
  label.x = -(width / 2);
  label.y = height / 2 + 5;
  label.set_font(lab::default_label_font());
}

bool is_spoon_or_paper(int kind) { return kind == lab::kCombustionSpoon || kind == lab::kFilterPaper; }

}  // namespace

VesselDialogModel::VesselDialogModel(lab::Lab& lab, int index, platform::MessageBoxes* messages)
    : lab_(lab), index_(index), messages_(messages), editing_enabled_(lab.run_state == lab::kStopped) {
  edit_rq = lab.allrq.at(at(index));
  if (edit_rq.label.lines.empty()) give_label_defaults(edit_rq.label, lab.rq_width(index), lab.rq_height(index));
  edit_bl = lab.allbl;

  const int count = std::clamp(edit_rq.yp_count, 0, lab::kMaxSubstances);
  for (int k = 0; k < count; ++k) {
    const auto kk = at(k);
    if (!edit_rq.yp[kk]) continue;
    rows_.push_back({edit_rq.yp[kk], edit_rq.yp_mol[kk], edit_rq.yp_mass[kk], edit_rq.yp_volume[kk],
                     edit_rq.mol_bl[kk], edit_rq.mass_bl[kk], k});
  }

  settings.auto_fcs = edit_rq.auto_fcs == 1;
  settings.ionic = edit_rq[lab::ReactionSlots::ionic] == 1;
  settings.dissolution = edit_rq[lab::ReactionSlots::dissolution] == 1;
  settings.speed = std::clamp(edit_rq[lab::ReactionSlots::speed], 0, 20);
  settings.hint = edit_rq.text2;
  settings.label_lines = edit_rq.label.lines;
  settings.label_font = edit_rq.label;
}

void VesselDialogModel::notice(std::string_view text) const {
  if (messages_) messages_->notice(std::string(text));
}

bool VesselDialogModel::confirm(std::string_view text) const {
  if (!messages_) return true;
  return messages_->ask(std::string(text), platform::Buttons::OkCancel) == platform::Answer::Ok;
}

// ---- Reagent page ------------------------------------------------------------

void VesselDialogModel::select_reagent(int r) { reagent_sel_ = std::clamp(r, 0, shown_reagent_rows() - 1); }

ReagentFields VesselDialogModel::reagent_fields() const {
  if (reagent_sel_ >= static_cast<int>(rows_.size())) return {};
  const ReagentRow& row = rows_[at(reagent_sel_)];
  return {row.name(), platform::format_real(row.mol), platform::format_real(row.mass)};
}

bool VesselDialogModel::solid_only() const { return is_spoon_or_paper(edit_rq.kind); }

bool VesselDialogModel::name_in_other_row(const std::string& name, int r) const {
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (i != r && rows_[at(i)].name() == name) return true;
  return false;
}

Outcome VesselDialogModel::change_reagent(const ReagentFields& fields, AmountUnit unit) {
  const lab::YpRef entry = lab_.allyp.find_ref(fields.name);
  if (!entry) {
    notice(txt::kNotInLibrary);
    return {false, VesselField::name};
  }
  if (solid_only() && entry->state != lab::kSolid) {
    notice(txt::kSolidOnly);
    return {};
  }
  const VesselField field = unit == AmountUnit::mol ? VesselField::mol : VesselField::mass;
  const auto value = platform::parse_real(unit == AmountUnit::mol ? fields.mol : fields.mass);
  if (!value) {
    notice(txt::kNotAReal);
    return {false, field};
  }
  if (*value < 0) {
    notice(unit == AmountUnit::mol ? txt::kNegativeMol : txt::kNegativeMass);
    return {false, field};
  }
  if (name_in_other_row(entry->full_name, reagent_sel_)) {
    notice(txt::kAlreadyInVessel);
    return {false, VesselField::name};
  }
  const double mol = unit == AmountUnit::mol ? *value : *value / entry->molar_mass;
  const double mass = unit == AmountUnit::mol ? *value * entry->molar_mass : *value;
  if (!std::isfinite(mol) || !std::isfinite(mass)) {
    notice(txt::kNoMolarMass);
    return {false, field};
  }
  if (reagent_sel_ >= static_cast<int>(rows_.size())) {
    rows_.push_back({});
    reagent_sel_ = static_cast<int>(rows_.size()) - 1;
  }
  ReagentRow& row = rows_[at(reagent_sel_)];
  row.entry = entry;
  row.mol = mol;
  row.mass = mass;
  notice(txt::kChanged);
  return {true, VesselField::none};
}

void VesselDialogModel::delete_variable(const std::string& name) {
  if (name.empty()) return;
  edit_bl.delete_bl(edit_bl.find_bl(name));
}

bool VesselDialogModel::delete_reagent() {
  if (!confirm(txt::kAskDeleteReagent)) return false;
  if (reagent_sel_ >= static_cast<int>(rows_.size())) return false;
  const ReagentRow& row = rows_[at(reagent_sel_)];
  delete_variable(row.mol_bl);
  delete_variable(row.mass_bl);
  rows_.erase(rows_.begin() + reagent_sel_);
  select_reagent(reagent_sel_);
  return true;
}

bool VesselDialogModel::delete_all_reagents() {
  if (!confirm(txt::kAskDeleteAllReagents)) return false;
  for (const ReagentRow& row : rows_) {
    delete_variable(row.mol_bl);
    delete_variable(row.mass_bl);
  }
  rows_.clear();
  reagent_sel_ = 0;
  return true;
}

bool VesselDialogModel::add_to_list(const lab::YpRef& entry, double n, double m) {
  if (!entry) return false;
  for (ReagentRow& row : rows_) {
    if (row.name() != entry->full_name) continue;
    row.mol += n;
    row.mass += m;
    return true;
  }
  if (solid_only() && entry->state != lab::kSolid) {
    notice(txt::kSolidOnly);
    return false;
  }
  if (static_cast<int>(rows_.size()) >= kMaxRows) {
    notice(txt::kVesselFull);
    return false;
  }
  rows_.push_back({entry, n, m, 0, {}, {}, -1});
  reagent_sel_ = static_cast<int>(rows_.size()) - 1;
  return true;
}

// ---- Equation page -----------------------------------------------------------

void VesselDialogModel::select_equation(int e) { equation_sel_ = std::clamp(e, 0, shown_equation_rows() - 1); }

EquationFields VesselDialogModel::equation_fields() const {
  if (equation_sel_ >= edit_rq.fcs_count) return {};
  const lab::FANGCHENGSHI& e = equation(equation_sel_);
  return {platform::format_real(e.heat), e.condition, platform::format_real(e.rate),
          platform::format_real(e.equilibrium), e.mode};
}

Outcome VesselDialogModel::change_equation(const EquationFields& fields) {
  if (equation_sel_ >= edit_rq.fcs_count) return {};
  const auto rate = platform::parse_real(fields.rate);
  if (!rate) {
    notice(txt::kRateNotAReal);
    return {false, VesselField::rate};
  }
  if (*rate <= 0) {
    notice(txt::kRateNotPositive);
    return {false, VesselField::rate};
  }
  const auto equilibrium = platform::parse_real(fields.equilibrium);
  if (!equilibrium) {
    notice(txt::kEquilibriumNotAReal);
    return {false, VesselField::equilibrium};
  }
  const std::pair<lab::TextField, VesselField> texts[] = {{lab::TextField::condition, VesselField::condition},
                                                          {lab::TextField::equation_mode, VesselField::mode}};
  const std::string* typed[] = {&fields.condition, &fields.mode};
  for (std::size_t i = 0; i < 2; ++i)
    if (auto refused = lab::text_too_long(texts[i].first, *typed[i])) {
      notice(*refused);
      return {false, texts[i].second};
    }
  lab::FANGCHENGSHI& e = edit_rq.fcs[at(equation_sel_)];
  // The heat field is hidden and only ever holds what the dialog wrote.
  if (const auto heat = platform::parse_real(fields.heat)) e.heat = *heat;
  e.condition = fields.condition;
  e.rate = *rate;
  e.equilibrium = *equilibrium;
  e.mode = fields.mode;
  notice(txt::kChanged);
  return {true, VesselField::none};
}

bool VesselDialogModel::delete_equation() {
  if (!confirm(txt::kAskDeleteEquation)) return false;
  const int count = std::clamp(edit_rq.fcs_count, 0, lab::kMaxObjectEquations);
  if (equation_sel_ >= count) return false;
  for (int i = equation_sel_; i + 1 < count; ++i) edit_rq.fcs[at(i)] = edit_rq.fcs[at(i + 1)];
  edit_rq.fcs[at(count - 1)] = lab::FANGCHENGSHI{};
  edit_rq.fcs_count = count - 1;
  select_equation(equation_sel_);
  return true;
}

bool VesselDialogModel::delete_all_equations() {
  if (!confirm(txt::kAskDeleteAllEquations)) return false;
  edit_rq.fcs_count = 0;
  equation_sel_ = 0;
  return true;
}

void VesselDialogModel::move_equation(int from, int to) {
  const int count = std::clamp(edit_rq.fcs_count, 0, lab::kMaxObjectEquations);
  if (from < 0 || to < 0 || from >= count || to >= count) return;
  std::swap(edit_rq.fcs[at(from)], edit_rq.fcs[at(to)]);
  equation_sel_ = 0;
}

std::string VesselDialogModel::equation_clipboard() const {
  if (equation_sel_ >= edit_rq.fcs_count) return {};
  return lab::equation_plain_text(equation(equation_sel_));
}

VesselDialogModel::EquationAdd VesselDialogModel::add_equation(const lab::FANGCHENGSHI& equation) {
  const int count = std::clamp(edit_rq.fcs_count, 0, lab::kMaxObjectEquations);
  for (int i = 0; i < count; ++i)
    if (lab::is_same_fcs(edit_rq.fcs[at(i)], equation)) return EquationAdd::present;
  return edit_rq.add_fcs(equation) < 0 ? EquationAdd::full : EquationAdd::added;
}

// ---- Variables -------------------------------------------------------------------

void VesselDialogModel::rename_in_curves_on_accept(std::string old_name, std::string new_name) {
  if (old_name.empty()) return;
  curve_renames_.emplace_back(std::move(old_name), std::move(new_name));
}

// ---- OK ----------------------------------------------------------------------------

void VesselDialogModel::write_rows_into_copy() {
  const lab::RONGQI& live = lab_.allrq.at(at(index_));
  lab::RONGQI& rq = edit_rq;
  for (int k = 0; k < lab::kMaxSubstances; ++k) {
    const auto kk = at(k);
    rq.yp[kk] = nullptr;
    rq.yp_mol[kk] = rq.yp_mass[kk] = 0;
  }
  rq.yp_count = 0;
  for (const ReagentRow& row : rows_) {
    const auto k = at(rq.yp_count++);
    rq.yp[k] = row.entry;
    rq.yp_mol[k] = row.mol;
    rq.yp_mass[k] = row.mass;
    rq.yp_volume[k] = row.volume;
    rq.mol_bl[k] = row.mol_bl;
    rq.mass_bl[k] = row.mass_bl;
    const bool known = row.origin >= 0 && row.origin < lab::kMaxSubstances;
    const auto o = at(known ? row.origin : 0);
    rq.yp_mol_copy[k] = known ? live.yp_mol_copy[o] : 0;
    rq.new_solid[k] = known ? live.new_solid[o] : 0;
    rq.deposited[k] = known ? live.deposited[o] : 0;
    rq.settled[k] = known ? live.settled[o] : 0;
  }
  // No binding is left behind at a position without a substance.
  for (int k = rq.yp_count; k < lab::kMaxSubstances; ++k) {
    rq.mol_bl[at(k)].clear();
    rq.mass_bl[at(k)].clear();
  }
}

void VesselDialogModel::write_settings_into_copy(const TextWidth& width) {
  lab::RONGQI& rq = edit_rq;
  rq.auto_fcs = settings.auto_fcs ? 1 : 0;
  rq[lab::ReactionSlots::ionic] = settings.ionic ? 1 : 0;
  rq[lab::ReactionSlots::dissolution] = settings.dissolution ? 1 : 0;
  rq[lab::ReactionSlots::speed] = std::clamp(settings.speed, 0, 20);
  rq.text2 = settings.hint;
  rq.label.set_font(settings.label_font);
  rq.label.lines = settings.label_lines;
  int widest = 0;
  if (width)
    for (const std::string& line : rq.label.lines) widest = std::max(widest, std::abs(width(rq.label, line)));
  rq.label.width = widest;
  const double height = std::fabs(static_cast<double>(rq.label.lines.size()) * rq.label.font_height * lab::kNoteLineSpacing);
  rq.label.height = std::isfinite(height) && height < 1e9 ? static_cast<int>(height) : 0;
}

bool VesselDialogModel::accept(const TextWidth& width) {
  if (!editing_enabled_ || index_ < 0 || index_ >= lab_.rq_count()) return false;
  for (const std::string& line : settings.label_lines)
    if (auto refused = lab::text_too_long(lab::TextField::label_line, line)) {
      notice(*refused);
      return false;
    }
  write_rows_into_copy();
  write_settings_into_copy(width);
  lab_.allrq[at(index_)] = edit_rq;
  lab_.allbl = edit_bl;
  for (const auto& [old_name, new_name] : curve_renames_) lab_.rename_bl_in_fun_graph(old_name, new_name, 0);
  lab_.save_to_list();
  return true;
}

}  // namespace editor
