#pragma once
// Chemical typesetting of one text line: a digit after a letter or a
// closing bracket is a subscript, charges at the end of a formula are
// superscripts, and the reaction sign "═" is drawn double with its
// condition in small type above it ("2KClO3═MnO2 2KCl+3O2↑"). The line is
// walked character by character (UTF-8 code points); runs of ordinary
// characters are drawn in one piece.

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/canvas.h"

namespace lab {

enum class FormulaRole {
  run,          // ordinary characters
  plain,        // a special character drawn as it is
  superscript,  // raised, two thirds size
  subscript,    // lowered, two thirds size
  sign,         // the reaction sign, drawn as "══"
  condition,    // the text after the sign up to the next space, three fifths size above it
};

struct FormulaPiece {
  FormulaRole role = FormulaRole::run;
  std::string text;
  friend bool operator==(const FormulaPiece&, const FormulaPiece&) = default;
};

// The pieces of a line in drawing order.
std::vector<FormulaPiece> layout_formula(std::string_view line);

// The font a line is drawn in: its unzoomed point size and face name (the
// canvas font already holds the face, colour and style at the zoomed size).
struct FormulaFont {
  int size = 11;
  std::string name;
};

// Draws the line with its top-left at (x, y) and returns the x where it
// ends. The canvas font is left at the zoomed size trunc(size x zoom).
int draw_formula_line(platform::Canvas& canvas, std::string_view line, int x, int y, const FormulaFont& font,
                      double zoom);

}  // namespace lab
