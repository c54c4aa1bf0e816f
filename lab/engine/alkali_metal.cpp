/*
 * Steps an alkali-metal piece resting on a vessel. All of the vessel's water moves into the
 * piece's slot 1, the engine reacts the piece alone, and every slot except slot 0, the metal, goes
 * back into the vessel. The piece's radius then follows its remaining metal mass, and the piece is
 * placed at the liquid surface. Only when it made gas does it jitter, sound, stay within the
 * vessel walls and emit bubbles into the vessel's bubble system.
 */
#include "lab/engine/alkali_metal.h"

#include "lab/engine/amounts.h"

#include "lab/engine/bubble_particles.h"
#include "lab/engine/liquid_colour.h"
#include "lab/engine/particle_setup.h"
#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"

namespace lab {
namespace {

// There are 200000 bubbles per mol of gas, capped at 10. For example, 2e-5 mol gives 4 bubbles,
// and 1e-4 mol gives 20, capped to 10.
constexpr double kBubblesPerMol = 200000;
constexpr double kMaxBubbles = 10;

struct Jitter {
  std::string_view metal;
  int spread;
};
// Each step a piece moves by the difference of two random draws over its spread. Metals not listed
// do not move sideways.
constexpr Jitter kJitters[] = {{"Li(固体)", 2}, {"Na(固体)", 4}, {"K(固体)", 5}};

// Without water the piece is unchanged. A piece holding only its metal first gets a zeroed second
// slot.
void take_water(Lab& lab, RONGQI& piece, RONGQI& v) {
  int w = water_index(lab, v);
  if (w < 0) return;
  if (piece.yp_count <= 1) {
    piece.yp_count = 2;
    piece.yp_mass[1] = piece.yp_volume[1] = piece.yp_mol_copy[1] = 0;
    piece.mass_bl[1].clear();
    piece.mol_bl[1].clear();
    piece.new_solid[1] = piece.deposited[1] = 0;
  }
  piece.yp[1] = lab.water_entry;
  piece.yp_mol[1] = v.yp_mol[static_cast<std::size_t>(w)];
  v.yp_mol[static_cast<std::size_t>(w)] = 0;
}

// The loop starts at 1, so the metal stays with the piece while water and products move to the
// vessel.
void give_back(Lab& lab, int p, int v) {
  RONGQI& piece = lab.allrq[static_cast<std::size_t>(p)];
  RONGQI& host = lab.allrq[static_cast<std::size_t>(v)];
  for (int k = 1; k < substance_count(piece); ++k) {
    int t = find_or_append_substance(lab, v, piece.yp[static_cast<std::size_t>(k)]);
    if (t < 0) continue;  // a full vessel: the substance stays with the piece
    host.yp_mol[static_cast<std::size_t>(t)] += piece.yp_mol[static_cast<std::size_t>(k)];
    piece.yp_mol[static_cast<std::size_t>(k)] = 0;
  }
}

double shrink(const Lab& lab, RONGQI& piece, int p) {
  const YAOPIN* metal = substance_entry(piece, 0);
  if (metal) piece.yp_mass[0] = mass_for_amount(piece.yp_mass[0], piece.yp_mol[0], metal->molar_mass);
  double share = piece.capacity > 0 ? piece.yp_mass[0] / piece.capacity : 1.0;
  piece[AlkaliMetalSlots::radius] = lab.rq_width(p) * share * 0.5;
  return piece[AlkaliMetalSlots::radius];
}

// The vessel's bottom is half its height below its centre, and the surface is liquid_height above
// the bottom, scaled by the zoom. A piece reaching below the bottom less 1 is lifted to just above
// it.
void float_on_liquid(const Lab& lab, RONGQI& piece, const RONGQI& v, int vi, double r) {
  const double zoom = lab.zoom;
  const double half_h = lab.rq_height(vi) * 0.5;
  piece.y = trunc_int((half_h - v.liquid_height) * zoom + v.y);
  if (piece.y + r > half_h + v.y - 1) piece.y = trunc_int((half_h - 1 - r) * zoom + v.y);
}

// A local LcgRandom stands in when there is no random service. A potassium piece counts its
// burning steps. When the count is 2 on entry, the sound becomes the pop and flame_frame is set to
// 8, so the increment below gives 9, wraps to 1 and plays the pop in that same step. Otherwise the
// frame cycles 1..7 and the sound plays at each wrap.
void jitter(Lab& lab, RONGQI& piece, const EngineFlavour& flavour, std::string_view& sound) {
  platform::LcgRandom fallback;
  platform::Random& random = lab.services.random ? *lab.services.random : fallback;
  std::string_view metal = substance_name(piece, 0);
  for (const Jitter& j : kJitters) {
    if (metal != j.metal) continue;
    int dx = platform::rnd(random, j.spread);
    dx -= platform::rnd(random, j.spread);
    piece.x += dx;
  }
  if (metal == "K(固体)") {
    if (piece[AlkaliMetalSlots::burning] == 2) {
      sound = "\\sound\\pop.wav";
      piece[AlkaliMetalSlots::flame_frame] = 8;
    }
    ++piece[AlkaliMetalSlots::burning];
    piece.burn_effect = flame_color_of("K");
  }
  ++piece[AlkaliMetalSlots::flame_frame];
  if (piece[AlkaliMetalSlots::flame_frame] > 7) {
    piece[AlkaliMetalSlots::flame_frame] = 1;
    play_lab_sound(lab, flavour, sound);
  }
}

// For example, with v.x 100, width 40, r 3 and zoom 1: low = 100 − (20 − 7 − 3) = 90 and high =
// 100 + (20 − 1 − 3) = 116.
void keep_inside(const Lab& lab, RONGQI& piece, const RONGQI& v, int vi, double r) {
  const double zoom = lab.zoom;
  const double w = lab.rq_width(vi);
  int low = trunc_int(v.x - (w * 0.5 - 7 - r) * zoom);
  int high = trunc_int(v.x + (w * 0.5 - 1 - r) * zoom);
  if (piece.x < low)
    piece.x = low;
  else if (piece.x > high)
    piece.x = high;
}

// The point is given relative to the vessel's top-left corner, one pixel below the piece's bottom.
// Nothing is emitted below one bubble or without a bubble system, and the count is reset either
// way.
void send_bubbles(Lab& lab, RONGQI& piece, const RONGQI& v, int vi, double r) {
  piece.bubble_count = piece.gas_made * kBubblesPerMol;
  if (piece.bubble_count > kMaxBubbles) piece.bubble_count = kMaxBubbles;
  auto& bubbles = lab.allbuble[static_cast<std::size_t>(vi)];
  if (piece.bubble_count >= 1 && bubbles) {
    int px = trunc_int(piece.x - (v.x - lab.rq_width(vi) * 0.5));
    int py = trunc_int(piece.y - (v.y - lab.rq_height(vi) * 0.5) + r + 1);
    bubbles->emit(0, 0, 0, trunc_int(piece.bubble_count), 1, 3, px, py, 1);
  }
  piece.bubble_count = 0;
}

}  // namespace

// The step returns early for an invalid p, a missing support vessel, a piece resting on itself, or
// a piece without substances.
void alkali_metal_step(Lab& lab, ReactionEngine& engine, int& p) {
  if (!valid_rq(lab, p)) return;
  const int v = lab.find_rq(lab.allrq[static_cast<std::size_t>(p)].support_name);
  if (v < 0 || v == p || substance_count(lab.allrq[static_cast<std::size_t>(p)]) < 1) return;
  take_water(lab, lab.allrq[static_cast<std::size_t>(p)], lab.allrq[static_cast<std::size_t>(v)]);
  engine.react_rq(lab, p);
  give_back(lab, p, v);
  RONGQI& piece = lab.allrq[static_cast<std::size_t>(p)];
  const RONGQI& host = lab.allrq[static_cast<std::size_t>(v)];
  const double r = shrink(lab, piece, p);
  float_on_liquid(lab, piece, host, v, r);
  // Without gas above kPresentMol there is no jitter, sound or bubbles.
  if (!(piece.gas_made > kPresentMol)) return;
  std::string_view sound = "\\sound\\cici.wav";
  jitter(lab, piece, engine.flavour(), sound);
  keep_inside(lab, piece, host, v, r);
  send_bubbles(lab, piece, host, v, r);
}

}  // namespace lab
