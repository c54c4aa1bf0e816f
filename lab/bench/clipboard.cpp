/*
 * Copy, cut, paste and delete for the editor's selection. An annotation is copied as lines of text
 * to the TextClipboard and parsed back from it at paste time, while an apparatus object is copied
 * into lab.copy_rq with clones of its four pictures in the copy buffer slots; copy_type records
 * which a paste makes. The can_ rules gate the commands, removal_refused keeps a support from
 * going out from under what it carries, and each removal ends in finish_removal.
 */
#include "lab/bench/clipboard.h"

#include <algorithm>
#include <array>

#include "lab/bench/creation_messages.h"
#include "lab/bench/object_creation.h"
#include "lab/engine/particle_setup.h"
#include "lab/model/messages.h"
#include "lab/model/rongqi_slots.h"
#include "lab/bench/carried_objects.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_links.h"
#include "lab/physics/weight_box.h"
#include "lab/render/curve_objects.h"
#include "platform/number_text.h"

namespace lab {
namespace {

constexpr const char* kClipboardHeader = "Quenvarolistex 2003-4-8";
constexpr const char* kClipboardType = "zhu_shi_s";
constexpr std::array<int, 4> kObjectSlots{kPictureSlot, kMaskSlot, kComposedSlot, kExtraSlot};

bool is_apparatus(int kind) { return kind > 100 && kind < 400; }

// True only when sel_index names a live entry of the selected kind: a tube within the tube count,
// an annotation, button or curve slot in use within its limit, or an apparatus object whose stored
// kind matches sel_type.
bool selection_exists(const Lab& lab) {
  const int i = lab.sel_index;
  if (i < 0) return false;
  switch (lab.sel_type) {
    case kTubeKind:
      return i < lab.dg_count();
    case kAnnotationKind:
      return i < kUsableAnnotations && lab.allzhushi[static_cast<std::size_t>(i)].in_use != 0;
    case kButtonKind:
      return i < kUsableButtons && lab.allbutton[static_cast<std::size_t>(i)].in_use != 0;
    case kCurveKind:
      return i < kCurveSlots && lab.allgraph[static_cast<std::size_t>(i)].in_use != 0;
    default:
      return is_apparatus(lab.sel_type) && i < lab.rq_count() &&
             lab.allrq[static_cast<std::size_t>(i)].kind == lab.sel_type;
  }
}

// sel_index returns to 0, not -1; sel_type 0 is what marks no selection.
void clear_selection(Lab& lab) {
  lab.sel_type = 0;
  lab.sel_index = 0;
  lab.adjust_key = 0;
}

// What Delete and Cut do after the removal.
void finish_removal(Lab& lab) {
  // The supports and tube links are solved again over what is left, then the selection is cleared
  // and the lab saved.
  set_rq_support(lab);
  set_dg_link(lab);
  clear_selection(lab);
  lab.save_to_list();
}

void copy_pictures_to_buffer(Lab& lab, int i) {
  for (std::size_t s = 0; s < kObjectSlots.size(); ++s) {
    // Object i's pictures sit at kObjectSlots[s] + i and the buffer holds them at kCopyBufferSlot
    // + s; clones keep the buffer whole if the object changes or goes, and a missing picture stays
    // null.
    const auto& source = lab.allbitmap[static_cast<std::size_t>(kObjectSlots[s] + i)];
    auto& target = lab.allbitmap[static_cast<std::size_t>(kCopyBufferSlot) + s];
    target = source ? source->clone() : nullptr;
  }
}

void copy_pictures_from_buffer(Lab& lab, int n) {
  for (std::size_t s = 0; s < kObjectSlots.size(); ++s) {
    const auto& source = lab.allbitmap[static_cast<std::size_t>(kCopyBufferSlot) + s];
    lab.allbitmap[static_cast<std::size_t>(kObjectSlots[s] + n)] = source ? source->clone() : nullptr;
  }
}

bool copy_annotation(Lab& lab, TextClipboard& clipboard) {
  // The annotation goes only to the text clipboard, so a paste reads whatever text is there then.
  clipboard.set_lines(annotation_clipboard_lines(lab.allzhushi[static_cast<std::size_t>(lab.sel_index)]));
  lab.copy_type = kAnnotationKind;
  return true;
}

bool copy_apparatus(Lab& lab) {
  const int i = lab.sel_index;
  // The whole object is kept by value; fields that must not travel are taken back at paste by
  // copy_carried_fields.
  lab.copy_rq = lab.allrq[static_cast<std::size_t>(i)];
  copy_pictures_to_buffer(lab, i);
  lab.copy_type = lab.sel_type;
  return true;
}

void delete_bound_variables(Lab& lab, const RONGQI& rq) {
  for (int k = 0; k < rq.yp_count && k < kMaxSubstances; ++k) {
    const auto u = static_cast<std::size_t>(k);
    // The mass and mole variables bound to each reagent, up to yp_count and kMaxSubstances, go
    // with the object; empty names are skipped.
    for (const std::string& name : {rq.mass_bl[u], rq.mol_bl[u]}) {
      if (!name.empty()) lab.allbl.delete_bl(lab.allbl.find_bl(name));
    }
  }
}

void delete_object(Lab& lab, int i) {
  delete_bound_variables(lab, lab.allrq[static_cast<std::size_t>(i)]);
  lab.remove_rq(i);
}

void delete_tube(Lab& lab, int i) {
  // Removing the segment that waits for its second click ends the drawing.
  if (lab.tube_pending == 1 && i == lab.dg_count() - 1) lab.tube_pending = 0;
  lab.remove_dg(i);
}

void delete_annotation(Lab& lab, int k) {
  lab.allzhushi[static_cast<std::size_t>(k)].in_use = 0;
  // Clearing in_use first lets the compaction drop the slot.
  lab.compact_zhu_shi_s();
}

void delete_button(Lab& lab, int k) {
  lab.allbutton[static_cast<std::size_t>(k)].in_use = 0;
  // A button's program is stored under the button's slot number plus one.
  lab.allcx.delete_cx(k + 1);
  lab.compact_button();
}

void delete_curve(Lab& lab, int k) {
  lab.allgraph[static_cast<std::size_t>(k)].in_use = 0;
  delete_fun_graph(lab);
}

// Removes the selection; true when something went.
bool remove_selection(Lab& lab) {
  if (!selection_exists(lab)) return false;
  delete_selected(lab);
  return true;
}

bool paste_apparatus(Lab& lab, int x, int y, const EngineFlavour& flavour) {
  const RONGQI& buffer = lab.copy_rq;
  // A negative index means no object could be made; the picture and particle steps then do not
  // run.
  const int n = lab.create_rq(buffer.kind, buffer.size, x, y);
  if (n < 0) return false;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(n)];
  copy_carried_fields(buffer, rq);
  copy_pictures_from_buffer(lab, n);
  create_rq_particles(lab, n, kPastedParticleColour, flavour);
  return true;
}

bool paste_annotation(Lab& lab, TextClipboard& clipboard, int x, int y) {
  // The style read from the text is laid over the default label font's style, and the annotation
  // lands at the paste point.
  ParsedAnnotation parsed = parse_annotation_lines(clipboard.lines(), x, y, default_label_font().font_style);
  if (!parsed.error.empty()) {
    lab.notice(std::string(msg::kBadClipboardAnnotation) + parsed.error);
    return false;
  }
  // Text of another kind gives neither an annotation nor an error, so the paste fails without a
  // notice.
  if (!parsed.annotation) return false;
  // The new annotation takes the slot at the current count, below kPastableAnnotations.
  const int l = lab.zhu_shi_s_count();
  if (l >= kPastableAnnotations) {
    lab.notice(msg::kAnnotationsUsedUp);
    return false;
  }
  // A pasted annotation is in use whatever the text says.
  parsed.annotation->in_use = 1;
  lab.allzhushi[static_cast<std::size_t>(l)] = std::move(*parsed.annotation);
  return true;
}

std::string flag_line(bool on) { return on ? "1" : "0"; }

// Reads the lines of an annotation from the top, one value per line; a
// missing line reads as empty text.
class LineCursor {
 public:
  explicit LineCursor(const std::vector<std::string>& lines) : lines_(lines) {}
  // Each read counts a line, missing or not, so number_ is the 1-based line an error names.
  std::string text() {
    ++number_;
    return next_ < lines_.size() ? lines_[next_++] : std::string();
  }
  // Lines not yet read; 0 once past the end.
  int remaining() const { return next_ < lines_.size() ? static_cast<int>(lines_.size() - next_) : 0; }
  std::optional<int> number(std::string& error) {
    const std::string line = text();
    std::optional<int> value = platform::parse_int(line);
    if (!value) error = "第" + std::to_string(number_) + "行“" + line + "”不是整数。";
    return value;
  }

 private:
  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
  int number_ = 0;
};

}  // namespace

// ---- Rules -----------------------------------------------------------------------

bool can_copy(const Lab& lab) {
  // Only annotations and apparatus other than the balance and weight box can be copied, and so
  // cut.
  if (!selection_exists(lab)) return false;
  if (lab.sel_type == kAnnotationKind) return true;
  return is_apparatus(lab.sel_type) && lab.sel_type != kBalance && lab.sel_type != kWeightBox;
}

bool can_cut(const Lab& lab) { return can_copy(lab); }

bool can_paste(const Lab& lab) { return lab.copy_type != 0; }

// The weight box cannot be deleted on its own; it goes with its balance.
bool can_delete(const Lab& lab) { return lab.sel_type != kWeightBox && selection_exists(lab); }

// ---- Annotation text ---------------------------------------------------------

std::vector<std::string> split_clipboard_text(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  // CR, LF and the pair CR LF each end one line, so "a\r\nb" gives two lines and "a\n\nb" three
  // with an empty middle one; text after the last break is kept only when not empty, and empty
  // text gives no lines.
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> annotation_clipboard_lines(const ZHU_SHI_S& a) {
  // Header and type lines come first, then the kind and one value per line in the order
  // parse_annotation_lines reads them, the style flags as 0 or 1, the font name, the line count
  // and the lines.
  std::vector<std::string> lines{kClipboardHeader,
                                 kClipboardType,
                                 std::to_string(kAnnotationKind),
                                 std::to_string(a.in_use),
                                 std::to_string(a.x),
                                 std::to_string(a.y),
                                 std::to_string(a.width),
                                 std::to_string(a.height),
                                 std::to_string(a.charset),
                                 std::to_string(a.font_color),
                                 std::to_string(a.font_height),
                                 std::to_string(a.pitch),
                                 std::to_string(a.font_size),
                                 flag_line(a.font_style.bold),
                                 flag_line(a.font_style.italic),
                                 flag_line(a.font_style.underline),
                                 flag_line(a.font_style.strikeout),
                                 a.font_name,
                                 std::to_string(a.lines.size())};
  lines.insert(lines.end(), a.lines.begin(), a.lines.end());
  return lines;
}

ParsedAnnotation parse_annotation_lines(const std::vector<std::string>& lines, int x, int y,
                                        const FontStyle& base_style) {
  ParsedAnnotation result;
  LineCursor in(lines);
  // The header and type lines are skipped unchecked, so any text may stand there.
  in.text();  // header
  in.text();  // type line
  std::optional<int> kind = in.number(result.error);
  if (!kind) return result;
  if (*kind != kAnnotationKind) return result;

  ZHU_SHI_S a;
  std::string& error = result.error;
  // The ten numbers follow the write order from in_use to font_size; the null entries for x and y
  // must still parse as integers, but their values are dropped.
  const std::array<int*, 10> numbers{&a.in_use, nullptr, nullptr, &a.width, &a.height,
                                     &a.charset, &a.font_color, &a.font_height, &a.pitch, &a.font_size};
  for (int* field : numbers) {
    std::optional<int> v = in.number(error);
    if (!v) return result;
    if (field) *field = *v;  // the stored x and y give way to the paste position
  }
  a.x = x;
  a.y = y;
  a.font_style = base_style;
  for (bool* style : {&a.font_style.bold, &a.font_style.italic, &a.font_style.underline, &a.font_style.strikeout}) {
    // Only "1" turns a flag on; any other text keeps the base style's flag.
    if (in.text() == "1") *style = true;
  }
  a.font_name = in.text();
  std::optional<int> count = in.number(error);
  if (!count) return result;
  // The count is capped by the lines left, so a short text keeps what there is; a negative count
  // gives no lines.
  const int n = std::min(*count, in.remaining());
  for (int k = 0; k < n; ++k) a.lines.push_back(in.text());
  result.annotation = std::move(a);
  return result;
}

// ---- Commands ------------------------------------------------------------------

bool copy_selected(Lab& lab, TextClipboard& clipboard) {
  if (!can_copy(lab)) return false;
  if (lab.sel_type == kAnnotationKind) return copy_annotation(lab, clipboard);
  return copy_apparatus(lab);
}

namespace {

// An object that carries others is not taken from under them; says why.
bool removal_refused(Lab& lab) {
  // Only sel_type values from 101 to 999 are checked for carried objects.
  if (lab.sel_type <= 100 || lab.sel_type >= 1000) return false;
  const auto refusal = removal_refusal(lab, lab.sel_index);
  // The refusal holds even when no message box can show it.
  if (refusal && lab.services.messages) lab.services.messages->warn(std::string(*refusal));
  return refusal.has_value();
}

}  // namespace

bool cut_selected(Lab& lab, TextClipboard& clipboard) {
  if (!can_cut(lab) || removal_refused(lab)) return false;
  // The copy comes before the removal, which frees the selected entry.
  copy_selected(lab, clipboard);
  remove_selection(lab);
  finish_removal(lab);
  return true;
}

bool paste(Lab& lab, TextClipboard& clipboard, int x, int y, const EngineFlavour& flavour) {
  // With nothing to paste no snapshot is taken either (it would drop the
  // redo steps for an edit that changed nothing).
  if (!can_paste(lab)) return false;
  bool added = false;
  if (is_apparatus(lab.copy_type)) {
    added = paste_apparatus(lab, x, y, flavour);
  } else if (lab.copy_type == kAnnotationKind) {
    added = paste_annotation(lab, clipboard, x, y);
  }
  if (!added) return false;
  lab.host->prepar(lab);
  lab.save_to_list();
  return true;
}

bool delete_selected_with_question(Lab& lab) {
  if (!can_delete(lab) || removal_refused(lab)) return false;
  if (lab.services.messages &&
      lab.services.messages->ask(std::string(msg::kDeleteQuestion), platform::Buttons::OkCancel) !=
          platform::Answer::Ok)
    return false;
  // The kind and index are saved before the removal so the weight box can be found from them.
  const bool balance = lab.sel_type == kBalance;
  const int i = lab.sel_index;
  remove_selection(lab);
  if (balance) delete_weight_box(lab, i);
  finish_removal(lab);
  return true;
}

void delete_selected(Lab& lab) {
  if (!selection_exists(lab)) return;
  const int i = lab.sel_index;
  switch (lab.sel_type) {
    case kTubeKind:
      delete_tube(lab, i);
      break;
    case kAnnotationKind:
      delete_annotation(lab, i);
      break;
    case kButtonKind:
      delete_button(lab, i);
      break;
    case kCurveKind:
      delete_curve(lab, i);
      break;
    default:
      delete_object(lab, i);
      break;
  }
}

void delete_weight_box(Lab& lab, int balance) {
  // The weight box is expected at the index just before its balance; anything else there, or an
  // index out of range, is left alone.
  const int box = balance - 1;
  if (box < 0 || box >= lab.rq_count()) return;
  if (lab.allrq[static_cast<std::size_t>(box)].kind != kWeightBox) return;
  lab.remove_rq(box);
}

void copy_carried_fields(const RONGQI& from, RONGQI& to) {
  // The whole object travels; what must not is taken back from the new
  // object, so a field added to RONGQI is carried unless it is named here.
  RONGQI copy = from;
  copy.name = std::move(to.name);
  copy.x = to.x;
  copy.y = to.y;
  copy.support_name = std::move(to.support_name);
  copy.support_kind = to.support_kind;
  for (const OptSlot slot : PasteSlots::not_carried) copy[slot] = to[slot];
  copy.ext = to.ext;
  // The copy's reagents are bound to no variable and lend nothing.
  copy.mass_bl = {};
  copy.mol_bl = {};
  // The reagent amount copy, gas and solid volumes, rq_int_end and the selected mark stay the new
  // object's own.
  copy.yp_mol_copy = to.yp_mol_copy;
  copy.gas_mol = to.gas_mol;
  copy.gas_ml = to.gas_ml;
  copy.solid_ml = to.solid_ml;
  copy.rq_int_end = to.rq_int_end;
  copy.selected = to.selected;
  // The copy's label starts with no drag or band mark.
  copy.label.drag_mark = 0;
  copy.label.band_mark = 0;
  to = std::move(copy);
}

}  // namespace lab
