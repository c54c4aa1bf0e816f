/*
 * Writes a Lab as version-3 document lines in exactly the order DocumentReader reads a version-3
 * file. DocumentWriter appends every value as one line to out_, clamping counts and font bytes to
 * the ranges the reader accepts so that its own output reads back. Positions are divided by a zoom
 * clamped to 1.0 to 2.0, and that same zoom is written after the programs, so the reader's
 * multiplication restores them.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "lab/model/document.h"
#include "lab/model/position_rounding.h"
#include "lab/model/lab.h"
#include "platform/number_text.h"

namespace lab {
namespace {

using platform::format_int;
using platform::format_real;

class DocumentWriter {
 public:
  // A non-finite zoom writes 1.0; a zoom of 2.5 writes 2.0, and positions are then divided by 2.0
  // to match.
  explicit DocumentWriter(const Lab& lab) : lab_(lab) {
    // A document holds a zoom of 1.0 to 2.0; positions go with the zoom written.
    zoom_ = std::isfinite(lab.zoom) ? std::clamp(lab.zoom, kMinDocumentZoom, kMaxDocumentZoom) : 1.0;
  }

  platform::LineList write() {
    // Only a capacity hint; the output grows past it as needed.
    out_.reserve(estimated_size());
    out_.emplace_back(kDocumentVersionLine);
    integer(lab_.rq_count());
    integer(lab_.rq_serial);
    integer(lab_.dg_count());
    integer(lab_.dg_serial);
    // Objects and tubes come first, then every object's bindings after the tubes, and labels last
    // after the buttons, which is the reader's order.
    for (const RONGQI& rq : lab_.allrq) object(rq);
    for (const DAOGUAN& dg : lab_.alldg) tube(dg);
    for (const RONGQI& rq : lab_.allrq) bindings(rq);
    variables();
    curves();
    annotations();
    programs();
    real(zoom_);
    buttons();
    for (const RONGQI& rq : lab_.allrq) label(rq.label);
    return std::move(out_);
  }

 private:
  std::size_t estimated_size() const {
    return 64 + static_cast<std::size_t>(lab_.rq_count()) * 120 + static_cast<std::size_t>(lab_.dg_count()) * 25;
  }

  void text(const std::string& s) { out_.push_back(s); }
  void integer(long long v) { out_.push_back(format_int(v)); }
  void real(double v) { out_.push_back(format_real(v)); }
  void flag(bool v) { out_.emplace_back(v ? "1" : "0"); }

  // A canvas position stored divided by the zoom, rounded.
  void position(int p) { integer(rounded_position(p / zoom_, kMaxStoredPosition).value_or(0)); }

  template <std::size_t N>
  void integers(const std::array<int, N>& values) {
    for (int v : values) integer(v);
  }

  void object(const RONGQI& rq) {
    integer(rq.rq_id);
    text(rq.name);
    integer(rq.kind);
    integer(rq.size);
    // Example: x 450 at zoom 1.5 is stored as 300; a value rounded_position cannot give within
    // kMaxStoredPosition is stored as 0.
    position(rq.x);
    position(rq.y);
    integer(rq.state);
    real(rq.dval0);
    real(rq.capacity);
    real(rq.liquid_height);
    integers(rq.opt);
    text(rq.support_name);
    integer(rq.support_kind);
    real(rq.temperature);
    text(rq.text1);
    text(rq.text2);
    text(rq.text3);
    integer(rq.burn_effect);
    integer(rq.heat_kind);
    integer(rq.auto_fcs);
    real(rq.dval1);
    real(rq.dval2);
    real(rq.dval3);
    // Counts are clamped to what the reader accepts; a slot with no library entry is written as an
    // empty name.
    int yp_count = std::clamp(rq.yp_count, 0, kMaxSubstances);
    integer(yp_count);
    for (int k = 0; k < yp_count; ++k) {
      auto kk = static_cast<std::size_t>(k);
      text(rq.yp[kk] ? rq.yp[kk]->full_name : std::string());
      real(rq.yp_mass[kk]);
      real(rq.yp_mol[kk]);
    }
    int fcs_count = std::clamp(rq.fcs_count, 0, kMaxObjectEquations);
    integer(fcs_count);
    for (int k = 0; k < fcs_count; ++k) equation(rq.fcs[static_cast<std::size_t>(k)]);
    // ext is always written, since every document written here is version 3.
    integers(rq.ext);
  }

  void equation(const FANGCHENGSHI& e) {
    // Side counts are clamped to the array size before being written, so the names and
    // coefficients that follow match them.
    int nr = std::clamp(e.nr, 0, kMaxEquationSide);
    int np = std::clamp(e.np, 0, kMaxEquationSide);
    integer(e.fcs_id0);
    text(e.id);
    integer(nr);
    integer(np);
    for (int i = 0; i < nr; ++i) {
      text(e.reactants[static_cast<std::size_t>(i)]);
      integer(e.rcoef[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < np; ++i) {
      text(e.products[static_cast<std::size_t>(i)]);
      integer(e.pcoef[static_cast<std::size_t>(i)]);
    }
    real(e.heat);
    text(e.condition);
    real(e.rate);
    real(e.equilibrium);
    text(e.mode);
  }

  void tube(const DAOGUAN& dg) {
    integer(dg.dg_id);
    text(dg.name);
    position(dg.x1);
    position(dg.y1);
    position(dg.x2);
    position(dg.y2);
    integers(dg.dg_opt);
    integer(dg.variant);
    text(dg.end1_name);
    integer(dg.end1_kind);
    integer(dg.end1_mark);
    text(dg.end2_name);
    integer(dg.end2_kind);
    integer(dg.end2_mark);
    integers(dg.dg_int);
    for (double d : dg.dg_d) real(d);
  }

  void bindings(const RONGQI& rq) {
    // Clamped the same way as in object(), so the binding count matches the substance count
    // written there.
    int yp_count = std::clamp(rq.yp_count, 0, kMaxSubstances);
    for (int k = 0; k < yp_count; ++k) {
      text(rq.mol_bl[static_cast<std::size_t>(k)]);
      text(rq.mass_bl[static_cast<std::size_t>(k)]);
    }
  }

  void variables() {
    int count = std::clamp(lab_.allbl.count, 0, kMaxVariables);
    integer(count);
    for (int k = 0; k < count; ++k) {
      const Variable& v = lab_.allbl.bl[static_cast<std::size_t>(k)];
      integers(v.saved_ints);
      text(v.name);
      text(v.note);
      text(v.value);
      text(v.init_value);
    }
  }

  void curves() {
    int count = lab_.fun_graph_count();
    integer(count);
    for (int s = 0; s < count; ++s) {
      const FUN_GRAPH& g = lab_.allgraph[static_cast<std::size_t>(s)];
      integer(g.in_use);
      position(g.x);
      position(g.y);
      real(g.x_scale);
      real(g.y_scale);
      real(g.origin_x);
      real(g.origin_height);
      integer(g.back_color);
      integer(g.axis_color);
      integer(g.transparent);
      for (std::size_t k = 0; k < kCurvesPerGraph; ++k) {
        integer(g.color[k]);
        integer(g.spare_a[k]);
        real(g.last_x[k]);
        real(g.cur_x[k]);
        integer(g.spare_b[k]);
        real(g.last_y[k]);
        real(g.cur_y[k]);
        text(g.x_bl[k]);
        text(g.y_bl[k]);
      }
    }
  }

  void font(const FontFields& f) {
    // charset and pitch are clamped to the byte ranges the reader checks.
    integer(std::clamp(f.charset, 0, 255));
    integer(f.font_color);
    integer(f.font_height);
    integer(std::clamp(f.pitch, -128, 127));
    integer(f.font_size);
    flag(f.font_style.bold);
    flag(f.font_style.italic);
    flag(f.font_style.underline);
    flag(f.font_style.strikeout);
    text(f.font_name);
  }

  void text_lines(const std::vector<std::string>& lines) {
    integer(static_cast<long long>(lines.size()));
    for (const auto& line : lines) text(line);
  }

  void annotations() {
    int count = lab_.zhu_shi_s_count();
    integer(count);
    for (int s = 0; s < count; ++s) {
      const ZHU_SHI_S& a = lab_.allzhushi[static_cast<std::size_t>(s)];
      integer(a.in_use);
      position(a.x);
      position(a.y);
      integer(a.width);
      integer(a.height);
      font(a);
      text_lines(a.lines);
    }
  }

  void programs() {
    int count = std::clamp(lab_.allcx.count, 0, kMaxPrograms);
    integer(count);
    for (int k = 0; k < count; ++k) {
      const Program& p = lab_.allcx.cx[static_cast<std::size_t>(k)];
      // The count is clamped to kMaxProgramLines and to the vector's size, and only that many
      // lines are written, not the full 500 that version 2 held.
      int line_count = std::clamp(p.line_count, 0, std::min<int>(kMaxProgramLines, static_cast<int>(p.lines.size())));
      integer(line_count);
      integers(p.saved_ints);
      for (int i = 0; i < line_count; ++i) text(p.lines[static_cast<std::size_t>(i)]);
    }
  }

  void buttons() {
    int count = lab_.button_count();
    integer(count);
    for (int s = 0; s < count; ++s) {
      const BUTTON& b = lab_.allbutton[static_cast<std::size_t>(s)];
      integer(b.in_use);
      position(b.x);
      position(b.y);
      integer(b.width);
      integer(b.height);
      font(b);
      text(b.caption);
      integer(b.btn_width);
      integer(b.btn_height);
      integer(b.btn_style);
      integer(b.border_color);
      integer(b.hover_border_color);
      integer(b.face_color);
      integer(b.hover_color);
      integers(b.spare);
    }
  }

  // Label offsets are written raw, not divided by the zoom, matching the reader.
  void label(const ZHU_SHI_S& l) {
    integer(l.in_use);
    integer(l.x);
    integer(l.y);
    integer(l.width);
    integer(l.height);
    font(l);
    text_lines(l.lines);
  }

  const Lab& lab_;
  double zoom_;
  platform::LineList out_;
};

}  // namespace

// A fresh writer per call, since write() moves out_.
platform::LineList write_lab_document(const Lab& lab) { return DocumentWriter(lab).write(); }

}  // namespace lab
