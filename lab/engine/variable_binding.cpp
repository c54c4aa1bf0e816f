/*
 * rq_to_bl writes the time into the first variable, and each bound substance's amount and mass as
 * formatted text into the named variables. bl_to_rq reads them back through parse_real, drops
 * values that are not finite, and then recomputes all totals. Names are looked up with find_bl on
 * every call, so a renamed or deleted variable simply stops binding.
 */
#include "lab/engine/variable_binding.h"

#include <cmath>
#include <optional>

#include "lab/engine/amounts.h"
#include "lab/engine/substances.h"
#include "platform/number_text.h"

namespace lab {
namespace {

void write_variable(VariableTable& table, const std::string& name, double value) {
  if (name.empty()) return;
  int v = table.find_bl(name);
  if (v < 0) return;
  Variable& var = table.bl[static_cast<std::size_t>(v)];
  var.value = platform::format_real(value);
  // Both value and init_value are set, so the written amount is also what the variable starts
  // from.
  var.init_value = var.value;
}

std::optional<double> read_variable(const VariableTable& table, const std::string& name) {
  if (name.empty()) return std::nullopt;
  int v = table.find_bl(name);
  if (v < 0) return std::nullopt;
  std::optional<double> value = platform::parse_real(table.bl[static_cast<std::size_t>(v)].value);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

void rq_to_bl(Lab& lab) {
  // The time goes to the first variable by position without a name lookup, and only as its value.
  lab.allbl.bl[0].value = platform::format_real(lab.lab_time);
  for (RONGQI& rq : lab.allrq) {
    for (int k = 0; k < substance_count(rq); ++k) {
      auto kk = static_cast<std::size_t>(k);
      write_variable(lab.allbl, rq.mol_bl[kk], rq.yp_mol[kk]);
      write_variable(lab.allbl, rq.mass_bl[kk], rq.yp_mass[kk]);
    }
  }
}

void bl_to_rq(Lab& lab) {
  for (RONGQI& rq : lab.allrq) {
    for (int k = 0; k < substance_count(rq); ++k) {
      auto kk = static_cast<std::size_t>(k);
      if (std::optional<double> mol = read_variable(lab.allbl, rq.mol_bl[kk])) rq.yp_mol[kk] = *mol < 0 ? 0 : *mol;
      // The mass is read after the amount, so it overwrites it. For example, 11.7 g with a molar
      // mass of 58.5 gives 0.2 mol whatever the mol variable held.
      std::optional<double> mass = read_variable(lab.allbl, rq.mass_bl[kk]);
      const YAOPIN* e = substance_entry(rq, k);
      if (mass && e && e->molar_mass > 0) {
        double mol = *mass / e->molar_mass;
        rq.yp_mol[kk] = mol < 0 ? 0 : mol;
      }
    }
  }
  // Totals are recomputed once, after every amount has been read.
  count_all_rq_totals(lab);
}

}  // namespace lab
