#pragma once
// The lab programs' tool-bar pictures, drawn in code: one set for the
// editor, the player and the plug-in control.

#include <QIcon>
#include <string_view>

namespace lab::ui {

// Icons by the button's role: "new", "open", "save", "print", "run",
// "stop", "pause", "zoom_in", "zoom_out", "undo", "redo", "exit". Drawn
// for a 20-pixel button; an 18-pixel glyph (the player's and the
// control's smaller tool bars) is the same drawing one pixel up and left.
// A null icon for any other name.
QIcon toolbar_glyph(std::string_view role, int size = 20);

}  // namespace lab::ui
