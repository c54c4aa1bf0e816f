// Assignment lines: variable substitution, the expression tree, the
// function table and arithmetic faults, seen through a one-line program.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "interpreter_fixture.h"
#include "lab/engine/engine_messages.h"

namespace lab::test {
namespace {

using Assignment = InterpreterFixture;

struct Case {
  const char* statement;
  std::vector<std::pair<const char*, const char*>> variables;
  bool ok;
  double expected = 0;  // value of x when ok
};

TEST_F(Assignment, ValuesAndFailures) {
  const std::vector<Case> cases = {
      // Signs and parentheses.
      {"x=3*(-2)", {}, true, -6},
      {"x=3*-2", {}, false},  // the operand after "*" is empty
      {"x=(1+2)", {}, true, 3},
      {"x=((1+2))", {}, false},  // one pair of parentheses per node
      {"x=-5", {}, true, -5},
      {"x=1-2-3", {}, true, -4},
      {"x=8/2/2", {}, true, 2},
      {"x=2*3+4*5", {}, true, 26},
      {"x = 2 * ( 3 + 4 )", {}, true, 14},
      {"x=1E-5*2", {}, true, 2e-5},
      {"x=1E+300*1E+300", {}, false},  // overflow
      // Variables.
      {"x=2b", {{"b", "5"}}, true, 25},
      {"x=2*a", {{"a", "-5"}}, true, -10},  // "2*(0-5)"
      {"x=a", {{"a", "abc"}}, true, 0},
      {"x=a+1", {{"a", "1E-30"}}, true, 1},
      {"x=a+1", {{"a", "1E20"}}, false},  // "E20" reads as a name
      {"x=1E20", {}, false},
      {"x=cost", {{"cost", "5"}, {"t", "-2"}}, true, std::cos(-2.0)},
      {"x=nosuch+1", {}, false},
      {"nosuch=1", {}, false},
      {"=1", {}, false},
      {"x", {}, false},
      {"x=", {}, false},
      {"x==1", {}, false},
      // Functions.
      {"x=sqrt(0)", {}, false},
      {"x=sqrt(16)", {}, true, 4},
      {"x=log(0)", {}, false},
      {"x=log10(1000)", {}, true, 3},
      {"x=log(exp(2))", {}, true, 2},
      {"x=signum(0)", {}, true, 0},
      {"x=fd(0-3)", {}, true, -1},
      {"x=pow(2,0.5)", {}, true, std::sqrt(2.0)},
      {"x=pow(-8,1)", {}, true, -8},
      {"x=pow(-8,0.5)", {}, false},
      {"x=pow(0,-1)", {}, false},
      {"x=pow(2)", {}, false},
      {"x=pd(1)", {}, false},
      {"x=acos(2)", {}, false},
      {"x=arcsin(1)*2", {}, true, std::numbers::pi},
      {"x=arctan(1)*4", {}, true, std::numbers::pi},
      {"x=tg(0)+tan(0)", {}, true, 0},
      {"x=abs(0-3)+fabs(-2)", {}, true, 5},
      {"x=sin(0)+cos(0)", {}, true, 1},
      {"x=exp(1000)", {}, false},
      {"x=cos5", {}, false},
      // Arithmetic faults.
      {"x=1/0", {}, false},
      {"x=0/0", {}, false},
      {"x=1/(1-1)", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    allbl.clear_bl();
    set("x", "7");
    for (const auto& [name, v] : c.variables) set(name, v);
    const int result = run({c.statement});
    EXPECT_EQ(result, c.ok ? 1 : 0);
    if (!c.ok) {
      EXPECT_EQ(error.cx_error_code, kAssignmentFailed);
      EXPECT_EQ(value("x"), "7");  // a failed line leaves the variable
    } else {
      EXPECT_NEAR(number("x"), c.expected, 1e-13);
    }
  }
}

TEST_F(Assignment, ChineseVariableNames) {
  set_all({{"质量", "2"}, {"体积", "0.5"}});
  ASSERT_EQ(run({"质量=质量*体积+1"}), 1);
  EXPECT_EQ(value("质量"), "2");
}

TEST_F(Assignment, WritesFifteenSignificantDigits) {
  set("x", "0");
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"x=1/3", "0.333333333333333"}, {"x=1/2", "0.5"}, {"x=2E-5/2", "1E-5"},
      {"x=1E-3/10", "0.0001"},         {"x=-9/4", "-2.25"}, {"x=1E+19*12", "1.2E20"},
  };
  for (const auto& [statement, text] : cases) {
    SCOPED_TRACE(statement);
    ASSERT_EQ(run({statement}), 1);
    EXPECT_EQ(value("x"), text);
  }
}

TEST_F(Assignment, FillsTheAssignmentRecord) {
  set_all({{"x", "0"}, {"b", "3"}});
  ASSERT_EQ(run({"x = b + 1"}), 1);
  EXPECT_EQ(zx.line, "x=b+1");
  EXPECT_EQ(zx.left, "x");
  EXPECT_EQ(zx.right, "b+1");
  EXPECT_EQ(zx.target, allbl.find_bl("x"));
  EXPECT_EQ(number("x"), 4);
}

// A further operand that is no number shows its text before the failure
// (an operator with nothing after it says so, instead of an empty box); a
// first operand that is no number fails silently.
TEST_F(Assignment, MessageBoxForABadOperand) {
  set("x", "0");
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"x=2*pd(1)", {"pd(1)"}},
      {"x=3*-2", {std::string(msg::kMissingOperand)}},
      {"x=x+", {std::string(msg::kMissingOperand)}},
      {"x=pd(1)", {}},
      {"x=2*(1)", {"(1)"}},
  };
  for (const auto& [statement, shown] : cases) {
    SCOPED_TRACE(statement);
    seams.messages.shown.clear();
    EXPECT_EQ(run({statement}), 0);
    std::vector<std::string> texts;
    for (const auto& m : seams.messages.shown) texts.push_back(m.text);
    EXPECT_EQ(texts, shown);
  }
}

// A value that rescans into the name of a variable whose value does the
// same grows the text at every pass; the substitution buffer ends it.
TEST_F(Assignment, SelfFeedingSubstitutionStopsAtTheBuffer) {
  set_all({{"x", "0"}, {"E5", "5E5"}});
  EXPECT_EQ(run({"x=1E5"}), 0);
  EXPECT_EQ(error.cx_error_code, kAssignmentFailed);
}

TEST_F(Assignment, ExpressionTreeLimits) {
  ExpressionTree tree;
  double out = 0;
  std::string sum = "1";
  for (int i = 0; i < 250; ++i) sum += "+1";  // 501 bytes
  EXPECT_EQ(tree.eval_expr_tree(sum, out), 1);
  EXPECT_EQ(out, 251);
  EXPECT_EQ(tree.eval_expr_tree(sum + "+1", out), 0) << "503 bytes outgrow a node";
  // 501 empty operands need more nodes than the table holds.
  EXPECT_EQ(tree.eval_expr_tree(std::string(500, '+'), out), 0);
  EXPECT_LE(tree.node_count(), kMaxExprNodes);
}

TEST_F(Assignment, TreeGroupsOperandsUnderTheirParent) {
  ExpressionTree tree;
  ASSERT_TRUE(tree.build_expr_tree("1-2*cos(0)"));
  ASSERT_EQ(tree.node_count(), 6);
  struct Expected {
    int parent, group, op;
    const char* text;
  };
  const Expected expected[] = {
      {0, 1, '+', "1"}, {0, 1, '-', "2*cos(0)"}, {2, 2, '*', "2"}, {2, 2, '*', "cos(0)"}, {4, 3, 150, "0"},
  };
  for (int i = 1; i < 6; ++i) {
    SCOPED_TRACE(i);
    const ExpressionNode& n = tree.node(i);
    EXPECT_EQ(n.parent, expected[i - 1].parent);
    EXPECT_EQ(n.group, expected[i - 1].group);
    EXPECT_EQ(n.op, expected[i - 1].op);
    EXPECT_EQ(n.text, expected[i - 1].text);
  }
  double out = 0;
  ASSERT_EQ(tree.eval_expr_tree("1-2*cos(0)", out), 1);
  EXPECT_EQ(out, -1);
}

}  // namespace
}  // namespace lab::test
