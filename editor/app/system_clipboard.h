#pragma once
// The system clipboard's plain text for the annotation commands. Lines are
// offered as code page 936 text with CR LF ends (the format older copies of
// the program exchange) and as ordinary Unicode text; reading prefers the
// code page 936 form.

#include "lab/bench/clipboard.h"

namespace editor {

class SystemClipboard final : public lab::TextClipboard {
 public:
  void set_lines(const std::vector<std::string>& lines) override;
  std::vector<std::string> lines() const override;
};

// The MIME type of the code page 936 text.
inline constexpr const char* kGbkTextMime = "text/plain;charset=GBK";

}  // namespace editor
