#pragma once
// PNG files of drawn benches: writing them for a look, and comparing a
// drawing with a stored golden picture.

#include <filesystem>
#include <optional>

#include "platform/canvas/bitmap.h"

namespace lab::test {

bool save_png(const platform::Bitmap& picture, const std::filesystem::path& path);

// The number of pixels of `picture` whose red, green or blue differs by more
// than `tolerance` from the stored picture; nothing when that file cannot be
// read or has another size.
std::optional<int> pixels_differing_from(const platform::Bitmap& picture, const std::filesystem::path& golden,
                                         int tolerance);

}  // namespace lab::test
