#pragma once
// The editor's title picture: the program's name over a bench of glassware.

#include "platform/canvas/bitmap.h"

namespace splash {

constexpr int kWidth = 420;
constexpr int kHeight = 260;

platform::Bitmap draw_splash();

}  // namespace splash
