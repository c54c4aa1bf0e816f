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
  std::vector<std::string> paragraphs;  // the heading and text before the first object
  std::vector<PageObject> objects;      // in page order
  std::vector<PageAssignment> assignments;
};

// The control sizes a courseware page may ask for (the editor's courseware
// settings accept the same ranges).
inline constexpr int kMinControlWidth = 50;
inline constexpr int kMaxControlWidth = 1024;
inline constexpr int kMinControlHeight = 50;
inline constexpr int kMaxControlHeight = 768;

// The object's size within those ranges; 0 (not given) becomes the
// default 300 by 150.
struct ControlSize {
  int width = 300;
  int height = 150;
  bool clamped = false;  // the page asked for a size outside the ranges
};
ControlSize control_size(const PageObject& object);

// Reads a page in UTF-8.
PageDocument parse_page(std::string_view html);
// Page bytes as the editor writes them (code page 936) or already UTF-8.
std::string page_text_to_utf8(std::string_view bytes);

}  // namespace plugin
