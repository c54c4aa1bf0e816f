// Reader of the equation table: one equation a line,
//   2 KClO3(固体) = 2 KCl(固体) + 3 O2(气体) | cond 加热 催化剂MnO2 | rate 0.0003 | why ...
// "=" is a one-way equation, "<=>" a reversible one (which needs "K").

#include <optional>
#include <set>

#include "platform/number_text.h"
#include "tools/chemistry/library_content.h"
#include "tools/chemistry/table_text.h"

namespace chemistry {
namespace {

// Parses each non-comment line of the equation table into an EquationSpec and collects every
// problem rather than stopping at the first one. read splits a line on " | ", read_equation cuts
// the first field at its arrow, read_side turns each side into coefficient and name terms, and
// read_field fills the keyed fields. LineReader's problems list is the only state shared across
// lines. read_equation_table keeps a line's equation only when reading it added no problem, and
// returns the joined problems as an error if any line had one.
constexpr int kMaxTerms = 10;
// A coefficient must parse as a whole number from 1 to 99; a term with no leading number keeps
// Term's default coefficient of 1.
constexpr int kMaxCoefficient = 99;

struct LineReader {
  std::vector<std::string> problems;

  void fail(int line, const std::string& what) { problems.push_back(line_message(line, what)); }

  std::optional<std::vector<Term>> read_side(int line, std::string_view side) {
    std::vector<Term> terms;
    std::set<std::string> seen;
    // Only a "+" with a blank on each side separates terms, so a plus that ends an ion's name
    // stays part of that name.
    for (std::string_view text : split_fields(side, " + ")) {
      Term t;
      // A blank inside the term separates a leading coefficient from the name: "2 KCl(固体)" gives
      // coefficient 2 and name "KCl(固体)".
      std::size_t blank = text.find(' ');
      if (blank != std::string_view::npos) {
        auto coef = platform::parse_int(text.substr(0, blank));
        if (!coef || *coef < 1 || *coef > kMaxCoefficient) {
          fail(line, "bad coefficient in \"" + std::string(text) + "\"");
          return std::nullopt;
        }
        t.coef = *coef;
        text = trim(text.substr(blank + 1));
      }
      // After the coefficient, the name must be a single word, so "2 3 O2" fails here on "3 O2".
      if (text.empty() || text.find(' ') != std::string_view::npos) {
        fail(line, "bad term \"" + std::string(text) + "\"");
        return std::nullopt;
      }
      t.name = std::string(text);
      // The same substance twice on one side is rejected even with different coefficients; the
      // same name on both sides is allowed, because seen is per side.
      if (!seen.insert(t.name).second) {
        fail(line, "\"" + t.name + "\" stands twice on one side");
        return std::nullopt;
      }
      terms.push_back(std::move(t));
    }
    if (terms.empty() || static_cast<int>(terms.size()) > kMaxTerms) {
      fail(line, "a side holds 1 to 10 substances");
      return std::nullopt;
    }
    return terms;
  }

  bool read_equation(int line, std::string_view text, EquationSpec& e) {
    // The reversible arrow is searched for first, and its presence alone sets reversible; the
    // first arrow found is where the line is split.
    std::size_t arrow = text.find(" <=> ");
    std::size_t arrow_size = 5;
    e.reversible = arrow != std::string_view::npos;
    if (!e.reversible) {
      arrow = text.find(" = ");
      arrow_size = 3;
    }
    if (arrow == std::string_view::npos) {
      fail(line, "no \" = \" or \" <=> \" between the sides");
      return false;
    }
    // Both sides are read before the check, so faults on both sides are reported.
    auto lhs = read_side(line, trim(text.substr(0, arrow)));
    auto rhs = read_side(line, trim(text.substr(arrow + arrow_size)));
    if (!lhs || !rhs) return false;
    e.reactants = std::move(*lhs);
    e.products = std::move(*rhs);
    return true;
  }

  bool read_field(int line, std::string_view field, EquationSpec& e, std::set<std::string>& keys) {
    std::size_t blank = field.find(' ');
    std::string key(field.substr(0, blank));
    // A field is a key, a blank and a value; a bare key gets an empty value and fails below, after
    // it has already been recorded as seen.
    std::string_view value = blank == std::string_view::npos ? "" : trim(field.substr(blank + 1));
    if (!keys.insert(key).second) {
      fail(line, "field \"" + key + "\" given twice");
      return false;
    }
    if (value.empty()) {
      fail(line, "field \"" + key + "\" has no value");
      return false;
    }
    if (key == "cond") {
      e.condition = std::string(value);
    } else if (key == "rate" || key == "K") {
      auto number = platform::parse_real(value);
      if (!number) {
        fail(line, "\"" + key + "\" is not a number");
        return false;
      }
      (key == "rate" ? e.rate : e.equilibrium) = *number;
    } else if (key == "effect") {
      e.effect = std::string(value);
    } else if (key == "tag") {
      e.tag = std::string(value);
    } else if (key == "single") {
      e.single = std::string(value);
    } else if (key == "why") {
      e.why = std::string(value);
    } else {
      fail(line, "unknown field \"" + key + "\"");
      return false;
    }
    return true;
  }

  std::optional<EquationSpec> read(int line, std::string_view text) {
    auto fields = split_fields(text, " | ");
    EquationSpec e;
    e.line = line;
    // split_fields always returns at least one field, so fields[0] is the equation even on a line
    // without " | ".
    if (!read_equation(line, fields[0], e)) return std::nullopt;
    std::set<std::string> keys;
    bool ok = true;
    // read_field is evaluated before &&, so every field is read and each bad one is reported, not
    // just the first.
    for (std::size_t i = 1; i < fields.size(); ++i) ok = read_field(line, fields[i], e, keys) && ok;
    if (!ok) return std::nullopt;
    // These checks add problems but still return e; the caller drops the equation by comparing the
    // problem count before and after.
    if (!keys.count("rate")) fail(line, "the rate is missing");
    if (!keys.count("why")) fail(line, "the justification (why) is missing");
    // K must be present exactly when the arrow is "<=>"; a mismatch in either direction is
    // reported as one problem.
    if (e.reversible != (keys.count("K") == 1)) fail(line, "a reversible equation, and only one, has K");
    // This is checked only when rate was given, so a missing rate is not reported twice; the
    // negated comparison also rejects NaN.
    if (keys.count("rate") && !(e.rate > 0)) fail(line, "the rate must be above 0");
    // One-way equations keep the default equilibrium of 100 and skip this range check.
    if (e.reversible && (e.equilibrium < 0 || e.equilibrium > 100))
      fail(line, "K must lie in 0..100");
    return e;
  }
};

}  // namespace

platform::Result<std::vector<EquationSpec>> read_equation_table(std::string_view text) {
  auto lines = table_lines(text);
  LineReader reader;
  std::vector<EquationSpec> equations;
  // Line numbers also count comment and blank lines, so messages point at the file's own lines.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (is_comment(lines[i])) continue;
    std::size_t before = reader.problems.size();
    auto e = reader.read(static_cast<int>(i) + 1, lines[i]);
    if (e && reader.problems.size() == before) equations.push_back(std::move(*e));
  }
  // Any problem fails the whole table; the equations are returned only when every line was clean.
  if (!reader.problems.empty()) return platform::Error{join_lines(reader.problems)};
  return equations;
}

}  // namespace chemistry
