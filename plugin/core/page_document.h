#pragma once
// A courseware page as the page host reads it: the title and text, the
// OBJECT element that embeds a control (its id, class identifier, width and
// height) and the script's assignments to the control's properties. Only
// the two forms the editor writes are understood: `id.property=location.href`
// and `id.property="text"`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/guid.h"
#include "platform/result.h"

namespace plugin {

struct PageObject {
  std::string id;
  std::optional<platform::com::Guid> clsid;
  int width = 0;
  int height = 0;
};

struct PageAssignment {
  std::string object_id;
  std::string property;
  bool from_location = false;  // the value is the page's own address
  std::string text;            // otherwise this text
};

struct PageDocument {
  std::string title;
  std::vector<std::string> paragraphs;  // the heading and text before the object
  std::optional<PageObject> object;
  std::vector<PageAssignment> assignments;
};

// Reads a page in UTF-8.
PageDocument parse_page(std::string_view html);
// Page bytes as the editor writes them (code page 936) or already UTF-8.
std::string page_text_to_utf8(std::string_view bytes);

}  // namespace plugin
