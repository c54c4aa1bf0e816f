// The molecular formula of the shipped library structures: two-letter
// elements count under one symbol, and elements are in Hill order.

#include <gtest/gtest.h>

#include <filesystem>

#include "molecule/model/library_file.h"
#include "molecule/model/molecular_formula.h"

namespace molecule::testing {
namespace {

TEST(LibraryFormula, TwoLetterElementsCountAsOneSymbol) {
  struct Case {
    const char* file;
    const char* formula;
  };
  const Case cases[] = {
      {"氯化钠晶体.txt", "Cl32Na32  "}, {"氯化铯晶体.txt", "Cl27Cs8  "}, {"二氧化硅.txt", "O40Si29  "}, {"铜晶体.txt", "Cu38  "},
      {"冰.txt", "H54O27  "},         {"葡萄糖.txt", "C6H12O6  "},     {"DNA碱基对.txt", "C9H10N8O2  "},
  };
  for (const Case& c : cases) {
    auto structure = read_library_file(std::filesystem::path(CORVANE_DATA_DIR) / "模型" / c.file);
    ASSERT_TRUE(structure) << c.file << ": " << structure.error();
    EXPECT_EQ(molecular_formula({}, {*structure}), std::string(kFormulaCaption) + c.formula) << c.file;
  }
}

}  // namespace
}  // namespace molecule::testing
