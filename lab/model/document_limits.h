#pragma once
// What a document file may hold before it is refused unread. The fullest
// document the tables allow (100 vessels of 100 substances and 50
// equations, 110 programs of 500 lines, 300 variables, the annotations and
// buttons) stays near 400 000 lines and 150 MB; real ones are far below.
// The first line must be a version line, so any other file is refused
// from its first bytes with "不能打开这个版本的文件。".

#include <cstddef>
#include <cstdint>

#include "platform/text_file.h"

namespace lab {

constexpr std::uintmax_t kMaxDocumentBytes = 256ull << 20;
constexpr std::size_t kMaxDocumentLines = 1u << 20;
platform::TextLimits document_text_limits();

}  // namespace lab
