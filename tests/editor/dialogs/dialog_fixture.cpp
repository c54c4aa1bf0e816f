#include "dialog_fixture.h"

#include <gtest/gtest.h>

namespace dialogs_test {

void add_small_library(lab::Lab& lab) {
  const Reagent reagents[] = {
      {"NaCl(固体)", lab::kSolid, 58.5, 2.165}, {"Na(固体)", lab::kSolid, 23, 0.968},
      {"Zn(固体)", lab::kSolid, 65, 7.14},       {"S(固体)", lab::kSolid, 32, 0},
      {"H2O(液体)", lab::kLiquid, 18, 1},        {"H2(气体)", lab::kGas, 2, 0},
      {"O2(气体)", lab::kGas, 32, 0},            {"HCl(溶解)", lab::kDissolved, 36.5, 0},
      {"H2SO4(溶解)", lab::kDissolved, 98, 0},   {"NaCl(溶解)", lab::kDissolved, 58.5, 0},
      {"ZnSO4(溶解)", lab::kDissolved, 161, 0},  {"H+(离子)", lab::kIon, 1, 0},
      {"酚酞(指示剂)", lab::kIndicator, 318, 0},  {"Zero(固体)", lab::kSolid, 0, 1},
  };
  for (const Reagent& r : reagents) {
    lab::YAOPIN e;
    e.full_name = e.key_name = r.name;
    e.state = r.state;
    e.molar_mass = r.molar_mass;
    e.density = r.density;
    lab.allyp.append(e);
  }
  lab.set_water_entry();
}

lab::FANGCHENGSHI make_equation(const std::vector<std::pair<int, std::string>>& reactants,
                                const std::vector<std::pair<int, std::string>>& products, const std::string& type) {
  lab::FANGCHENGSHI e;
  for (const auto& [coef, name] : reactants) e.add_reactant(name, coef);
  for (const auto& [coef, name] : products) e.add_product(name, coef);
  e.rate = 0.001;
  e.equilibrium = 1;
  e.mode = "单向";
  e.type = type;
  return e;
}

DialogFixture::DialogFixture() {
  lab.services.messages = &messages;
  add_small_library(lab);
  lab.allfcs.append(make_equation({{2, "H2(气体)"}, {1, "O2(气体)"}}, {{2, "H2O(液体)"}}));
  lab.allfcs.append(make_equation({{1, "Zn(固体)"}, {1, "H2SO4(溶解)"}}, {{1, "ZnSO4(溶解)"}, {1, "H2(气体)"}}));
  lab.allfcs.append(make_equation({{1, "Zn(固体)"}, {2, "H+(离子)"}}, {{1, "H2(气体)"}}, "离子"));
  lab.allfcs.append(make_equation({{1, "H2(气体)"}, {1, "O2(气体)"}}, {{1, "H2O(液体)"}}, "扩展"));
}

int DialogFixture::add_vessel(int kind, const std::vector<std::pair<std::string, double>>& amounts) {
  const int i = lab.create_rq(kind, 100, 200, 150);
  lab::RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  for (const auto& [name, mol] : amounts) {
    const int k = rq.add_yp(lab.allyp.find_ref(name));
    rq.yp_mol[static_cast<std::size_t>(k)] = mol;
    rq.yp_mass[static_cast<std::size_t>(k)] = mol * rq.yp[static_cast<std::size_t>(k)]->molar_mass;
  }
  lab.sel_type = kind;
  lab.sel_index = i;
  return i;
}

platform::LineList DialogFixture::document() {
  EXPECT_TRUE(lab.save_file("", 0));
  return lab.document_lines;
}

const std::string& DialogFixture::last_message() const {
  static const std::string none;
  return messages.shown.empty() ? none : messages.last().text;
}

}  // namespace dialogs_test
