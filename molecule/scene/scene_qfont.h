#pragma once
// Scene fonts as Qt fonts and back (the glyph rasteriser and the font dialog).

#include <cstdint>

#include "molecule/scene/scene_font.h"

class QFont;

namespace molecule {

// The Qt font of a scene font at its pixel height.
QFont to_qfont(const SceneFont& font);
// The same font at `pixel_size` pixels (for outline glyphs).
QFont to_qfont(const SceneFont& font, int pixel_size);
// A scene font from a font chosen in the font dialog, with its colour.
SceneFont scene_font_from(const QFont& font, std::uint32_t colour);

}  // namespace molecule
