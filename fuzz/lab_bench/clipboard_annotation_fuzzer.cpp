// Feeds bytes to the annotation paste as the clipboard's code page 936 text
// would arrive. An annotation that reads must write lines that read back to
// the same annotation; a paste that is refused leaves the table as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lab/bench/clipboard.h"
#include "platform/text_codec.h"

namespace {

bool same(const lab::ZHU_SHI_S& a, const lab::ZHU_SHI_S& b) {
  return a.in_use == b.in_use && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
         a.charset == b.charset && a.font_color == b.font_color && a.font_height == b.font_height &&
         a.pitch == b.pitch && a.font_size == b.font_size && a.font_style == b.font_style &&
         a.font_name == b.font_name && a.lines == b.lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto text = platform::gbk_to_utf8(bytes);
  if (!text) return 0;
  const auto lines = lab::split_clipboard_text(*text);

  const lab::ParsedAnnotation parsed = lab::parse_annotation_lines(lines, 7, 9, lab::FontStyle{});
  if (parsed.annotation) {
    const auto again = lab::parse_annotation_lines(lab::annotation_clipboard_lines(*parsed.annotation), 7, 9,
                                                   lab::FontStyle{});
    if (!again.annotation || !same(*again.annotation, *parsed.annotation)) std::abort();
  }

  lab::Lab lab;
  lab.copy_type = lab::kAnnotationKind;
  lab::MemoryClipboard clipboard;
  clipboard.set_lines(lines);
  const bool pasted = lab::paste(lab, clipboard, 7, 9, lab::EngineFlavour::editor());
  if (pasted != parsed.annotation.has_value()) std::abort();
  if (lab.zhu_shi_s_count() != (pasted ? 1 : 0)) std::abort();
  if (pasted) {
    lab::ZHU_SHI_S expected = *parsed.annotation;
    expected.in_use = 1;
    if (!same(lab.allzhushi[0], expected)) std::abort();
  } else if (!lab.allzhushi[0].lines.empty()) {
    std::abort();
  }
  return 0;
}
