#pragma once
// Where the courseware named by the page comes from: the name is taken
// relative to the page's own address (the control's Caption), every "%20"
// becomes a blank, and an address starting with "http", "HTTP" or "Http"
// is downloaded while any other is a file on this machine.

#include <string>
#include <string_view>

namespace plugin {

enum class AddressKind { download, local_file };

struct CoursewareAddress {
  AddressKind kind;
  std::string address;  // the URL to fetch, or the local path to open

  bool operator==(const CoursewareAddress&) const = default;
};

// Every "%20" replaced by one blank, left to right; nothing else decoded.
std::string replace_percent20(std::string_view text);

// The name joined to the caption's folder (the caption up to and with its
// last '/' or '\'); an empty caption or one without a separator leaves the
// name alone. A local page address "file://..." keeps its absolute path.
CoursewareAddress resolve_courseware_address(std::string_view caption, std::string_view name);

}  // namespace plugin
