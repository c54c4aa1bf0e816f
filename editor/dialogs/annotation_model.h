#pragma once
// What the annotation editor TForm7 does, without widgets: the insertion
// buttons' texts and OK's check and effect on the annotation.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/model/annotation.h"

namespace editor {

inline constexpr std::string_view kEnterAnnotation = "请填入注释。";

// The insertion buttons, left to right: name and the text inserted (its
// caption, except 变量, which inserts "{}" with the caret between them).
struct InsertButton {
  const char* name;
  const char* caption;
  const char* text;
};
inline constexpr InsertButton kAnnotationInserts[] = {
    {"SpeedButton11", "·", "·"}, {"SpeedButton6", "↑", "↑"}, {"SpeedButton7", "↓", "↓"},
    {"SpeedButton12", "═", "═"}, {"SpeedButton9", "→", "→"}, {"SpeedButton8", "△", "△"},
    {"SpeedButton1", "±", "±"},  {"SpeedButton2", "℃", "℃"}, {"SpeedButton3", "α", "α"},
    {"SpeedButton4", "β", "β"},  {"SpeedButton5", "γ", "γ"}, {"SpeedButton10", "变量", "{}"},
};

// The width of one line in the chosen font, in pixels.
using LineMeasure = std::function<double(const std::string& line)>;

// OK: refuses text without any non-empty line or with a line longer than
// the document holds; otherwise the annotation is
// in use with `font`, `lines`, the widest measured line as width and
// trunc(|lines x font height x kNoteLineSpacing|) as height.
std::optional<std::string> confirm_annotation(lab::ZHU_SHI_S& annotation, const std::vector<std::string>& lines,
                                              const lab::FontFields& font, const LineMeasure& measure);

}  // namespace editor
