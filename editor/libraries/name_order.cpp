/*
 * Compares names by a sort key: code page 936 bytes with ASCII letters upper-cased, or the UTF-8
 * bytes when conversion fails, ordered as unsigned bytes.
 */
#include "editor/libraries/name_order.h"

#include <algorithm>
#include <string>

#include "platform/text_codec.h"

namespace editor {

namespace {

std::string sort_key(std::string_view name) {
  auto gbk = platform::utf8_to_gbk(name);
  std::string key = gbk ? *gbk : std::string(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

}  // namespace

int compare_names(std::string_view a, std::string_view b) {
  const std::string ka = sort_key(a);
  const std::string kb = sort_key(b);
  // Unsigned, so the high bytes of Chinese characters sort after every ASCII character rather than
  // before.
  const auto less = [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); };
  if (std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end(), less)) return -1;
  if (std::lexicographical_compare(kb.begin(), kb.end(), ka.begin(), ka.end(), less)) return 1;
  return 0;
}

}  // namespace editor
