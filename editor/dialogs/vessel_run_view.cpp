#include "editor/dialogs/vessel_run_view.h"

#include <algorithm>

#include "lab/model/equation_text.h"
#include "platform/number_text.h"

namespace editor {

std::optional<VesselRunView> vessel_run_view(const lab::Lab& lab, int selected_equation, int selected_reagent) {
  if (lab.sel_type <= 100 || lab.sel_type >= 300) return std::nullopt;
  if (lab.sel_index < 0 || lab.sel_index >= lab.rq_count()) return std::nullopt;
  const lab::RONGQI& rq = lab.allrq[static_cast<std::size_t>(lab.sel_index)];
  VesselRunView view;
  const int substances = std::clamp(rq.yp_count, 0, lab::kMaxSubstances);
  for (int k = 0; k < substances; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    const std::string name = rq.yp[kk] ? rq.yp[kk]->full_name : std::string();
    view.reagents.push_back({name, platform::format_real(rq.yp_mol[kk], 4), platform::format_real(rq.yp_mass[kk], 4)});
  }
  if (!view.reagents.empty()) {
    const auto& row = view.reagents[static_cast<std::size_t>(std::clamp(selected_reagent, 0, substances - 1))];
    view.reagent = {row[0], row[1], row[2]};
  }
  const int equations = std::clamp(rq.fcs_count, 0, lab::kMaxObjectEquations);
  for (int e = 0; e < equations; ++e) view.equations.push_back(lab::equation_list_text(rq.fcs[static_cast<std::size_t>(e)]));
  if (equations > 0) {
    const lab::FANGCHENGSHI& e = rq.fcs[static_cast<std::size_t>(std::clamp(selected_equation, 0, equations - 1))];
    view.fields = {platform::format_real(e.heat), e.condition, platform::format_real(e.rate),
                   platform::format_real(e.equilibrium), e.mode};
  }
  return view;
}

}  // namespace editor
