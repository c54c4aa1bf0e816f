// Reader of the reagent table and the helpers on full names.

#include <cmath>
#include <optional>
#include <set>

#include "platform/number_text.h"
#include "platform/text_codec.h"
#include "tools/chemistry/library_content.h"
#include "tools/chemistry/table_text.h"

namespace chemistry {
namespace {

// The header must match exactly, tabs included, and must be the first row that is not a comment.
constexpr std::string_view kReagentHeader =
    "name\tformula\tcharge\tvalence\tcolour\tdensity\tsolubility\tsource";
// Every gas occupies 22400 ml per mol in the lab, so a gas's density is its
// molar mass over that volume.
constexpr double kMolarGasVolumeMl = 22400.0;
// -1 lies outside every non-negative 0x00BBGGRR value, so it marks a colourless row until
// resolve_colours replaces it.
constexpr int kColourless = -1;
// The limit is measured on the name's GBK encoding, not on its UTF-8 bytes.
constexpr std::size_t kMaxNameBytes = 99;

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// "#RRGGBB" -> 0x00BBGGRR; "colourless" -> kColourless.
std::optional<int> parse_colour(std::string_view text) {
  if (text == "colourless") return kColourless;
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  for (std::size_t i = 1; i < 7; ++i)
    if (!is_hex(text[i])) return std::nullopt;
  // "#FF8000" reads as 0xFF8000, which gives r 0xFF, g 0x80 and b 0x00, and returns 0x0080FF with
  // red in the low byte.
  int rgb = static_cast<int>(std::stoul(std::string(text.substr(1)), nullptr, 16));
  int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r | (g << 8) | (b << 16);
}

// round_to(18.01528, 0.001) gives 18.015, up to floating-point representation.
double round_to(double value, double step) { return std::round(value / step) * step; }

double four_significant(double value) {
  // Rounds by a text round trip through format_real with 4 and parse_real, so the stored value is
  // exactly what that text holds.
  auto text = platform::format_real(value, 4);
  return *platform::parse_real(text);
}

// A name's formula part is a chemical formula when it holds only ASCII
// and the hydrate dot; Chinese names (indicators, starch, inert gas) take
// their composition from the formula column.
bool is_formula_name(std::string_view formula) {
  std::string_view rest = formula;
  while (!rest.empty()) {
    // The hydrate dot is skipped as two bytes before the ASCII test, since both of its bytes would
    // fail that test.
    if (rest.substr(0, 2) == "·") {
      rest.remove_prefix(2);
      continue;
    }
    // Any byte of 0x80 or more belongs to a multi-byte UTF-8 character, such as one in a Chinese
    // name.
    if (static_cast<unsigned char>(rest.front()) >= 0x80) return false;
    rest.remove_prefix(1);
  }
  // An empty formula part is never a formula name.
  return !formula.empty();
}

struct RowReader {
  std::vector<std::string> problems;

  void fail(int line, const std::string& what) { problems.push_back(line_message(line, what)); }

  // Reads every column even after a fault, so one row reports all its problems; the colour goes
  // out through colour_code because colourless rows can only be resolved once the water's row is
  // known.
  std::optional<ReagentSpec> read(int line, std::string_view text, int& colour_code) {
    auto f = split_fields(text, "\t");
    if (f.size() != 8) {
      fail(line, "expected 8 tab-separated columns, found " + std::to_string(f.size()));
      return std::nullopt;
    }
    ReagentSpec r;
    r.line = line;
    r.name = std::string(f[0]);
    r.source = std::string(f[7]);
    // This row's problems are those added after this count; read_composition and read_density add
    // theirs to the same list.
    std::size_t before = problems.size();

    // State 0 means the name ends in none of the six suffixes.
    r.state = lab::state_of_suffix(lab::get_yp_state(r.name));
    if (r.state == 0) fail(line, "\"" + r.name + "\" does not end in one of the six state suffixes");
    if (platform::gbk_length(r.name) > kMaxNameBytes) fail(line, "name longer than 99 bytes");
    if (!platform::utf8_to_gbk(r.name)) fail(line, "name not representable in GBK");

    auto charge = platform::parse_int(f[2]);
    auto valence = platform::parse_int(f[3]);
    if (!charge) fail(line, "charge is not a whole number");
    if (!valence) fail(line, "valence is not a whole number");
    // A bad number becomes 0 so reading can continue; the row is still dropped at the end.
    r.charge = charge.value_or(0);
    r.valence = valence.value_or(0);

    // Composition is read after charge, which the name must end in, and before density, which a
    // gas derives from the molar mass.
    read_composition(r, f[1]);

    auto colour = parse_colour(f[4]);
    if (!colour) fail(line, "colour must be #RRGGBB or colourless");
    colour_code = colour.value_or(0);

    read_density(r, f[5]);
    auto solubility = platform::parse_real(f[6]);
    if (!solubility || *solubility < 0) fail(line, "solubility must be a number of at least 0");
    r.solubility = solubility.value_or(0);
    if (r.source.empty()) fail(line, "the source of the figures is missing");

    // Any problem drops the whole row, so a half-read ReagentSpec never reaches the table.
    if (problems.size() != before) return std::nullopt;
    return r;
  }

  void read_composition(ReagentSpec& r, std::string_view formula_column) {
    std::string formula = lab::get_yp_formula(r.name);
    // With "-" the name's formula part is the formula minus its charge: for charge 2 the text "2+"
    // is cut off, so "Cu2+" gives "Cu".
    if (formula_column == "-") {
      if (!is_formula_name(formula)) {
        fail(r.line, "\"" + r.name + "\" is not a formula: give its composition in the formula column");
        return;
      }
      std::string charge = charge_text(r.charge);
      // The size test guards the compare; with charge 0 the charge text is empty, so a trailing
      // sign has to be rejected separately.
      if (formula.size() < charge.size() ||
          formula.compare(formula.size() - charge.size(), charge.size(), charge) != 0 ||
          (r.charge == 0 && (formula.back() == '+' || formula.back() == '-'))) {
        fail(r.line, "name \"" + r.name + "\" does not end in its charge \"" + charge + "\"");
        return;
      }
      r.formula = formula.substr(0, formula.size() - charge.size());
    } else {
      // A formula column is allowed only for names that are not formulas, such as Chinese names.
      if (is_formula_name(formula)) {
        fail(r.line, "\"" + r.name + "\" is a formula itself: leave the formula column \"-\"");
        return;
      }
      r.formula = std::string(formula_column);
    }
    auto composition = parse_formula(r.formula);
    if (!composition) {
      fail(r.line, composition.error());
      return;
    }
    r.composition = *composition;
    // The molar mass is rounded to 0.001 here, and a gas's density is computed from this rounded
    // value.
    r.molar_mass = round_to(molar_mass(r.composition), 0.001);
  }

  void read_density(ReagentSpec& r, std::string_view text) {
    if (r.state == lab::kGas) {
      if (text != "gas") fail(r.line, "a gas's density is \"gas\" (molar mass / 22400 ml)");
      // When the composition failed, molar_mass is 0 and the density stays 0; the row is dropped
      // anyway.
      if (r.molar_mass > 0) r.density = four_significant(r.molar_mass / kMolarGasVolumeMl);
      return;
    }
    if (r.state == lab::kDissolved || r.state == lab::kIon || r.state == lab::kIndicator) {
      if (text != "-") fail(r.line, "dissolved substances, ions and indicators have no density: \"-\"");
      r.density = 0;
      return;
    }
    auto d = platform::parse_real(text);
    if (!d || *d < 0.001 || *d > 25) fail(r.line, "density must be a number from 0.001 to 25 g/ml");
    // An out-of-range density is still stored, but the fault already recorded drops the row; 1 is
    // used only when the text is not a number.
    r.density = d.value_or(1);
  }
};

// A colourless gas is white (it leaves no tint), a colourless liquid has
// the water's colour, a colourless solute or ion has colour 0 (none of
// its own). Solids are never colourless: white ones are written so.
void resolve_colours(std::vector<ReagentSpec>& reagents, const std::vector<int>& codes,
                     std::vector<std::string>& problems) {
  // codes runs parallel to reagents, index for index, because read_reagent_table pushes both
  // together.
  std::optional<int> water;
  for (std::size_t i = 0; i < reagents.size(); ++i)
    if (reagents[i].name == lab::kWaterName && codes[i] != kColourless) water = codes[i];
  for (std::size_t i = 0; i < reagents.size(); ++i) {
    auto& r = reagents[i];
    if (codes[i] != kColourless) {
      r.color = codes[i];
      continue;
    }
    switch (r.state) {
      // White is 0xFFFFFF in either byte order.
      case lab::kGas: r.color = 0xFFFFFF; break;
      case lab::kLiquid:
        if (!water) problems.push_back(line_message(r.line, "a colourless liquid needs the colour of H2O(液体)"));
        r.color = water.value_or(0);
        break;
      // The solid's colour stays 0 here, but the problem fails the table.
      case lab::kSolid: problems.push_back(line_message(r.line, "a solid has a colour; white is #F5F5F5")); break;
      default: r.color = 0; break;
    }
  }
}

}  // namespace

std::string_view state_word(int state) {
  std::string_view suffix = lab::suffix_of_state(state);
  // Drops one byte at each end, which removes the suffix's brackets; a state with no suffix gives
  // an empty word.
  return suffix.empty() ? suffix : suffix.substr(1, suffix.size() - 2);
}

platform::Result<std::vector<ReagentSpec>> read_reagent_table(std::string_view text) {
  auto lines = table_lines(text);
  RowReader reader;
  std::vector<ReagentSpec> reagents;
  std::vector<int> colour_codes;
  std::set<std::string> names;
  bool header_seen = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int line = static_cast<int>(i) + 1;
    if (is_comment(lines[i])) continue;
    if (!header_seen) {
      // A wrong first row is still taken as the header, so the rows after it are read and their
      // problems are reported too.
      if (lines[i] != kReagentHeader) reader.fail(line, "the first row must be the column header");
      header_seen = true;
      continue;
    }
    int colour_code = 0;
    auto row = reader.read(line, lines[i], colour_code);
    if (!row) continue;
    // Only accepted rows enter names, so a row dropped for its own faults does not turn a later
    // row of the same name into a duplicate.
    if (!names.insert(row->name).second) {
      reader.fail(line, "\"" + row->name + "\" is listed twice");
      continue;
    }
    reagents.push_back(std::move(*row));
    colour_codes.push_back(colour_code);
  }
  if (!header_seen) reader.problems.push_back("the reagent table is empty");
  // Colours are resolved even when rows failed, so colour problems appear in the same report.
  resolve_colours(reagents, colour_codes, reader.problems);
  if (!reader.problems.empty()) return platform::Error{join_lines(reader.problems)};
  return reagents;
}

}  // namespace chemistry
