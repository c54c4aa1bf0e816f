#pragma once
// Code page 936 (GBK) <-> UTF-8. Text is UTF-8 inside the programs; files
// hold GBK. Bytes that do not form valid text are an error, never dropped.

#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

Result<std::string> gbk_to_utf8(std::string_view gbk);
Result<std::string> utf8_to_gbk(std::string_view utf8);

// Number of GBK bytes the UTF-8 text takes (1 for ASCII, 2 otherwise);
// for limits given in bytes of the on-disk encoding.
std::size_t gbk_length(std::string_view utf8);

// Splits UTF-8 text into its code points' byte sequences; an invalid byte
// stands alone.
std::size_t utf8_char_length(std::string_view utf8, std::size_t pos);

}  // namespace platform
