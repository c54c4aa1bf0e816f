#pragma once
// The programs' window icons as PNG bytes, drawn by the build.

#include <span>
#include <string_view>

namespace window_icons {

// "corvane", "corvaneplay", "corvane_page", "plugset", "moldex",
// "molecule_viewer" or "avi"; empty for another name.
std::span<const unsigned char> icon_png(std::string_view name);

}  // namespace window_icons
