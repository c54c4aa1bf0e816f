/*
 * Rebuilds a Lab from document lines in the order the writer emits them, with version gates for
 * older files. read_lab_document takes the version from the first line and hands the rest to
 * DocumentReader, whose LineReader starts at the second line and raises a ReadError at the first
 * bad value; that error becomes the returned status. read() fills objects and tubes, renames
 * repeated names, then reads bindings, variables, curves, annotations, programs, zoom, buttons and
 * labels, and scales positions last. Unknown substances, unknown kinds and renamings are gathered
 * along the way and handed out only on success.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "lab/model/document.h"
#include "lab/model/document_limits.h"
#include "lab/model/position_rounding.h"
#include "lab/model/lab.h"
#include "lab/model/line_reader.h"
#include "lab/model/messages.h"

namespace lab {
namespace {

struct VersionLine {
  std::string_view text;
  int version;
};

// Two lines stand for version 3, so files with either one read alike; the writer only emits
// kDocumentVersionLine.
constexpr std::array<VersionLine, 4> kVersionLines{{
    {"Quenvarolistex Tovask Dolvek V1.0", 1},
    {"Quenvarolistex Tovask Dolvek V2.0", 2},
    {"Quenvarolistex Tovask Dolvek V3.0", 3},
    {kDocumentVersionLine, 3},
}};

// Zoom steps of 0.1 may leave a rounding error.
constexpr double kZoomTolerance = 1e-6;

// Reads one document into lab_ through in_; read() is meant to run once, and the three public
// vectors hold its reports afterwards.
class DocumentReader {
 public:
  DocumentReader(const platform::LineList& lines, const ReagentLibrary& allyp, Lab& lab, int version)
      : in_(lines, 1), allyp_(allyp), lab_(lab), version_(version) {}

  void read() {
    // Each table's count is read, and bounded by its table size, before its serial; the tables
    // themselves follow all four values.
    int objects = in_.count(kMaxObjects);
    lab_.rq_serial = in_.integer(0, std::numeric_limits<int>::max());
    int tubes = in_.count(kMaxTubes);
    lab_.dg_serial = in_.integer(0, std::numeric_limits<int>::max());
    for (int j = 0; j < objects; ++j) object(j);
    for (int j = 0; j < tubes; ++j) tube();
    unique_names();
    for (RONGQI& rq : lab_.allrq) bindings(rq);
    variables();
    curves();
    annotations();
    // Programs are read only when lines remain after the annotations; otherwise the lab's program
    // table stays as constructed.
    if (!in_.at_end()) programs();
    // A version-1 document has no zoom line and keeps the zoom the lab was constructed with; the
    // tolerance lets a stored 2.0000001 through.
    if (version_ >= 2) lab_.zoom = in_.real(kMinDocumentZoom - kZoomTolerance, kMaxDocumentZoom + kZoomTolerance);
    if (version_ >= 3) {
      buttons();
      // Labels come after the buttons, one per object in table order, and only version 3 stores
      // them.
      for (RONGQI& rq : lab_.allrq) label(rq.label);
    }
    // Scaling waits until the end because the zoom is read after the objects, tubes, curves and
    // annotations.
    scale_positions();
  }

  std::vector<std::string> unknown;
  std::vector<UnknownKind> unknown_kinds;
  std::vector<RenamedDuplicate> renamed;

 private:
  // Stored positions beyond plus or minus kMaxStoredPosition are refused with that line's error.
  int position() { return in_.integer(-kMaxStoredPosition, kMaxStoredPosition); }
  template <std::size_t N>
  void integers(std::array<int, N>& values) {
    for (int& v : values) v = in_.integer();
  }
  std::string text(std::size_t max_bytes = kMaxNameBytes) { return in_.text(max_bytes); }
  std::string library_name() { return text(static_cast<std::size_t>(kMaxLibraryNameBytes)); }

  void object(int j) {
    lab_.allrq.emplace_back();
    // init_rq prepares the new back slot first, so text1 to text3, which a version below 3 lacks,
    // keep what it set; the label's lines are cleared because only version 3 stores labels.
    lab_.init_rq(j);
    RONGQI& rq = lab_.allrq.back();
    rq.label.lines.clear();
    rq.rq_id = in_.integer();
    rq.name = text();
    // Taken before reading, as the 1-based line that UnknownKind records.
    const std::size_t kind_line = in_.pos() + 1;
    rq.kind = in_.integer();
    // An unknown kind is not refused: the object is read in full and only reported.
    if (!is_apparatus_kind(rq.kind)) unknown_kinds.push_back({kind_line, rq.kind});
    rq.size = in_.integer();
    rq.x = position();
    rq.y = position();
    rq.state = in_.integer();
    rq.dval0 = in_.real();
    rq.capacity = in_.real();
    rq.liquid_height = in_.real();
    integers(rq.opt);
    rq.support_name = text();
    rq.support_kind = in_.integer();
    rq.temperature = in_.real();
    if (version_ >= 3) {
      rq.text1 = text(kMaxPathBytes);
      rq.text2 = text(kMaxPathBytes);
      rq.text3 = text(kMaxPathBytes);
    }
    rq.burn_effect = in_.integer();
    rq.heat_kind = in_.integer();
    rq.auto_fcs = in_.integer();
    rq.dval1 = in_.real();
    rq.dval2 = in_.real();
    rq.dval3 = in_.real();
    substances(rq);
    rq.fcs_count = in_.count(kMaxObjectEquations);
    for (int k = 0; k < rq.fcs_count; ++k) equation(rq.fcs[static_cast<std::size_t>(k)]);
    if (version_ >= 3) {
      integers(rq.ext);
    } else {
      // Before version 3, ext is not stored and starts as zeros with 10 in its third slot.
      rq.ext.fill(0);
      rq.ext[2] = 10;
    }
  }

  void substances(RONGQI& rq) {
    int count = in_.count(kMaxSubstances, 3);
    for (int k = 0; k < count; ++k) {
      std::string name = library_name();
      double mass = in_.real();
      double mol = in_.real();
      // Mass and mol go to the slot add_yp returns for this substance, not necessarily slot k.
      int index = rq.add_yp(resolve(name, mass, mol));
      rq.yp_mass[static_cast<std::size_t>(index)] = mass;
      rq.yp_mol[static_cast<std::size_t>(index)] = mol;
    }
  }

  // The library entry of a stored name, or a placeholder shared by every
  // vessel of this document that names it.
  YpRef resolve(const std::string& name, double mass, double mol) {
    // Library entries win; a name missing there gets one placeholder for the whole document, built
    // from the mass and mol of its first mention, and is listed in unknown only that once.
    if (YpRef entry = allyp_.find_ref(name)) return entry;
    auto it = placeholders_.find(name);
    if (it != placeholders_.end()) return it->second;
    unknown.push_back(name);
    YpRef entry = std::make_shared<const YAOPIN>(make_placeholder_reagent(name, mass, mol));
    placeholders_.emplace(name, entry);
    return entry;
  }

  void equation(FANGCHENGSHI& e) {
    // Resetting first leaves type, effect, text_d and tag empty, since a document stores none of
    // them.
    e = FANGCHENGSHI{};
    e.fcs_id0 = in_.integer();
    e.id = library_name();
    // Side counts are bounded so the loops below stay inside the fixed arrays.
    e.nr = in_.integer(0, kMaxEquationSide);
    e.np = in_.integer(0, kMaxEquationSide);
    for (int i = 0; i < e.nr; ++i) {
      e.reactants[static_cast<std::size_t>(i)] = library_name();
      e.rcoef[static_cast<std::size_t>(i)] = in_.integer();
    }
    for (int i = 0; i < e.np; ++i) {
      e.products[static_cast<std::size_t>(i)] = library_name();
      e.pcoef[static_cast<std::size_t>(i)] = in_.integer();
    }
    e.heat = in_.real();
    e.condition = text(kMaxConditionBytes);
    e.rate = in_.real();
    e.equilibrium = in_.real();
    e.mode = text();
  }

  void tube() {
    DAOGUAN dg;
    dg.dg_id = in_.integer();
    dg.name = text();
    dg.x1 = position();
    dg.y1 = position();
    dg.x2 = position();
    dg.y2 = position();
    integers(dg.dg_opt);
    dg.variant = in_.integer();
    dg.end1_name = text();
    dg.end1_kind = in_.integer();
    dg.end1_mark = in_.integer();
    dg.end2_name = text();
    dg.end2_kind = in_.integer();
    dg.end2_mark = in_.integer();
    integers(dg.dg_int);
    for (double& d : dg.dg_d) d = in_.real();
    lab_.alldg.push_back(std::move(dg));
  }

  // Objects and tubes are found by name (tube ends, gas paths, the
  // equations a run gathers): a later one that repeats an earlier name gets
  // a new one from the running serial, as if it had just been made, so
  // every name means what it meant to the first one and a run cannot bind
  // a tube end to the other.
  void unique_names() {
    unique_names_of(lab_.allrq, "容器", lab_.rq_serial);
    unique_names_of(lab_.alldg, "导管", lab_.dg_serial);
  }
  // Example: with serial 5 and two objects named 容器3, the first keeps its name, the second becomes
  // 容器6 and the serial becomes 6; if 容器6 already names some object, 容器7 is tried next. taken holds
  // every stored name, so a given name never clashes with one appearing later in the table.
  template <class Table>
  void unique_names_of(Table& table, std::string_view word, int& serial) {
    std::set<std::string> taken;
    for (const auto& item : table) taken.insert(item.name);
    std::set<std::string> seen;
    for (auto& item : table) {
      if (seen.insert(item.name).second) continue;
      std::string given;
      // Counting in long long keeps ++next from overflowing; the serial is then capped at the int
      // maximum.
      long long next = serial;
      do {
        given = std::string(word) + std::to_string(++next);
      } while (taken.contains(given));
      serial = static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max()));
      renamed.push_back({item.name, given});
      taken.insert(given);
      seen.insert(given);
      item.name = given;
    }
  }

  // Two binding texts per substance slot below yp_count, read after all tubes because that is
  // where the document stores them.
  void bindings(RONGQI& rq) {
    for (int k = 0; k < rq.yp_count; ++k) {
      rq.mol_bl[static_cast<std::size_t>(k)] = text();
      rq.mass_bl[static_cast<std::size_t>(k)] = text();
    }
  }

  void variables() {
    int count = in_.count(kMaxVariables, 7);
    lab_.allbl.count = count;
    for (int k = 0; k < count; ++k) {
      Variable& v = lab_.allbl.bl[static_cast<std::size_t>(k)];
      integers(v.saved_ints);
      v.name = text();
      v.note = text();
      v.value = text();
      v.init_value = text();
    }
  }

  void curves() {
    // Only the first count slots are read; later curve slots keep their constructed values.
    int count = in_.count(kUsableCurves, 10 + 9 * kCurvesPerGraph);
    for (int s = 0; s < count; ++s) {
      FUN_GRAPH& g = lab_.allgraph[static_cast<std::size_t>(s)];
      g.in_use = in_.integer();
      g.x = position();
      g.y = position();
      g.x_scale = in_.real();
      g.y_scale = in_.real();
      g.origin_x = in_.real();
      g.origin_height = in_.real();
      g.back_color = in_.integer();
      g.axis_color = in_.integer();
      g.transparent = in_.integer();
      for (std::size_t k = 0; k < kCurvesPerGraph; ++k) {
        g.color[k] = in_.integer();
        g.spare_a[k] = in_.integer();
        g.last_x[k] = in_.real();
        g.cur_x[k] = in_.real();
        g.spare_b[k] = in_.integer();
        g.last_y[k] = in_.real();
        g.cur_y[k] = in_.real();
        g.x_bl[k] = text();
        g.y_bl[k] = text();
      }
    }
  }

  void font(FontFields& f) {
    f.charset = in_.integer(0, 255);
    f.font_color = in_.integer();
    f.font_height = in_.integer();
    f.pitch = in_.integer(-128, 127);
    f.font_size = in_.integer();
    // Each style starts from the default label font's (none) and gains the
    // flags that read "1".
    f.font_style = default_label_font().font_style;
    f.font_style.bold = in_.flag();
    f.font_style.italic = in_.flag();
    f.font_style.underline = in_.flag();
    f.font_style.strikeout = in_.flag();
    f.font_name = text();
  }

  void text_lines(std::vector<std::string>& lines) {
    // Each line holds at most kMaxTextLineBytes; the count itself is bounded only by the int
    // range.
    int count = in_.count(std::numeric_limits<int>::max());
    lines.clear();
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) lines.push_back(text(kMaxTextLineBytes));
  }

  void annotations() {
    int count = in_.count(kUsableAnnotations, 16);
    for (int s = 0; s < count; ++s) {
      ZHU_SHI_S& a = lab_.allzhushi[static_cast<std::size_t>(s)];
      a.in_use = in_.integer();
      a.x = position();
      a.y = position();
      a.width = in_.integer();
      a.height = in_.integer();
      font(a);
      text_lines(a.lines);
    }
  }

  void programs() {
    int count = in_.count(kMaxPrograms, 4);
    lab_.allcx.count = count;
    for (int k = 0; k < count; ++k) {
      Program& p = lab_.allcx.cx[static_cast<std::size_t>(k)];
      p.line_count = in_.integer(0, kMaxProgramLines);
      integers(p.saved_ints);
      // Every program's vector is given kMaxProgramLines entries; entries added by the resize are
      // empty.
      p.lines.resize(kMaxProgramLines);
      // A version-2 document holds all 500 lines of every program.
      int stored = version_ == 2 ? kMaxProgramLines : p.line_count;
      for (int i = 0; i < stored; ++i) p.lines[static_cast<std::size_t>(i)] = text(kMaxTextLineBytes);
    }
  }

  void buttons() {
    int count = in_.count(kUsableButtons, 24);
    for (int s = 0; s < count; ++s) {
      BUTTON& b = lab_.allbutton[static_cast<std::size_t>(s)];
      b.in_use = in_.integer();
      b.x = position();
      b.y = position();
      b.width = in_.integer();
      b.height = in_.integer();
      font(b);
      b.caption = text();
      b.btn_width = in_.integer();
      b.btn_height = in_.integer();
      b.btn_style = in_.integer();
      b.border_color = in_.integer();
      b.hover_border_color = in_.integer();
      b.face_color = in_.integer();
      b.hover_color = in_.integer();
      integers(b.spare);
    }
  }

  void label(ZHU_SHI_S& l) {
    l.in_use = in_.integer();
    // Label offsets are read without the position bound and are never scaled: they stay offsets at
    // zoom 1.
    l.x = in_.integer();
    l.y = in_.integer();
    l.width = in_.integer();
    l.height = in_.integer();
    font(l);
    text_lines(l.lines);
  }

  // Positions read become canvas positions at the document's zoom.
  void scale_positions() {
    const double zoom = lab_.zoom;
    // Example: a stored 300 at zoom 1.5 becomes 450; when rounded_position gives no value, the
    // stored number is kept unscaled.
    auto scale = [zoom](int& p) { p = rounded_position(p * zoom, std::numeric_limits<int>::max()).value_or(p); };
    for (RONGQI& rq : lab_.allrq) {
      scale(rq.x);
      scale(rq.y);
    }
    for (DAOGUAN& dg : lab_.alldg) {
      scale(dg.x1);
      scale(dg.y1);
      scale(dg.x2);
      scale(dg.y2);
    }
    // The annotation, curve and button loops stop at the first slot whose in_use is 0, so later
    // slots are left unscaled.
    for (int s = 0; s < kUsableAnnotations && lab_.allzhushi[static_cast<std::size_t>(s)].in_use != 0; ++s) {
      scale(lab_.allzhushi[static_cast<std::size_t>(s)].x);
      scale(lab_.allzhushi[static_cast<std::size_t>(s)].y);
    }
    for (int s = 0; s < kCurveSlots && lab_.allgraph[static_cast<std::size_t>(s)].in_use != 0; ++s) {
      scale(lab_.allgraph[static_cast<std::size_t>(s)].x);
      scale(lab_.allgraph[static_cast<std::size_t>(s)].y);
    }
    for (int s = 0; s < kUsableButtons && lab_.allbutton[static_cast<std::size_t>(s)].in_use != 0; ++s) {
      scale(lab_.allbutton[static_cast<std::size_t>(s)].x);
      scale(lab_.allbutton[static_cast<std::size_t>(s)].y);
    }
  }

  LineReader in_;
  const ReagentLibrary& allyp_;
  Lab& lab_;
  int version_;
  std::map<std::string, YpRef> placeholders_;
};

}  // namespace

// Exact comparison with each known version line; anything else, such as a line with trailing
// spaces, gives 0.
int document_version(std::string_view line0) {
  for (const auto& v : kVersionLines)
    if (v.text == line0) return v.version;
  return 0;
}

platform::TextLimits document_text_limits() {
  platform::TextLimits limits;
  limits.max_bytes = kMaxDocumentBytes;
  limits.max_lines = kMaxDocumentLines;
  // Lets a file be refused from its first line: kBadVersion for an unknown version line, no
  // message otherwise.
  limits.first_line = [](std::string_view line) {
    return document_version(line) == 0 ? std::string(msg::kBadVersion) : std::string();
  };
  return limits;
}

platform::Status read_lab_document(const platform::LineList& lines, const ReagentLibrary& allyp, Lab& into,
                                   std::vector<std::string>* unknown, std::vector<UnknownKind>* unknown_kinds,
                                   std::vector<RenamedDuplicate>* renamed) {
  // An empty list has no version line and fails the same way as an unknown one.
  int version = lines.empty() ? 0 : document_version(lines[0]);
  if (version == 0) return platform::Error{std::string(msg::kBadVersion)};
  DocumentReader reader(lines, allyp, into, version);
  // On a ReadError, into stays partly filled and the report vectors are not handed out.
  try {
    reader.read();
  } catch (const ReadError& error) {
    return platform::Error{error.message()};
  }
  // Reports are moved out only into the vectors the caller passed.
  if (unknown) *unknown = std::move(reader.unknown);
  if (unknown_kinds) *unknown_kinds = std::move(reader.unknown_kinds);
  if (renamed) *renamed = std::move(reader.renamed);
  return platform::Status::success();
}

}  // namespace lab
