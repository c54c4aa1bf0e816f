#pragma once
// The face names of documents, models and dialogs (宋体, 楷体_GB2312, 黑体,
// Arial, ...) as fontconfig aliases of installed faces: one face per name
// at every size, for Qt's widgets as for the canvas. The programs load them
// before their first font is made; the same rules ship beside the programs
// as fonts/fonts.conf for looking faces up with fc-match.

#include <string_view>

namespace platform {

// Adds the aliases to the process's fontconfig configuration (once). False
// when fontconfig refused them; the system's own choices then stand.
bool install_font_aliases();

// The aliases as a fontconfig document.
std::string_view font_aliases_text();

}  // namespace platform
