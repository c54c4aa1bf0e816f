/*
 * Tests binding a substance's amount to named variables. rq_to_bl writes the lab time and each
 * bound amount out as text. bl_to_rq reads the texts back into yp_mol and recomputes the totals.
 * The fixture puts 0.5 mol of NaCl in a vessel and adds variables n and m after the variable that
 * receives the lab time.
 */
#include "engine_fixture.h"
#include "lab/engine/variable_binding.h"

namespace lab::testing {
namespace {

class BindingTest : public EngineTest {
 protected:
  BindingTest() {
    library(reagent("NaCl(固体)", kSolid, 58.5, 0, 2.16));
    v = vessel();
    k = put(v, "NaCl(固体)", 0.5);
    for (const char* name : {"n", "m"}) {
      Variable var;
      var.name = name;
      lab().allbl.add_bl(var);
    }
  }
  std::string& value(const char* name) { return lab().allbl.bl[static_cast<std::size_t>(lab().allbl.find_bl(name))].value; }
  int v = -1;
  int k = -1;
};

TEST_F(BindingTest, AmountsGoOutAndComeBack) {
  auto kk = static_cast<std::size_t>(k);
  rq(v).mol_bl[kk] = "n";
  lab().lab_time = 1.25;
  rq_to_bl(lab());
  // The first variable receives the lab time.
  EXPECT_EQ(lab().allbl.bl[0].value, "1.25");
  EXPECT_EQ(value("n"), "0.5");
  // Writing out also sets the initial value.
  EXPECT_EQ(lab().allbl.bl[static_cast<std::size_t>(lab().allbl.find_bl("n"))].init_value, "0.5");
  value("n") = "0.25";
  bl_to_rq(lab());
  EXPECT_DOUBLE_EQ(rq(v).yp_mol[kk], 0.25);
  EXPECT_DOUBLE_EQ(rq(v).yp_mass[kk], 0.25 * 58.5);  // totals follow
  // A negative amount is read back as 0.
  value("n") = "-3";
  bl_to_rq(lab());
  EXPECT_EQ(rq(v).yp_mol[kk], 0);
}

TEST_F(BindingTest, AMassBindingWinsOverAMolBinding) {
  auto kk = static_cast<std::size_t>(k);
  rq(v).mol_bl[kk] = "n";
  rq(v).mass_bl[kk] = "m";
  value("n") = "0.1";
  value("m") = "117";
  bl_to_rq(lab());
  // A mass binding of 117 g gives 117 / 58.5 = 2 mol, ignoring n = 0.1.
  EXPECT_DOUBLE_EQ(rq(v).yp_mol[kk], 2);
}

TEST_F(BindingTest, MissingVariablesAndTextThatIsNoNumberKeepTheAmount) {
  auto kk = static_cast<std::size_t>(k);
  struct Case {
    const char* binding;
    const char* text;
  } cases[] = {{"nobody", nullptr}, {"n", "abc"}, {"n", ""}, {"n", "1e999"}};
  for (auto c : cases) {
    rq(v).mol_bl[kk] = c.binding;
    if (c.text) value("n") = c.text;
    rq_to_bl(lab());  // a missing variable is not created
    // The text is set again because rq_to_bl has just overwritten it with the amount.
    if (c.text) value("n") = c.text;
    bl_to_rq(lab());
    EXPECT_DOUBLE_EQ(rq(v).yp_mol[kk], 0.5) << c.binding << " " << (c.text ? c.text : "");
  }
  // The time variable plus n and m, since "nobody" is never created.
  EXPECT_EQ(lab().allbl.count, 3);
}

}  // namespace
}  // namespace lab::testing
