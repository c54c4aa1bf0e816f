#include "editor/dialogs/annotation_model.h"

#include <algorithm>
#include <cmath>

#include "lab/model/note_lines.h"
#include "lab/model/text_fields.h"

namespace editor {

std::optional<std::string> confirm_annotation(lab::ZHU_SHI_S& annotation, const std::vector<std::string>& lines,
                                              const lab::FontFields& font, const LineMeasure& measure) {
  if (std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.empty(); }))
    return std::string(kEnterAnnotation);
  for (const std::string& line : lines)
    if (auto refused = lab::text_too_long(lab::TextField::annotation_line, line)) return refused;
  annotation.in_use = 1;
  annotation.set_font(font);
  annotation.lines = lines;
  double widest = 0;
  for (const std::string& line : lines) {
    const double w = measure ? measure(line) : 0.0;
    if (std::isfinite(w)) widest = std::max(widest, std::fabs(w));
  }
  annotation.width = static_cast<int>(std::min(widest, 1.0e6));
  const double height = std::fabs(static_cast<double>(lines.size()) * font.font_height * lab::kNoteLineSpacing);
  annotation.height = static_cast<int>(std::min(height, 1.0e6));
  return std::nullopt;
}

}  // namespace editor
