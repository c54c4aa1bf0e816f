/*
 * Hands the embedded alias rules to fontconfig once per process and reports whether they were
 * accepted.
 */
#include "platform/canvas/font_aliases.h"

#include <fontconfig/fontconfig.h>

#include "font_aliases_text.h"

namespace platform {

std::string_view font_aliases_text() { return generated::kFontAliases; }

bool install_font_aliases() {
  // The static initializer runs only once, even with concurrent callers, so later calls repeat its
  // result.
  static const bool installed = [] {
    if (!FcInit()) return false;
    const auto* text = reinterpret_cast<const FcChar8*>(generated::kFontAliases);
    return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), text, FcTrue) == FcTrue;
  }();
  return installed;
}

}  // namespace platform
