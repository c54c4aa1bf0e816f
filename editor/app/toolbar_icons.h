#pragma once
// The toolbar's small pictures, drawn in code.

#include <QIcon>
#include <string_view>

namespace editor {

// Icons by the button's role: "new", "open", "save", "print", "run",
// "stop", "pause", "zoom_in", "zoom_out", "undo", "redo". A null icon for
// any other name.
QIcon toolbar_icon(std::string_view role);

}  // namespace editor
