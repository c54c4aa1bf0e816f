#pragma once
// The texts the editor lets a user type and the document's field each is
// stored in. The document reader refuses a text longer than its field, so an
// entry that took a longer one would save a document that can no longer be
// opened, undone or restored at Stop: every entry checks here, against the
// same limits the reader uses.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lab {

enum class TextField {
  annotation_line,
  label_line,
  program_line,
  button_caption,
  variable_name,
  variable_value,
  variable_note,
  condition,       // an equation's condition
  equation_mode,   // an equation's 平衡方式
};

// The longest text the field holds, in bytes as stored (GBK).
std::size_t max_text_bytes(TextField field);

// The refusal for `utf8` in `field` when it is longer than the field holds
// ("按钮文字太长（最多255个字节），请重新输入。"), or nothing.
std::optional<std::string> text_too_long(TextField field, std::string_view utf8);

}  // namespace lab
