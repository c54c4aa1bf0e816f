/*
 * Loads the build's generated reagent and equation libraries, and the source reagent table, for
 * tests. Each library file is read as bytes and decoded into lines. A Cursor then consumes one
 * line per field in a fixed order. The first mismatch adds a single test failure and latches the
 * cursor into a failed state, so the parser returns an empty list. CompositionBook turns a reagent
 * into its element counts, preferring the table's formula column and otherwise deriving a formula
 * from the reagent's full name.
 */
#include "generated_libraries.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/number_text.h"

namespace chemistry::testing {
namespace {

std::string read_bytes(const std::filesystem::path& path) {
  auto bytes = platform::read_file_bytes(path);
  if (!bytes) {
    // Returns an empty string after reporting, so the caller goes on and its parse then fails at
    // the header line.
    ADD_FAILURE() << path << ": " << bytes.error();
    return {};
  }
  return *bytes;
}

class Cursor {
 public:
  explicit Cursor(const platform::LineList& lines) : lines_(lines) {}
  bool ok() const { return ok_; }
  // Reads false once the cursor has failed or passed the last line, which ends the record loops.
  bool at(std::string_view text) const { return ok_ && i_ < lines_.size() && lines_[i_] == text; }
  std::string text() {
    if (!ok_ || i_ >= lines_.size()) {
      fail("the file ends inside a record");
      return {};
    }
    return lines_[i_++];
  }
  double real() {
    auto line = text();
    auto v = platform::parse_real(line);
    if (ok_ && !v) fail("not a real number: \"" + line + "\"");
    // A failed read yields 0, and the record holding it is dropped because ok() is then false.
    return v.value_or(0);
  }
  int whole() {
    auto line = text();
    auto v = platform::parse_int(line);
    if (ok_ && !v) fail("not a whole number: \"" + line + "\"");
    return v.value_or(0);
  }
  void expect(std::string_view line) {
    if (!at(line)) fail("expected \"" + std::string(line) + "\"");
    // Advances even on a mismatch; after the failure no further line is checked.
    ++i_;
  }
  bool finished() const { return i_ == lines_.size(); }
  void fail(const std::string& what) {
    // Only the first failure is reported, and the index it names counts lines from zero.
    if (ok_) ADD_FAILURE() << "line " << i_ << ": " << what;
    ok_ = false;
  }

 private:
  const platform::LineList& lines_;
  std::size_t i_ = 0;
  bool ok_ = true;
};

platform::LineList decoded(const std::string& bytes) {
  auto lines = platform::decode_gbk_lines(bytes);
  if (!lines) {
    ADD_FAILURE() << lines.error();
    return {};
  }
  return *lines;
}

}  // namespace

std::string data_file_bytes(const std::string& relative) {
  return read_bytes(std::filesystem::path(CORVANE_DATA_DIR) / relative);
}

std::string source_file_text(const std::string& relative) {
  return read_bytes(std::filesystem::path(CORVANE_SOURCE_DIR) / relative);
}

std::vector<FileReagent> parse_reagent_file(const platform::LineList& lines) {
  Cursor in(lines);
  std::vector<FileReagent> out;
  in.expect("//-----Quenvarolistex药品库-----");
  // Every record opens with the marker line, so the first line that is not a marker must be the
  // closing marker.
  while (in.ok() && in.at("</next>")) {
    in.expect("</next>");
    FileReagent r;
    r.key_name = in.text();
    r.full_name = in.text();
    r.molar_mass = in.real();
    r.valence = in.real();
    r.state_word = in.text();
    r.state = in.whole();
    r.color = in.whole();
    r.density = in.real();
    r.value100 = in.real();
    r.value1000 = in.real();
    r.text_c = in.text();
    r.solubility = in.real();
    if (in.ok()) out.push_back(r);
  }
  in.expect("</over>");
  if (in.ok() && !in.finished()) in.fail("lines after \"</over>\"");
  return in.ok() ? out : std::vector<FileReagent>{};
}

std::vector<FileEquation> parse_equation_file(const platform::LineList& lines) {
  Cursor in(lines);
  std::vector<FileEquation> out;
  in.expect("//-----Quenvarolistex方程式库-----");
  while (in.ok() && in.at("</next>")) {
    in.expect("</next>");
    FileEquation e;
    e.id = in.text();
    int nr = in.whole();
    int np = in.whole();
    // The bound keeps resize away from negative or huge sizes. After the break, the closing-marker
    // check passes silently because ok() is false, and the empty list is returned.
    if (nr < 0 || nr > 10 || np < 0 || np > 10) {
      in.fail("a side holds 0 to 10 names");
      break;
    }
    e.reactants.resize(static_cast<std::size_t>(nr));
    e.products.resize(static_cast<std::size_t>(np));
    // The layout lists all reactant names, then all product names, then the coefficients in the
    // same order; with 2 reactants and 1 product that is three name lines followed by three number
    // lines.
    for (auto& t : e.reactants) t.name = in.text();
    for (auto& t : e.products) t.name = in.text();
    for (auto& t : e.reactants) t.coef = in.whole();
    for (auto& t : e.products) t.coef = in.whole();
    e.heat = in.real();
    e.condition = in.text();
    e.rate = in.real();
    e.equilibrium = in.real();
    e.mode = in.text();
    e.type = in.text();
    e.effect = in.text();
    e.text_d = in.text();
    e.tag = in.text();
    if (in.ok()) out.push_back(e);
  }
  in.expect("</over>");
  if (in.ok() && !in.finished()) in.fail("lines after \"</over>\"");
  return in.ok() ? out : std::vector<FileEquation>{};
}

std::vector<FileReagent> generated_reagents() {
  return parse_reagent_file(decoded(data_file_bytes("res/allyp.txt")));
}

std::vector<FileEquation> generated_equations() {
  return parse_equation_file(decoded(data_file_bytes("res/allfcs.txt")));
}

bool CompositionBook::composition_of(const FileReagent& r, Composition& out, std::string& why) const {
  // Cuts at the last '(', so CuSO4(...) gives CuSO4; a name with no '(' is kept whole, because
  // rfind returns npos.
  std::string formula = r.full_name.substr(0, r.full_name.rfind('('));
  auto listed = table_formulas.find(r.full_name);
  // A "-" in the formula column means the table gives no formula, so the name-derived formula is
  // used instead.
  if (listed != table_formulas.end() && listed->second != "-") {
    formula = listed->second;
  } else if (r.state == 5) {
    // The valence is truncated to an int; a valence of -1 gives "-", so OH- becomes OH. A zero
    // valence gives an empty charge and is rejected.
    std::string charge = charge_text(static_cast<int>(r.valence));
    if (charge.empty() || !formula.ends_with(charge)) {
      why = "ion name does not end in its charge";
      return false;
    }
    formula.resize(formula.size() - charge.size());
  }
  auto parsed = parse_formula(formula);
  if (!parsed) {
    why = parsed.error();
    return false;
  }
  out = *parsed;
  return true;
}

CompositionBook composition_book() {
  CompositionBook book;
  std::string text = source_file_text("tools/chemistry/reagents.tsv");
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // Blank lines and lines starting with '#' are skipped. A row needs at least two tabs, and the
    // first column keys the second. A later duplicate key overwrites an earlier one, and a last
    // line without a newline is still read.
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    std::size_t tab2 = line.find('\t', tab + 1);
    if (tab == std::string::npos || tab2 == std::string::npos) continue;
    book.table_formulas[line.substr(0, tab)] = line.substr(tab + 1, tab2 - tab - 1);
  }
  return book;
}

}  // namespace chemistry::testing
