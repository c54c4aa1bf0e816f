/*
 * Computes fingerprints of everything the bench drawing depends on, so that callers can tell
 * whether anything drawn may have changed. drawing_signature chains the bench state, every object,
 * tube, note in use, button in use and curve slot into one hash. piece_signatures gives the bench
 * its own hash and every piece a separate hash, stored at the index piece_of gives it. Bitmaps and
 * substances are hashed by address and deposits by generation, so a replaced bitmap changes a hash
 * while pixels edited inside the same bitmap do not. Notes hash their expanded text, so a changed
 * variable value counts as a change.
 */
#include "lab/render/drawing_signature.h"

#include <algorithm>
#include <bit>
#include <span>
#include <string_view>

#include "lab/engine/bubble_particles.h"
#include "lab/engine/deposit_particles.h"
#include "lab/render/drawn_pieces.h"
#include "lab/render/variable_text.h"

namespace lab {
namespace {

// FNV-1a over the values' bytes, one 64-bit word at a time.
class Fingerprint {
 public:
  void add(std::uint64_t v) {
    hash_ ^= v;
    hash_ *= 0x100000001B3ull;
  }
  // An int is widened through its 32-bit pattern, so -1 adds 0xFFFFFFFF rather than 64 set bits.
  void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
  // The raw bits are hashed, so 0.0 and -0.0 give different hashes.
  void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
  void add(float v) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
  // Only the address counts, which tells whether the object is the same one, not what it holds.
  void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  void add(std::string_view text) {
    // Hashing the length first keeps "ab" followed by "c" apart from "a" followed by "bc".
    add(static_cast<std::uint64_t>(text.size()));
    for (unsigned char c : text) add(static_cast<std::uint64_t>(c));
  }
  template <typename T>
  void add_all(std::span<const T> values) {
    for (const T& v : values) add(v);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

void add_font(Fingerprint& f, const FontFields& font) {
  f.add(font.charset);
  f.add(font.font_color);
  f.add(font.font_height);
  f.add(font.pitch);
  f.add(font.font_size);
  // The four style flags are packed into one int as bits 1, 2, 4 and 8.
  f.add((font.font_style.bold ? 1 : 0) | (font.font_style.italic ? 2 : 0) | (font.font_style.underline ? 4 : 0) |
        (font.font_style.strikeout ? 8 : 0));
  f.add(std::string_view(font.font_name));
}

// A text box as it shows: its lines with the variables' current values.
void add_note(Fingerprint& f, const Lab& lab, const ZHU_SHI_S& note) {
  add_font(f, note);
  for (int v : {note.in_use, note.x, note.y, note.width, note.height, note.drag_mark, note.band_mark}) f.add(v);
  f.add(static_cast<int>(note.lines.size()));
  // Each line is hashed with its variables replaced by their current values.
  for (const std::string& line : note.lines) f.add(std::string_view(str_bl_to_str(lab, line)));
}

void add_particles(Fingerprint& f, const Lab& lab, std::size_t i) {
  if (const TDeposit* deposit = lab.alldeposit[i].get()) {
    // A deposit counts by generation and size, while every bubble adds its position, life, colour
    // and size.
    f.add(deposit->generation());
    f.add(deposit->count());
  }
  if (const TBuble* bubbles = lab.allbuble[i].get()) {
    f.add(bubbles->count());
    for (int k = 0; k < bubbles->count(); ++k) {
      const BubbleParticle& p = bubbles->particle(k);
      f.add(p.x);
      f.add(p.y);
      f.add(p.life);
      f.add(p.colour);
      f.add(p.size);
    }
  }
}

void add_object(Fingerprint& f, const Lab& lab, int i) {
  const auto u = static_cast<std::size_t>(i);
  const RONGQI& rq = lab.allrq[u];
  for (int v : {rq.kind, rq.size, rq.x, rq.y, rq.state, rq.support_kind, rq.burn_effect, rq.heat_kind, rq.auto_fcs,
                rq.yp_count, rq.liquid_color, rq.rq_int_end, rq.selected})
    f.add(v);
  for (double v : rq.kind_reals()) f.add(v);
  for (double v : {rq.capacity, rq.liquid_height, rq.temperature, rq.gas_made, rq.bubble_count, rq.max_activity,
                   rq.liquid_ml, rq.gas_mol, rq.gas_ml, rq.solid_ml})
    f.add(v);
  f.add_all<int>(rq.opt);
  f.add_all<int>(rq.ext);
  for (const std::string* text : {&rq.name, &rq.support_name, &rq.text1, &rq.text2, &rq.text3})
    f.add(std::string_view(*text));
  add_note(f, lab, rq.label);
  // The substance count is clamped to the table, so a count of -3 hashes no substances.
  const std::size_t n = static_cast<std::size_t>(std::clamp(rq.yp_count, 0, kMaxSubstances));
  for (std::size_t k = 0; k < n; ++k) {
    f.add(static_cast<const void*>(rq.yp[k].get()));
    for (double v : {rq.yp_mass[k], rq.yp_volume[k], rq.yp_mol[k], rq.new_solid[k], rq.deposited[k], rq.settled[k]})
      f.add(v);
  }
  for (int slot : {kPictureSlot, kMaskSlot, kExtraSlot})
    f.add(static_cast<const void*>(lab.allbitmap[static_cast<std::size_t>(slot) + u].get()));
  add_particles(f, lab, u);
}

void add_tube(Fingerprint& f, const DAOGUAN& dg) {
  for (int v : {dg.x1, dg.y1, dg.x2, dg.y2, dg.variant, dg.end1_kind, dg.end1_mark, dg.end2_kind, dg.end2_mark,
                dg.flow_kind, dg.flow_end, dg.selected})
    f.add(v);
  f.add(std::string_view(dg.end1_name));
  f.add(std::string_view(dg.end2_name));
  f.add_all<int>(dg.dg_opt);
  f.add_all<int>(dg.dg_int);
  f.add(dg.gas_passed);
}

void add_button(Fingerprint& f, const BUTTON& b) {
  add_font(f, b);
  for (int v : {b.in_use, b.x, b.y, b.width, b.height, b.btn_width, b.btn_height, b.btn_style, b.border_color,
                b.hover_border_color, b.face_color, b.hover_color})
    f.add(v);
  f.add(std::string_view(b.caption));
}

void add_graph(Fingerprint& f, const FUN_GRAPH& g) {
  for (int v : {g.in_use, g.x, g.y, g.back_color, g.axis_color, g.transparent, g.drag_mark, g.band_mark}) f.add(v);
  for (double v : {g.x_scale, g.y_scale, g.origin_x, g.origin_height}) f.add(v);
  f.add_all<int>(g.color);
  f.add_all<double>(g.last_x);
  f.add_all<double>(g.cur_x);
  f.add_all<double>(g.last_y);
  f.add_all<double>(g.cur_y);
}

void add_bench(Fingerprint& f, const Lab& lab) {
  f.add(lab.zoom);
  for (int v : {lab.tietu_mode, lab.ground_color, lab.run_state, lab.value_digits, lab.sel_type, lab.sel_index,
                lab.adjust_key, lab.dragging, lab.tube_pending, lab.rq_count(), lab.dg_count()})
    f.add(v);
  f.add_all<int>(lab.select_band);
  // Each mark is widened to an int before it is hashed.
  for (unsigned char mark : lab.move_mark) f.add(static_cast<int>(mark));
}

}  // namespace

std::uint64_t drawing_signature(const Lab& lab) {
  Fingerprint f;
  add_bench(f, lab);
  // Objects stop at rq_count; every alldg entry is hashed, whereas piece_signatures stops at
  // dg_count.
  for (int i = 0; i < lab.rq_count(); ++i) add_object(f, lab, i);
  for (const DAOGUAN& dg : lab.alldg) add_tube(f, dg);
  for (const ZHU_SHI_S& note : lab.allzhushi)
    if (note.in_use) add_note(f, lab, note);
  for (const BUTTON& b : lab.allbutton)
    if (b.in_use) add_button(f, b);
  // Every curve slot is hashed, including unused ones, since in_use is one of the graph fields.
  for (int g = 0; g < kCurveSlots; ++g) {
    add_graph(f, lab.allgraph[static_cast<std::size_t>(g)]);
    f.add(static_cast<const void*>(lab.allbitmap[static_cast<std::size_t>(kCurveBitmapSlot + g)].get()));
  }
  return f.value();
}

PieceSignatures piece_signatures(const Lab& lab) {
  PieceSignatures out;
  // Pieces that the loops below never reach keep a hash of 0.
  out.pieces.assign(kPieceCount, 0);
  Fingerprint bench;
  add_bench(bench, lab);
  out.bench = bench.value();
  auto one = [&](PieceFamily family, int index, auto add) {
    const int piece = piece_of(family, index);
    // An index that piece_of does not map gives a negative piece and is skipped.
    if (piece < 0) return;
    // A fresh fingerprint per piece makes each hash depend on that piece alone.
    Fingerprint f;
    add(f);
    out.pieces[static_cast<std::size_t>(piece)] = f.value();
  };
  for (int i = 0; i < lab.rq_count(); ++i) one(PieceFamily::object, i, [&](Fingerprint& f) { add_object(f, lab, i); });
  for (int i = 0; i < lab.dg_count(); ++i)
    one(PieceFamily::tube, i, [&](Fingerprint& f) { add_tube(f, lab.alldg[static_cast<std::size_t>(i)]); });
  for (int i = 0; i < static_cast<int>(lab.allzhushi.size()); ++i) {
    const ZHU_SHI_S& note = lab.allzhushi[static_cast<std::size_t>(i)];
    if (note.in_use) one(PieceFamily::annotation, i, [&](Fingerprint& f) { add_note(f, lab, note); });
  }
  for (int i = 0; i < static_cast<int>(lab.allbutton.size()); ++i) {
    const BUTTON& b = lab.allbutton[static_cast<std::size_t>(i)];
    if (b.in_use) one(PieceFamily::button, i, [&](Fingerprint& f) { add_button(f, b); });
  }
  for (int g = 0; g < kCurveSlots; ++g) {
    one(PieceFamily::curve, g, [&](Fingerprint& f) {
      add_graph(f, lab.allgraph[static_cast<std::size_t>(g)]);
      f.add(static_cast<const void*>(lab.allbitmap[static_cast<std::size_t>(kCurveBitmapSlot + g)].get()));
    });
  }
  return out;
}

}  // namespace lab
