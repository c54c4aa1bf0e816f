/*
 * Splits a line into typed pieces and draws them, changing size or face per piece. code_points
 * decodes the bytes, and layout_formula gathers ordinary code points into runs, giving each digit
 * or sign a role from its neighbours. draw_formula_line walks those pieces, advancing x by each
 * drawn width.
 */
#include "lab/render/formula_layout.h"

#include <cstdlib>

#include "lab/render/draw_pattern.h"

namespace lab {
namespace {

constexpr char32_t kReactionSign = U'\u2550';  // "═"
constexpr std::string_view kDoubleSign = "══";
constexpr std::string_view kSignFace = "宋体";

// A decoded code point kept with the bytes it came from, so runs are rebuilt byte for byte.
struct CodePoint {
  char32_t value = 0;
  std::string_view bytes;
};

// The line as code points; a byte that starts no valid sequence stands for itself.
std::vector<CodePoint> code_points(std::string_view line) {
  std::vector<CodePoint> out;
  std::size_t p = 0;
  while (p < line.size()) {
    const auto lead = static_cast<unsigned char>(line[p]);
    // The length comes from the lead byte; a stray continuation byte, or a sequence cut off by the
    // line's end, is taken as one byte.
    std::size_t n = lead < 0x80 ? 1 : (lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : (lead >= 0xC0 ? 2 : 1)));
    if (p + n > line.size()) n = 1;
    // The lead keeps only its payload bits, then six bits per continuation byte are shifted in: C3
    // A9 gives 0x03 << 6 | 0x29 = 0xE9.
    char32_t v = n == 1 ? lead : (lead & (0x7F >> n));
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(line[p + k]);
      if ((c & 0xC0) != 0x80) {
        n = 1;
        v = lead;
        break;
      }
      v = (v << 6) | (c & 0x3F);
    }
    out.push_back({v, line.substr(p, n)});
    p += n;
  }
  return out;
}

bool is_sign_char(char32_t c) { return c == U'+' || c == U'-'; }
bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool is_latin_letter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool is_special(char32_t c) { return is_sign_char(c) || is_digit(c) || c == kReactionSign; }

// A sign is raised only when it follows a non-space and ends the word. Other specials need a
// non-space before them; they are raised before a sign, or lowered after a letter or bracket. In
// "Fe3+" both 3 and + are raised, in "H2O" the 2 is lowered, and in "KCl+3O2" the + and 3 stay
// plain.
FormulaRole classify(const std::vector<CodePoint>& cps, std::size_t p) {
  const char32_t c = cps[p].value;
  const bool has_prev = p > 0;
  const char32_t prev = has_prev ? cps[p - 1].value : 0;
  const char32_t next = p + 1 < cps.size() ? cps[p + 1].value : 0;
  if (is_sign_char(c)) {
    const bool ends_word = next == U' ' || next == 0 || is_sign_char(next);
    return has_prev && prev != U' ' && ends_word ? FormulaRole::superscript : FormulaRole::plain;
  }
  if (!has_prev || prev == U' ') return FormulaRole::plain;
  if (is_sign_char(next)) return FormulaRole::superscript;
  if (is_latin_letter(prev) || prev == U']' || prev == U')') return FormulaRole::subscript;
  return FormulaRole::plain;
}

void set_size(platform::Canvas& canvas, double points) { canvas.font().set_size(real_to_int(points)); }

}  // namespace

std::vector<FormulaPiece> layout_formula(std::string_view line) {
  const std::vector<CodePoint> cps = code_points(line);
  std::vector<FormulaPiece> out;
  std::string run;
  auto flush = [&] {
    if (!run.empty()) out.push_back({FormulaRole::run, std::move(run)});
    run.clear();
  };
  std::size_t p = 0;
  while (p < cps.size()) {
    const CodePoint& cp = cps[p];
    if (!is_special(cp.value)) {
      run += cp.bytes;
      ++p;
      continue;
    }
    flush();
    // Each digit or sign becomes its own piece so it can be sized alone.
    if (cp.value != kReactionSign) {
      out.push_back({classify(cps, p), std::string(cp.bytes)});
      ++p;
      continue;
    }
    out.push_back({FormulaRole::sign, std::string(kDoubleSign)});
    std::string condition;
    ++p;
    while (p < cps.size() && cps[p].value != U' ') condition += cps[p++].bytes;
    // "2KClO3═MnO2 2KCl" gives plain 2, run KClO, subscript 3, sign, condition MnO2, plain 2, run
    // KCl; the 2 after the space stays plain.
    if (p < cps.size()) ++p;  // the space that ends the condition is not drawn
    out.push_back({FormulaRole::condition, std::move(condition)});
  }
  flush();
  return out;
}

int draw_formula_line(platform::Canvas& canvas, std::string_view line, int x, int y, const FormulaFont& font,
                      double zoom) {
  const int full = real_to_int(font.size * zoom);
  // For 11 points this gives 11 - 3 = 8 for small type and 11 x 0.6 = 6.6 for the condition, each
  // then scaled by zoom.
  const int small_points = font.size - font.size / 3;  // two thirds, in whole points
  const double small = small_points * zoom;
  const double tiny = font.size * 3.0 * 0.2 * zoom;
  canvas.font().set_size(full);
  int sign_width = 0;
  for (const FormulaPiece& piece : layout_formula(line)) {
    switch (piece.role) {
      case FormulaRole::run:
      case FormulaRole::plain:
        canvas.text_out(x, y, piece.text);
        x += canvas.text_width(piece.text);
        break;
      case FormulaRole::superscript:
      case FormulaRole::subscript: {
        set_size(canvas, small);
        const int h = std::abs(canvas.font().height());
        // Superscripts rise by a quarter of the small font's height; subscripts drop by two thirds
        // of it.
        const int at = piece.role == FormulaRole::superscript ? real_to_int(y - h * 0.25)
                                                              : real_to_int(h * 2.0 / 3.0 + y);
        canvas.text_out(x, at, piece.text);
        x += canvas.text_width(piece.text);
        canvas.font().set_size(full);
        break;
      }
      case FormulaRole::sign:
        canvas.font().set_name(std::string(kSignFace));
        canvas.text_out(x, y, piece.text);
        sign_width = canvas.text_width(piece.text);
        canvas.font().set_name(font.name);
        x += sign_width;
        break;
      case FormulaRole::condition: {
        set_size(canvas, tiny);
        const int width = canvas.text_width(piece.text);
        // x has already moved past the sign, so stepping back sign_width and adding half the spare
        // width centres the condition over the sign; x does not advance.
        canvas.text_out(x + (sign_width - width) / 2 - sign_width, real_to_int(y - 6 * zoom), piece.text);
        canvas.font().set_size(full);
        break;
      }
    }
  }
  return x;
}

}  // namespace lab
