#pragma once
// The programs' window icons as PNG bytes, drawn by the build (a compiled
// experiment or a viewer carries its icon with it). Each program hands its
// own to finish_program_start.

#include <span>
#include <string_view>

namespace platform {

// "corvane", "corvaneplay", "corvane_page", "plugset", "moldex",
// "molecule_viewer" or "avi"; empty for another name.
std::span<const unsigned char> window_icon_png(std::string_view name);

}  // namespace platform
