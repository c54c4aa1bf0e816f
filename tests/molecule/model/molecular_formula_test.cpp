#include "molecule/model/molecular_formula.h"

#include <gtest/gtest.h>

namespace molecule {
namespace {

ShowStruct structure_of(std::vector<std::string> labels) {
  ShowStruct s;
  for (auto& label : labels) s.atoms.push_back(Atom{.label = label});
  return s;
}

TEST(MolecularFormula, CountsAtomsPerMoleculeFromObjectNames) {
  const std::vector<std::string> methane = {"C1AAA", "H1AAB", "BDAAA1", "H1AAC", "BDAAB1",
                                            "H1AAD", "BDAAC1", "H1AAE", "BDAAD1"};
  std::vector<std::string> two_methanes = methane;
  for (std::string name : methane) {
    name[name[0] == 'B' ? 5 : 1] = '2';
    two_methanes.push_back(name);
  }
  struct Case {
    const char* what;
    std::vector<std::string> names;
    const char* formula;
  };
  const Case cases[] = {
      {"methane", methane, "CH4"},
      {"two methanes", two_methanes, "CH4   CH4"},
      // A carbon drawn as a centre and again as its neighbour's slot counts once.
      {"ethanol",
       {"C1AAA", "H1AAC", "H1AAD", "H1AAE", "C1AAB", "C1AAB", "C1AAA", "H1AAF", "H1AAG", "O1AAH", "O1AAH", "H1AAI"},
       "C2H6O"},
      // Halogens count under their own symbols; every molecule in Hill order
      // (C, H, then the rest alphabetically), whatever order it was drawn in.
      {"chloromethane", {"C1AAA", "X1AAB--Cl", "H1AAC", "H1AAD", "H1AAE"}, "CH3Cl"},
      {"bromoethane", {"C1AAA", "C1AAB", "X1AAC--Br", "H1AAD", "H1AAE", "H1AAF", "H1AAG", "H1AAH"}, "C2H5Br"},
      {"fluoro and iodo", {"C1AAA", "X1AAB--F ", "X1AAC--I ", "X1AAD--F ", "H1AAE"}, "CHF2I"},
      {"methanol, oxygen drawn before the hydrogens", {"C1AAA", "O1AAB", "H1AAC", "H1AAD", "H1AAE", "H1AAF"}, "CH4O"},
      {"2-propanol, oxygen drawn second",
       {"C1AAA", "O1AAK", "C1AAB", "C1AAC", "H1AAD", "H1AAE", "H1AAF", "H1AAG", "H1AAH", "H1AAI", "H1AAJ", "H1AAL"},
       "C3H8O"},
      {"molecules keep their order, each in Hill order",
       {"O1AAA", "C1AAB", "H1AAC", "X2AAA--Cl", "C2AAB", "H2AAC"}, "CHO   CHCl"},
      // On a ring the label's last byte is the ring mark: still Br and Cl, not B and C.
      {"bromochlorobenzene",
       {"C1AAA*", "X1AAG--B*", "C1AAB*", "X1AAH--C*", "C1AAC*", "H1AAI", "C1AAD*", "H1AAJ", "C1AAE*", "H1AAK",
        "C1AAF*", "H1AAL"},
       "C6H4BrCl"},
      {"scan ends at a name below A", {"C1AAA", "", "H1AAB"}, "C"},
      {"scan ends at a non-ASCII name", {"C1AAA", "\xE5\x8E\x9F", "H1AAB"}, "C"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(molecular_formula(c.names, {}), std::string(kFormulaCaption) + c.formula) << c.what;
}

TEST(MolecularFormula, LibraryStructuresWhenNoAtomIsShown) {
  ShowStruct ethane = structure_of({"C(1)", "C(2)", "H(1)", "H(2)", "H(3)", "H(4)", "H(5)", "H(6)"});
  ShowStruct water = structure_of({"O(1)", "H(1)", "H(2)"});
  std::string caption(kFormulaCaption);
  EXPECT_EQ(molecular_formula({}, {ethane}), caption + "C2H6  ");
  EXPECT_EQ(molecular_formula({"BDAAA1"}, {ethane, water}), caption + "C2H6  H2O  ");
  // Without carbon every element is in alphabetical order.
  EXPECT_EQ(molecular_formula({}, {structure_of({"Na(1)", "Cl(1)", "Na(2)", "Cl(2)"})}), caption + "Cl2Na2  ");
  EXPECT_EQ(molecular_formula({"C1AAA"}, {ethane}), caption + "C");
  EXPECT_EQ(molecular_formula({}, {}), caption);
  // An atom whose label has no symbol is not counted.
  EXPECT_EQ(molecular_formula({}, {structure_of({"(1)", "N(2)", "(3)"})}), caption + "N  ");
  EXPECT_EQ(molecular_formula({}, {structure_of({"碳(1)", "碳(2)"})}), caption + "碳2  ");
}

}  // namespace
}  // namespace molecule
