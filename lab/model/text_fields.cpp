/*
 * Maps each text field the editor accepts to the byte limit of the document field that stores it,
 * and builds the refusal message an entry shows when a text would not fit.
 */
#include "lab/model/text_fields.h"

#include "lab/model/document.h"
#include "platform/text_codec.h"

namespace lab {
namespace {

// One table row: the field, the name the refusal message opens with, and the byte limit.
struct FieldLimit {
  TextField field;
  std::string_view shown_name;
  std::size_t max_bytes;
};

// One row per field, with the reader's limit for the document field it is
// stored in.
constexpr FieldLimit kFieldLimits[] = {
    {TextField::annotation_line, "注释的一行", kMaxTextLineBytes},
    {TextField::label_line, "标签的一行", kMaxTextLineBytes},
    {TextField::program_line, "程序的一行", kMaxTextLineBytes},
    {TextField::button_caption, "按钮文字", kMaxNameBytes},
    {TextField::variable_name, "变量名称", kMaxNameBytes},
    {TextField::variable_value, "变量的值", kMaxNameBytes},
    {TextField::variable_note, "变量说明", kMaxNameBytes},
    {TextField::condition, "反应条件", kMaxConditionBytes},
    {TextField::equation_mode, "平衡方式", kMaxNameBytes},
};

// Linear search over the table; a field without a row falls back to the first row's limit and
// name.
const FieldLimit& limit_of(TextField field) {
  for (const FieldLimit& row : kFieldLimits)
    if (row.field == field) return row;
  return kFieldLimits[0];
}

}  // namespace

std::size_t max_text_bytes(TextField field) { return limit_of(field).max_bytes; }

std::optional<std::string> text_too_long(TextField field, std::string_view utf8) {
  const FieldLimit& row = limit_of(field);
  // The length is measured after conversion to GBK, as stored, where a Chinese character takes two
  // bytes: 100 of them count as 200.
  if (platform::gbk_length(utf8) <= row.max_bytes) return std::nullopt;
  return std::string(row.shown_name) + "太长（最多" + std::to_string(row.max_bytes) + "个字节），请重新输入。";
}

}  // namespace lab
