// Conditions: comparisons, "和" / "或" from left to right, parentheses and
// errors.

#include <string>
#include <vector>

#include "interpreter_fixture.h"

namespace lab::test {
namespace {

using Condition = InterpreterFixture;

struct Case {
  const char* text;
  int expected;  // 1 true, 0 false, -1 error
};

TEST_F(Condition, Table) {
  set_all({{"a", "0"}, {"b", "2"}, {"c", "-3"}});
  const std::vector<Case> cases = {
      {"a=0.005", 1},  // "=" tolerates differences below 0.01
      {"a=0.01", 0},
      {"a!=0.005", 1},  // "!=" is exact
      {"a!=0", 0},
      {"b>1", 1},
      {"b<2", 0},
      {"b>=2", 1},
      {"b<=1.99", 0},
      {"c<0", 1},
      {"c*c=9", 1},
      {"(b>1)", 1},
      {"b+1>a*2", 1},
      {"sqrt(b*b)=b", 1},
      // Left to right without precedence: a 或 b 和 c is (a OR b) AND c.
      {"b>1或a>1和c>1", 0},
      {"b>1或a>1和c<1", 1},
      {"a>1和b>1或c<0", 1},
      {"a>1和(b>1或c<0)", 0},
      {"(b>1)和(c<0)", 1},
      {"b>1和b>1和a>1", 0},
      // Errors.
      {"b>1或nosuch>1", -1},  // every term is evaluated
      {"nosuch>1或b>1", -1},
      {"b", -1},      // no comparison operator
      {"b>", -1},     // empty right side
      {"b>1和", -1},  // empty term
      {"1/0>1", -1},
      {"", -1},
      // Connectives only inside parentheses: read as one comparison.
      {"((a>1和b>1))", -1},
      {"(a>1和b>1)>0", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(interpreter.eval_condition(c.text), c.expected);
  }
}

TEST_F(Condition, ComparisonTakesTheFirstOperatorFromTheLeft) {
  set_all({{"a", "1"}});
  // "a=1>0": the first operator is "=", so the right side "1>0" fails.
  EXPECT_EQ(interpreter.eval_comparison("a=1>0"), -1);
  EXPECT_EQ(interpreter.eval_comparison("a>=1"), 1);
  EXPECT_EQ(interpreter.eval_comparison("a<>1"), -1);  // "<" then ">1"
}

TEST_F(Condition, TooLongForItsBuffer) {
  set("a", "0");
  std::string condition = "a<1";
  while (condition.size() < 99) condition += "+0";
  EXPECT_EQ(condition.size(), 99u);
  EXPECT_EQ(interpreter.eval_condition(condition), 1);
  EXPECT_EQ(interpreter.eval_condition(condition + "0"), -1) << "100 bytes";
}

}  // namespace
}  // namespace lab::test
