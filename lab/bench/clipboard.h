#pragma once
// Copy, cut, paste and delete of the selected object. Apparatus goes into
// the lab's copy buffer (copy_rq and the pictures in slots 420 to 423); an
// annotation goes to the system clipboard as plain text lines, so it
// survives as text. Tubes, buttons and curve objects can only be deleted.
//
// Every command re-checks its enable rule when it runs, so a shortcut
// acting on a stale menu state does nothing. The commands that change the
// bench end with an undo snapshot; the caller redraws.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/engine/engine_flavour.h"
#include "lab/model/lab.h"

namespace lab {

// The system clipboard's plain text, one entry per line. The editor's
// writes code page 936 with CR LF line ends; tests keep the lines.
class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  virtual void set_lines(const std::vector<std::string>& lines) = 0;
  virtual std::vector<std::string> lines() const = 0;
};

class MemoryClipboard final : public TextClipboard {
 public:
  void set_lines(const std::vector<std::string>& lines) override { lines_ = lines; }
  std::vector<std::string> lines() const override { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// ---- Enable rules (Edit menu and object pop-up menu) --------------------------
// Copy and cut: an apparatus object other than a balance or weight box, or
// an annotation.
bool can_copy(const Lab& lab);
bool can_cut(const Lab& lab);
// Paste: something was copied since the last lab reset.
bool can_paste(const Lab& lab);
// Delete: anything selected except a weight box (it goes with its balance).
bool can_delete(const Lab& lab);

// ---- Annotation text ---------------------------------------------------------
// The clipboard lines of an annotation: "Quenvarolistex 2003-4-8",
// "zhu_shi_s", "1000", in-use flag, x, y, width, height, character set,
// colour, font height, pitch, size, bold, italic, underline, strikeout
// ("1" or "0"), font name, the number of text lines and the lines.
std::vector<std::string> annotation_clipboard_lines(const ZHU_SHI_S& annotation);

// Clipboard text as lines, split at CR LF, LF or CR; a final line end adds
// no empty line.
std::vector<std::string> split_clipboard_text(std::string_view text);

// An annotation read back from clipboard lines, placed at (x, y). The style
// starts as `base_style` and each style line reading "1" adds its style.
// Nothing when the third line is not "1000" (not an annotation); an error
// text when a number line does not convert. A missing line reads as empty
// text, but a line count above the lines present takes only those.
struct ParsedAnnotation {
  std::optional<ZHU_SHI_S> annotation;
  std::string error;  // empty unless a line was faulty
};
ParsedAnnotation parse_annotation_lines(const std::vector<std::string>& lines, int x, int y,
                                        const FontStyle& base_style);

// ---- Commands ------------------------------------------------------------------
// Copy: apparatus into the copy buffer, an annotation onto the clipboard;
// copy_type becomes the copied kind. True when something was copied.
bool copy_selected(Lab& lab, TextClipboard& clipboard);
// Copy, then the removal of the selection (a balance's weight box stays),
// supports and tube ends recomputed, selection cleared, snapshot.
bool cut_selected(Lab& lab, TextClipboard& clipboard);
// Paste at the last mouse position (x, y): a new object from the copy
// buffer with a new name (its reagents bound to no variable), or an
// annotation from the clipboard text. Refused with a notice when the table
// is full; ends with prepar and a snapshot. With nothing copied it does
// nothing. True when something was added.
bool paste(Lab& lab, TextClipboard& clipboard, int x, int y, const EngineFlavour& flavour);
// Delete after the question "确定要删除此对象吗？" (OK proceeds): the
// selection, with a balance its weight box; supports and tube ends
// recomputed, selection cleared, snapshot. True when something was removed.
bool delete_selected_with_question(Lab& lab);

// The removal of the selected object of any kind, without asking: an
// object with the variables bound to its reagents, a tube, an annotation, a
// button with its program, a curve object with its plot.
void delete_selected(Lab& lab);
// After balance `balance` was removed: removes the weight box just before
// it (index balance - 1) when that is a weight box.
void delete_weight_box(Lab& lab, int balance);

// Makes `to`, a new object, a copy of the buffer `from`, except what a
// paste does not carry: name, centre, support, the reaction settings and
// the rest of ext, two general integers (PasteSlots), the variables bound
// to the reagents, the lent amounts, gas and solid totals, stream phase and
// the selection and drag marks.
void copy_carried_fields(const RONGQI& from, RONGQI& to);

}  // namespace lab
