/*
 * Gives a RONGQI its new-object defaults and keeps its substance and equation lists. The substance
 * arrays are parallel, indexed by the same k below yp_count. add_yp and add_fcs append at the
 * count and return the new index. remove_yp closes the gap by shifting, so an index held for a
 * later substance afterwards names the one that followed it.
 */
#include "lab/model/rongqi.h"

#include "lab/model/rongqi_slots.h"

namespace lab {

void RONGQI::set_defaults() {
  rq_id = 0;
  name.clear();
  kind = 0;
  size = 0;
  x = 0;
  y = 0;
  state = 0;
  dval0 = 0;
  capacity = 0;
  liquid_height = 0;
  // opt is zeroed first, so the two stopper colours set next through named slots are the only
  // nonzero opt slots of a new object.
  opt.fill(0);
  (*this)[VesselSlots::stopper_colour] = 0x646464;
  (*this)[VesselSlots::second_stopper_colour] = 0x646464;
  support_name.clear();
  support_kind = 0;
  temperature = 20.0;
  text1.clear();
  text2.clear();
  text3.clear();
  burn_effect = 0;
  heat_kind = 0;
  auto_fcs = 1;
  dval1 = 0;
  dval2 = 0;
  dval3 = 0;
  label.x = 0;
  label.y = 90;
  // ext is zeroed before dissolution and speed are set, so a new object starts with ionic
  // reactions and ignited at 0, dissolution 1 and speed 10.
  ext.fill(0);
  (*this)[ReactionSlots::dissolution] = 1;
  (*this)[ReactionSlots::speed] = 10;
  liquid_ml = 0;
  gas_mol = 0;
  gas_ml = 0;
  yp_count = 0;
  // Only the count and the entries are reset here; the amount arrays keep earlier values until
  // add_yp clears the slot it fills.
  yp.fill(nullptr);
  fcs_count = 0;
  for (auto& s : mass_bl) s.clear();
  for (auto& s : mol_bl) s.clear();
  rq_int_end = 0;
}

int RONGQI::add_yp(const YpRef& entry) {
  // Refuses a null entry, a full list and a negative count.
  if (!entry || yp_count < 0 || yp_count >= kMaxSubstances) return -1;
  auto k = static_cast<std::size_t>(yp_count);
  yp[k] = entry;
  yp_mass[k] = 0;
  yp_volume[k] = 0;
  yp_mol[k] = 0;
  yp_mol_copy[k] = 0;
  mass_bl[k].clear();
  mol_bl[k].clear();
  new_solid[k] = 0;
  deposited[k] = 0;
  settled[k] = 0;
  // Returns the count before the increment: with 3 substances held the new one lands at index 3
  // and yp_count becomes 4.
  return yp_count++;
}

void RONGQI::remove_yp(int k) {
  if (k < 0 || k >= yp_count || yp_count > kMaxSubstances) return;
  // Removing k=1 of 4 moves 2 to 1 and 3 to 2, carrying amounts, bindings and run sums along, then
  // the count drops to 3.
  for (int j = k; j + 1 < yp_count; ++j) {
    auto d = static_cast<std::size_t>(j);
    auto s = d + 1;
    yp[d] = std::move(yp[s]);
    yp_mass[d] = yp_mass[s];
    yp_volume[d] = yp_volume[s];
    yp_mol[d] = yp_mol[s];
    yp_mol_copy[d] = yp_mol_copy[s];
    mass_bl[d] = std::move(mass_bl[s]);
    mol_bl[d] = std::move(mol_bl[s]);
    new_solid[d] = new_solid[s];
    deposited[d] = deposited[s];
    settled[d] = settled[s];
  }
  --yp_count;
  // Clears the vacated last slot's entry, so it holds no library entry.
  yp[static_cast<std::size_t>(yp_count)] = nullptr;
}

int RONGQI::add_fcs(const FANGCHENGSHI& equation) {
  if (fcs_count < 0 || fcs_count >= kMaxObjectEquations) return -1;
  fcs[static_cast<std::size_t>(fcs_count)] = equation;
  return fcs_count++;
}

int RONGQI::find_yp_in_rq(std::string_view full_name) const {
  // Bounded by both the count and the array size; null entries are skipped.
  for (int k = 0; k < yp_count && k < kMaxSubstances; ++k) {
    const auto& entry = yp[static_cast<std::size_t>(k)];
    if (entry && entry->full_name == full_name) return k;
  }
  return -1;
}

}  // namespace lab
