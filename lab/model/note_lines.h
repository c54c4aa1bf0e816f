#pragma once
// How far apart the lines of an annotation or an object's label are.

namespace lab {

// The distance between two lines, in font heights: the font's height is its
// characters' height, so lines closer than this touch each other.
inline constexpr double kNoteLineSpacing = 1.3;

}  // namespace lab
