// What the control and its host read from the network: the courseware
// file's layout and the page. Accepted courseware holds exactly its
// document and a picture set of 0 or 1; a page yields sizes that are never
// negative and assignments with an object and a property.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plugin/core/courseware_file.h"
#include "plugin/core/page_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string document;
  const auto courseware = plugin::split_courseware(bytes, document);
  if (courseware) {
    if (document.size() + 8 > size) std::abort();
    if (courseware->picture_set != 0 && courseware->picture_set != 1) std::abort();
    if (bytes.substr(4, document.size()) != document) std::abort();
  } else if (!document.empty()) {
    std::abort();  // a refusal hands out nothing
  }
  const plugin::PageDocument page = plugin::parse_page(plugin::page_text_to_utf8(bytes));
  for (const plugin::PageObject& object : page.objects) {
    if (object.width < 0 || object.height < 0) std::abort();
    const plugin::ControlSize size = plugin::control_size(object);
    if (size.width < plugin::kMinControlWidth || size.width > plugin::kMaxControlWidth ||
        size.height < plugin::kMinControlHeight || size.height > plugin::kMaxControlHeight)
      std::abort();
  }
  for (const auto& a : page.assignments)
    if (a.object_id.empty() || a.property.empty()) std::abort();
  return 0;
}
