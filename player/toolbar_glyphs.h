#pragma once
// The glyphs of the player's toolbar: run, stop, pause, zoom in, zoom out
// and exit (their disabled look comes from the icon).

#include <QIcon>
#include <string_view>

namespace player {

QIcon toolbar_glyph(std::string_view role);

}  // namespace player
