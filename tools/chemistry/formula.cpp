/*
 * Turns a formula string into element counts and provides molar mass, charge text and composition
 * sums built on those counts. parse_formula cuts the formula at each hydrate dot and hands each
 * part to a fresh Reader, a recursive-descent parser whose position and last error live in its
 * members. The parts' counts are then added together. Within a part, read_sequence calls itself
 * for each bracketed group and multiplies the group's counts by the number that follows it.
 */
#include "tools/chemistry/formula.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "tools/chemistry/atomic_weights.h"

namespace chemistry {
namespace {

// The dot is more than one byte, so split_hydrate steps past kHydrateDot.size() bytes rather than
// one.
constexpr std::string_view kHydrateDot = "·";  // U+00B7 in UTF-8
constexpr int kMaxCount = 999;

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Recursive-descent reader over one hydrate part.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  platform::Result<Composition> read_part() {
    int multiplier = 1;
    // A hydrate part may begin with a multiplier: "5H2O" reads 5, then H2 and O, and gives H 10
    // and O 5.
    if (pos_ < text_.size() && is_digit(text_[pos_])) {
      auto m = read_count();
      if (!m) return platform::Error{error_};
      multiplier = *m;
    }
    Composition part;
    if (!read_sequence(part, '\0')) return platform::Error{error_};
    if (pos_ != text_.size()) return platform::Error{where("unexpected character")};
    // A part that is only a multiplier, such as "5", reads no element and fails here.
    if (part.empty()) return platform::Error{where("no element")};
    Composition scaled;
    add_composition(scaled, part, multiplier);
    return scaled;
  }

 private:
  // The byte offset counts from the start of this hydrate part, not from the start of the whole
  // formula.
  std::string where(const std::string& what) const {
    return what + " at byte " + std::to_string(pos_) + " of \"" + std::string(text_) + "\"";
  }

  std::optional<int> read_count() {
    std::size_t start = pos_;
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    // More than three digits is refused before atoi, which keeps the conversion in range; "007"
    // passes as 7, and "0" fails the range check.
    if (pos_ - start > 3) {
      error_ = where("count too large");
      return std::nullopt;
    }
    int value = std::atoi(std::string(text_.substr(start, pos_ - start)).c_str());
    if (value < 1 || value > kMaxCount) {
      error_ = where("count must be 1 to 999");
      return std::nullopt;
    }
    return value;
  }

  // Returns 1 when no digits follow, and -1 with error_ set when the digits are out of range;
  // callers stop on a negative count.
  int optional_count() {
    if (pos_ < text_.size() && is_digit(text_[pos_])) {
      auto c = read_count();
      return c ? *c : -1;
    }
    return 1;
  }

  // Reads elements and groups until `close` (or the end when close is 0).
  bool read_sequence(Composition& out, char close) {
    while (pos_ < text_.size() && text_[pos_] != close) {
      char c = text_[pos_];
      if (c == '(' || c == '[') {
        char inner_close = c == '(' ? ')' : ']';
        ++pos_;
        Composition group;
        // A mismatched bracket kind fails inside the group: in "(OH]" the inner call meets ']' and
        // reports an unmatched closing bracket.
        if (!read_sequence(group, inner_close)) return false;
        // Reaching the end without finding the closing character means the bracket was never
        // closed.
        if (pos_ >= text_.size()) {
          error_ = where(std::string("missing '") + inner_close + "'");
          return false;
        }
        ++pos_;
        if (group.empty()) {
          error_ = where("empty group");
          return false;
        }
        int n = optional_count();
        if (n < 0) return false;
        // For "Ca(OH)2" the group {O 1, H 1} is added twice, giving O 2 and H 2.
        add_composition(out, group, n);
      } else if (is_upper(c)) {
        // A symbol is one capital letter and at most one small letter, so "Co" is one symbol and
        // "CO" is two.
        std::size_t start = pos_++;
        if (pos_ < text_.size() && is_lower(text_[pos_])) ++pos_;
        std::string symbol(text_.substr(start, pos_ - start));
        if (!atomic_weight(symbol)) {
          error_ = where("unknown element \"" + symbol + "\"");
          return false;
        }
        int n = optional_count();
        if (n < 0) return false;
        // Repeated elements add up: "CH3COOH" gives C 2, H 4, O 2.
        out[symbol] += n;
      } else if (c == ')' || c == ']') {
        error_ = where("unmatched closing bracket");
        return false;
      } else {
        error_ = where("unexpected character");
        return false;
      }
    }
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

// "CuSO4·5H2O" splits into "CuSO4" and "5H2O"; a trailing or doubled dot yields an empty part,
// which parse_formula rejects.
std::vector<std::string_view> split_hydrate(std::string_view formula) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = formula.find(kHydrateDot, start);
    if (dot == std::string_view::npos) {
      parts.push_back(formula.substr(start));
      return parts;
    }
    parts.push_back(formula.substr(start, dot - start));
    start = dot + kHydrateDot.size();
  }
}

}  // namespace

platform::Result<Composition> parse_formula(std::string_view formula) {
  if (formula.empty()) return platform::Error{"empty formula"};
  Composition total;
  bool first = true;
  for (std::string_view part : split_hydrate(formula)) {
    if (part.empty()) return platform::Error{"empty part in \"" + std::string(formula) + "\""};
    // Only later parts may start with a digit, which Reader takes as that part's multiplier.
    if (first && is_digit(part.front()))
      return platform::Error{"a formula cannot start with a number: \"" + std::string(formula) + "\""};
    first = false;
    auto read = Reader(part).read_part();
    if (!read) return platform::Error{read.error()};
    add_composition(total, *read, 1);
  }
  return total;
}

double molar_mass(const Composition& composition) {
  double sum = 0;
  // The dereference needs every symbol to have a weight; compositions from parse_formula meet this
  // because unknown symbols are refused while reading.
  for (const auto& [symbol, count] : composition) sum += *atomic_weight(symbol) * count;
  return sum;
}

std::string charge_text(int charge) {
  if (charge == 0) return "";
  // The size comes first and a size of 1 is left out: -2 gives "2-", and 1 gives "+".
  int size = charge < 0 ? -charge : charge;
  std::string text = size == 1 ? "" : std::to_string(size);
  return text + (charge < 0 ? "-" : "+");
}

void add_composition(Composition& total, const Composition& part, int factor) {
  // Missing symbols start at zero before count times factor is added.
  for (const auto& [symbol, count] : part) total[symbol] += count * factor;
}

}  // namespace chemistry
