#include "plugin/core/address_resolution.h"

#include <array>

namespace plugin {

namespace {

bool starts_with_download_scheme(std::string_view address) {
  static constexpr std::array<std::string_view, 3> kSpellings = {"http", "HTTP", "Http"};
  for (std::string_view s : kSpellings)
    if (address.substr(0, s.size()) == s) return true;
  return false;
}

bool starts_with_file_scheme(std::string_view address) {
  static constexpr std::string_view kScheme = "file://";
  if (address.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = address[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return false;
  }
  return true;
}

}  // namespace

std::string replace_percent20(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 3) == "%20") {
      out += ' ';
      // Skips the rest of the three characters; with the loop's increment the scan resumes after
      // them.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

CoursewareAddress resolve_courseware_address(std::string_view caption, std::string_view name) {
  std::string address;
  const std::size_t cut = caption.find_last_of("/\\");
  if (caption.empty() || cut == std::string_view::npos) address = name;
  else address = std::string(caption.substr(0, cut + 1)) + std::string(name);
  address = replace_percent20(address);

  if (starts_with_download_scheme(address)) return {AddressKind::download, address};
  // "file:///home/x/lab.nem" is the absolute path "/home/x/lab.nem".
  if (!caption.empty() && starts_with_file_scheme(address)) address.erase(0, 7);
  return {AddressKind::local_file, address};
}

}  // namespace plugin
