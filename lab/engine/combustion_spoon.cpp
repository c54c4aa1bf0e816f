/*
 * Lets a burning combustion spoon take part in the reactions of the vessel it hangs in, and tests
 * objects for fuel and oxygen. spoon_lend_step works out each spoon's burning effect, moves a
 * burning spoon's substances into its host, marks the host ignited and stores each lent amount's
 * new total in yp_mol_copy. After the step's reactions, spoon_return_step takes the drop from that
 * copy as what reacted and moves the rest back. The two must run in that order around the same
 * step, since only lending sets the copy.
 */
#include "lab/engine/combustion_spoon.h"

#include <vector>

#include "lab/engine/bubble_particles.h"
#include "lab/engine/engine_messages.h"
#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"

namespace lab {
namespace {

constexpr std::string_view kIgnite = "点燃";
constexpr std::string_view kOxygen = "O2(气体)";
constexpr std::string_view kSparks = "火星四射";
constexpr std::string_view kSmoke = "烟雾";
// Thresholds in mol: fuel for rq_can_burn, oxygen for rq_has_o2, and each reactant of a spoon
// combustion.
constexpr double kFuelMol = 0.001;
constexpr double kOxygenMol = 0.00001;
constexpr double kBurnMol = 1e-6;
constexpr int kSparkColour = 255;

bool is_combustion(const FANGCHENGSHI& eq) { return eq.condition == kIgnite && eq.nr == 2; }

// The object a spoon hangs in or rests on, -1 when none.
int spoon_host(const Lab& lab, const RONGQI& spoon) {
  // support_kind 0 marks a free-standing spoon, which spoon_burn_effect treats as burning in open
  // air.
  if (spoon.support_kind == 0) return -1;
  return lab.find_rq(spoon.support_name);
}

bool holds_more_than(const RONGQI& rq, int k, double mol) { return rq.yp_mol[static_cast<std::size_t>(k)] > mol; }

// The effect of one combustion between spoon substance j and the gases of
// the host, -1 when it does not burn there.
int effect_in_host(const Lab& lab, RONGQI& spoon, int j, const RONGQI& host, const FANGCHENGSHI& eq) {
  std::string_view fuel = substance_name(spoon, j);
  for (int k = 0; k < substance_count(host); ++k) {
    if (substance_state(host, k) != kGas) continue;
    std::string_view gas = substance_name(host, k);
    bool pair = (eq.reactants[0] == fuel && eq.reactants[1] == gas) || (eq.reactants[0] == gas && eq.reactants[1] == fuel);
    // Reactants match in either order and both must exceed 1e-6 mol; the first host gas that
    // passes decides the effect.
    if (!pair || !holds_more_than(spoon, j, kBurnMol) || !holds_more_than(host, k, kBurnMol)) continue;
    if (eq.effect == kSparks) return 1;
    if (eq.effect == kSmoke) {
      int p = eq.np > 0 ? lab.find_yp(eq.products[0]) : -1;
      // When the first product is not in the library, the smoke-colour slot keeps its earlier
      // colour.
      if (p >= 0) spoon[SpoonSlots::smoke_colour] = lab.allyp[p].color;
      return 2;
    }
    return 3;
  }
  return -1;
}

void emit_burning(Lab& lab, const RONGQI& spoon, int v, int effect) {
  auto& bubbles = lab.allbuble[static_cast<std::size_t>(v)];
  if (!bubbles || (effect != 1 && effect != 2)) return;
  const RONGQI& host = lab.allrq[static_cast<std::size_t>(v)];
  const double zoom = lab.zoom;
  // The negated test also turns away NaN.
  if (!(zoom > 0)) return;
  // The spoon's screen position becomes host-picture pixels: subtract the host's left edge, divide
  // by zoom, and offset 2 px left and 56 px down. Example: zoom 2, host.x 300, width 100 and
  // spoon.x 260 give (260 - 4 - 200) / 2 = 28.
  int px = trunc_int((spoon.x - 2 * zoom - (host.x - lab.rq_width(v) * 0.5 * zoom)) / zoom);
  int py = trunc_int((spoon.y + 56 * zoom - (host.y - lab.rq_height(v) * 0.5 * zoom)) / zoom);
  if (effect == 1) {
    bubbles->set_source(0xFFFFFF, kSparkColour);
    bubbles->emit_at(1, px, py, 2);
  } else {
    bubbles->set_source(0xFFFFFF, spoon[SpoonSlots::smoke_colour]);
    bubbles->emit_at(1, px, py, 3);
  }
}

// Lends every substance of spoon s to host v. Over a host without liquid
// the spoon goes out with the warning and lends nothing.
void lend(Lab& lab, int s, int v) {
  RONGQI& spoon = lab.allrq[static_cast<std::size_t>(s)];
  RONGQI& host = lab.allrq[static_cast<std::size_t>(v)];
  if (spoon.burn_effect != 0 && host.liquid_height < 1) {
    // Once put out, the spoon is also skipped by spoon_return_step in this step.
    spoon[SpoonSlots::ignited] = 0;
    lab.notice(msg::kSpoonNeedsWater);
    return;
  }
  host[ReactionSlots::ignited] = 1;
  for (int j = 0; j < substance_count(spoon); ++j) {
    int k = find_or_append_substance(lab, v, spoon.yp[static_cast<std::size_t>(j)]);
    if (k < 0) continue;  // no room: the substance stays on the spoon
    auto kk = static_cast<std::size_t>(k);
    host.yp_mol[kk] += spoon.yp_mol[static_cast<std::size_t>(j)];
    // The copy holds the host's total right after lending; spoon_return_step reads the drop from
    // it as what reacted.
    host.yp_mol_copy[kk] = host.yp_mol[kk];
    // One particle is emitted per lent substance per step.
    emit_burning(lab, spoon, v, spoon.burn_effect);
  }
}

}  // namespace

int rq_can_burn(const Lab& lab, int i) {
  if (!valid_rq(lab, i)) return 0;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  for (int f = 0; f < lab.allfcs.count(); ++f) {
    const FANGCHENGSHI& eq = lab.allfcs[f];
    if (!is_combustion(eq)) continue;
    for (int side = 0; side < 2; ++side) {
      if (eq.reactants[static_cast<std::size_t>(side)] != kOxygen) continue;
      int k = rq.find_yp_in_rq(eq.reactants[static_cast<std::size_t>(1 - side)]);
      if (k >= 0 && holds_more_than(rq, k, kFuelMol)) return 1;
    }
  }
  return 0;
}

bool rq_has_o2(const Lab& lab, int i) {
  if (!valid_rq(lab, i)) return false;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  int k = rq.find_yp_in_rq(kOxygen);
  return k >= 0 && holds_more_than(rq, k, kOxygenMol);
}

int spoon_burn_effect(Lab& lab, int i) {
  if (!valid_rq(lab, i)) return 0;
  RONGQI& spoon = lab.allrq[static_cast<std::size_t>(i)];
  const int v = spoon_host(lab, spoon);
  // Equations form the outer loop, so the first combustion in library order that a spoon substance
  // meets decides the effect.
  for (int f = 0; f < lab.allfcs.count(); ++f) {
    const FANGCHENGSHI& eq = lab.allfcs[f];
    if (!is_combustion(eq)) continue;
    for (int j = 0; j < substance_count(spoon); ++j) {
      if (spoon.support_kind != 0) {
        if (v < 0 || v == i) continue;
        int effect = effect_in_host(lab, spoon, j, lab.allrq[static_cast<std::size_t>(v)], eq);
        if (effect >= 0) return effect;
      } else {
        std::string_view fuel = substance_name(spoon, j);
        bool reactant = eq.reactants[0] == fuel || eq.reactants[1] == fuel;
        // A free-standing spoon gives smoke (2) for any combustion reactant above 1e-6 mol.
        if (reactant && holds_more_than(spoon, j, kBurnMol)) return 2;
      }
    }
  }
  return 0;
}

void spoon_lend_step(Lab& lab) {
  for (int s = 0; s < lab.rq_count(); ++s) {
    if (lab.allrq[static_cast<std::size_t>(s)].kind != kCombustionSpoon) continue;
    int effect = spoon_burn_effect(lab, s);
    RONGQI& spoon = lab.allrq[static_cast<std::size_t>(s)];
    spoon.burn_effect = effect;
    // Effect 0 puts the spoon out, so it neither lends nor takes back.
    if (effect == 0) spoon[SpoonSlots::ignited] = 0;
    int v = spoon_host(lab, spoon);
    if (v < 0 || v == s) continue;
    // The host's flag is cleared every step and set again only by a lend that gets past the liquid
    // check.
    lab.allrq[static_cast<std::size_t>(v)][ReactionSlots::ignited] = 0;
    if (spoon[SpoonSlots::ignited] != 1) continue;
    // A spoon put out by the warning lends nothing; the other spoons go on,
    // so every spoon that takes back in this step has lent in it.
    lend(lab, s, v);
  }
}

void spoon_return_step(Lab& lab) {
  for (int s = 0; s < lab.rq_count(); ++s) {
    RONGQI& spoon = lab.allrq[static_cast<std::size_t>(s)];
    if (spoon.kind != kCombustionSpoon || spoon[SpoonSlots::ignited] != 1) continue;
    int v = spoon_host(lab, spoon);
    if (v < 0 || v == s) continue;
    RONGQI& host = lab.allrq[static_cast<std::size_t>(v)];
    for (int j = 0; j < substance_count(spoon); ++j) {
      int k = host.find_yp_in_rq(substance_name(spoon, j));
      if (k < 0) continue;
      auto kk = static_cast<std::size_t>(k);
      auto jj = static_cast<std::size_t>(j);
      // Example: the host held 0.02 mol and the spoon lent 0.01, so total and copy are 0.03. If
      // reactions leave 0.024, reacted is 0.006, the spoon keeps 0.004 and the host returns to
      // 0.02.
      double reacted = host.yp_mol_copy[kk] - host.yp_mol[kk];
      spoon.yp_mol[jj] -= reacted;
      // Remainders under kPresentMol are dropped; the host then gives up exactly what the spoon
      // took back.
      if (spoon.yp_mol[jj] < kPresentMol) spoon.yp_mol[jj] = 0;
      host.yp_mol[kk] -= spoon.yp_mol[jj];
    }
  }
}

}  // namespace lab
