#pragma once
// The scene on screen as a VRML 2.0 world (*.wrl).
//
// The writer walks the scene object tables as the builders left them and
// writes one node group per object by its kind (sphere, cylinder, ring
// circle, line; other kinds write nothing), then the flat texts, then the
// outline texts, between a header with background and light and a closing
// caption. Coordinates, radii and heights are divided by 8, so one unit of
// the file is 0.8 angstrom; colours are written as stored.
//
// The file is UTF-8, as its header line declares, with "." as decimal
// point whatever the locale, and CR LF after every line.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/line_list.h"
#include "platform/result.h"

namespace molecule {

class MoleculeScene;

// The publisher's address in the header comment, and the caption text
// (the same address without its scheme).
inline constexpr std::string_view kVrmlWebAddress = "http://www.tovasksoft.com/";
inline constexpr std::string_view kVrmlCaption = "www.tovasksoft.com";

// The save dialog of the export.
inline constexpr std::string_view kVrmlDialogTitle = "生成虚拟现实网页文件";
inline constexpr std::string_view kVrmlFilterCaption = "( 虚拟现实网页文件*.wrl)";
inline constexpr std::string_view kVrmlExtension = "wrl";
inline constexpr std::string_view kMessageCannotCreateFile = "Cannot create file ";

// A real as the world file writes it: 15 significant digits of the value,
// no trailing zeros, "." as decimal point, "0" for either zero, exponent
// form ("1.25E-6", "2E15") below 0.0001 and from 10 to the 15th.
std::string vrml_number(double value);

// The whole world of the scene: every line, without line ends. The font
// size of the texts is that of the scene's character font.
platform::LineList vrml_lines(const MoleculeScene& scene);

// Writes the lines as UTF-8, each ended by CR LF. Replaces an existing file
// only once the whole text is written; a file that cannot be created fails
// with kMessageCannotCreateFile and the file name.
platform::Status save_vrml_file(const std::filesystem::path& path, const platform::LineList& lines);

}  // namespace molecule
