/*
 * Splits a path at its last "\" or "/" into folder and bare name, with the separator in neither
 * part: "a/b\c.txt" gives "a/b" and "c.txt".
 */
#include "lab/model/file_names.h"

namespace lab {
namespace {

std::size_t last_separator(std::string_view path) { return path.find_last_of("\\/"); }

}  // namespace

std::string GetFilePath(std::string_view path) {
  std::size_t sep = last_separator(path);
  if (sep == std::string_view::npos) return {};
  return std::string(path.substr(0, sep));
}

std::string GetFileSinglename(std::string_view path) {
  std::size_t sep = last_separator(path);
  if (sep == std::string_view::npos) return std::string(path);
  return std::string(path.substr(sep + 1));
}

}  // namespace lab
