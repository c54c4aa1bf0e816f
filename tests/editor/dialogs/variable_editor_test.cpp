#include "editor/dialogs/variable_editor_model.h"

#include <gtest/gtest.h>

#include "editor/dialogs/program_editor_model.h"
#include "lab/model/lab.h"

namespace dialogs_test {
namespace {

using editor::VariableRefusal;

struct Variables {
  lab::Lab lab;
  Variables() {
    for (const char* name : {"a", "b", "c", "d"}) EXPECT_FALSE(editor::add_variable(lab, name, "1", "")) << name;
  }
  std::string name(int k) const { return lab.allbl.bl[static_cast<std::size_t>(k)].name; }
};

TEST(VariableEditor, AddAndModifyRefuseWithTheirMessages) {
  Variables v;
  struct Case {
    bool modify;
    int row;
    const char* name;
    const char* value;
    std::string message;  // empty: accepted
    VariableRefusal::Field field;
  } cases[] = {
      {false, 0, "", "1", "请输入名称", VariableRefusal::name},
      {false, 0, "e", "", "输入的值有误,请检查", VariableRefusal::value},
      {false, 0, "e", "x1", "输入的值有误,请检查", VariableRefusal::value},
      {false, 0, "c", "1", "已经有此名称的变量,请用另外一个名称。", VariableRefusal::name},
      {false, 0, "e", "-2.5", "", VariableRefusal::name},
      // a (row 2) to b lies after it, d (row 5) to b before it: both refused.
      {true, 2, "b", "1", "已经有此名称的变量,请用另外一个名称", VariableRefusal::name},
      {true, 5, "b", "1", "已经有此名称的变量,请用另外一个名称", VariableRefusal::name},
      {true, 2, "", "1", "请输入名称", VariableRefusal::name},
      {true, 2, "a", "", "请输入值", VariableRefusal::value},
      // Text that is no number is refused as Add refuses it.
      {true, 2, "a", "abc", "输入的值有误,请检查", VariableRefusal::value},
      {true, 2, "a", "7", "", VariableRefusal::name},  // its own name: only the value changes
  };
  for (const Case& c : cases) {
    const auto refused = c.modify ? editor::modify_variable(v.lab, c.row, c.name, c.value, "note")
                                  : editor::add_variable(v.lab, c.name, c.value, "note");
    if (c.message.empty()) {
      EXPECT_FALSE(refused) << c.name << " " << c.value;
      continue;
    }
    ASSERT_TRUE(refused) << c.name << " " << c.value;
    EXPECT_EQ(refused->message, c.message);
    EXPECT_EQ(refused->field, c.field) << c.message;
  }
  EXPECT_EQ(v.lab.allbl.count, 6);
  EXPECT_EQ(v.name(1), "a");
  EXPECT_EQ(v.lab.allbl.bl[1].value, "7");
  EXPECT_EQ(v.lab.allbl.bl[1].init_value, "7");
  EXPECT_EQ(v.lab.allbl.bl[5].value, "-2.5");
}

TEST(VariableEditor, TheHeaderAndTimeRowsStayAndTheTableHasAnEnd) {
  Variables v;
  for (int row : {0, 1, 6}) {
    EXPECT_FALSE(editor::delete_variable(v.lab, row)) << row;
    EXPECT_FALSE(editor::modify_variable(v.lab, row, "zz", "1", "")) << row;
  }
  EXPECT_EQ(v.lab.allbl.count, 5);
  EXPECT_EQ(v.name(0), "t");
  // Deleting index 2 (row 3) moves c and d up to 2 and 3.
  EXPECT_TRUE(editor::delete_variable(v.lab, 3));
  const auto grid = editor::variable_grid(v.lab);
  ASSERT_EQ(grid.size(), 5u);
  EXPECT_EQ(grid[0][0], "编号");
  EXPECT_EQ(grid[3][0] + grid[3][1], "2c");
  EXPECT_EQ(grid[4][0] + grid[4][1], "3d");

  while (v.lab.allbl.count < lab::kMaxVariables)
    ASSERT_FALSE(editor::add_variable(v.lab, "v" + std::to_string(v.lab.allbl.count), "0", ""));
  const auto refused = editor::add_variable(v.lab, "one_more", "0", "");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, editor::kVariablesFull);
  EXPECT_EQ(v.lab.allbl.count, lab::kMaxVariables);
}

TEST(VariableEditor, RenameReachesProgramsBindingsCurvesAndAnnotations) {
  Variables v;
  lab::Lab& lab = v.lab;
  const int g = lab.add_fun_graph();
  lab.allgraph[g].x_bl[0] = "t";
  lab.allgraph[g].y_bl[0] = "a";
  lab.allgraph[g].y_bl[1] = "b";
  const int beaker = lab.create_rq(lab::kBeaker, 0, 100, 100);
  lab.allrq[beaker].yp_count = 1;
  lab.allrq[beaker].mass_bl[0] = "a";
  ASSERT_FALSE(editor::store_program(lab, 0, {"a=a+1", "ab=a*2", "判断1:如果(a>3)则执行", "温度a=1", "结束判断1"}));
  const int note = lab.add_zhu_shi_s();
  lab.allzhushi[note].lines = {"a={a} {ab}"};

  ASSERT_FALSE(editor::modify_variable(lab, 2, "speed", "1", ""));
  EXPECT_EQ(lab.allgraph[g].y_bl[0], "speed");
  EXPECT_EQ(lab.allrq[beaker].mass_bl[0], "speed");
  EXPECT_EQ(editor::program_lines(lab, 0),
            (std::vector<std::string>{"speed=speed+1", "ab=speed*2", "判断1:如果(speed>3)则执行", "温度a=1", "结束判断1"}));
  EXPECT_EQ(lab.allzhushi[note].lines[0], "a={speed} {ab}");

  // Deleting a variable a curve plots turns that binding off; the vessel's
  // binding is emptied.
  ASSERT_TRUE(editor::delete_variable(lab, 2));
  EXPECT_EQ(lab.allgraph[g].y_bl[0], "数值0");
  EXPECT_EQ(lab.allgraph[g].y_bl[1], "b");
  EXPECT_EQ(lab.allrq[beaker].mass_bl[0], "");
}

// The grids show what the lab computed (the time, bound amounts, a value a
// program changed) to the vessel dialog's digits, and a typed value as it
// was typed.
TEST(VariableGrids, ComputedValuesShowToTheDialogsDigitsAndTypedOnesAsTyped) {
  lab::Lab lab;
  const int beaker = lab.create_rq(lab::kBeaker, 100, 100, 100);
  lab.allrq[beaker].yp_count = 2;
  lab.allrq[beaker].mass_bl[0] = "water_g";
  lab.allrq[beaker].mol_bl[1] = "acid_mol";
  struct Case {
    const char* name;
    const char* init_value;
    const char* value;
    const char* shown;  // in both grids
  } cases[] = {
      {"water_g", "99.9999999999999", "99.9999999999999", "100"},  // 100 ml of water, mass from a rounded amount
      {"acid_mol", "0.00123456789012345", "0.00123456789012345", "0.001235"},
      {"typed", "0.123456789", "0.123456789", "0.123456789"},
      {"typed_big", "123456789", "123456789", "123456789"},
      {"not_a_number", "abc", "abc", "abc"},
  };
  for (const Case& c : cases) ASSERT_FALSE(editor::add_variable(lab, c.name, "0", "")) << c.name;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    lab.allbl.bl[k + 1].value = cases[k].value;
    lab.allbl.bl[k + 1].init_value = cases[k].init_value;
  }
  lab.allbl.bl[0].value = lab.allbl.bl[0].init_value = "3.14159265358979";  // the time
  // A value a program changed during the run shows as computed.
  ASSERT_FALSE(editor::add_variable(lab, "ratio", "1", ""));
  lab.allbl.bl[std::size(cases) + 1].value = "0.333333333333333";

  const auto variables = editor::variable_grid(lab);        // initial values
  const auto program = editor::program_variable_grid(lab);  // current values
  ASSERT_EQ(program.size(), std::size(cases) + 3);
  EXPECT_EQ(program[1][3], "3.142");
  EXPECT_EQ(variables[1][2], "3.142");
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(program[k + 2][3], cases[k].shown) << cases[k].name;
    EXPECT_EQ(variables[k + 2][2], cases[k].shown) << cases[k].name;
  }
  EXPECT_EQ(program.back()[3], "0.3333");
  EXPECT_EQ(variables.back()[2], "1");
  // What is stored keeps every digit.
  EXPECT_EQ(lab.allbl.bl[1].value, "99.9999999999999");
}

TEST(ProgramEditor, CaptionsLinesAndTheLineLimit) {
  lab::Lab lab;
  EXPECT_EQ(editor::program_editor_caption(0, ""), "程序编辑器-系统时钟事件");
  EXPECT_EQ(editor::program_editor_caption(2, "(程序中第3行有误)"), "程序编辑器-动态标签点击事件(程序中第3行有误)");

  std::vector<std::string> lines(lab::kMaxProgramLines, "a=1");
  EXPECT_FALSE(editor::store_program(lab, 0, lines));
  EXPECT_EQ(lab.allcx.cx[0].line_count, 500);
  lines.push_back("a=2");
  const auto refused = editor::store_program(lab, 0, lines);
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, editor::kProgramTooLong);
  EXPECT_EQ(lab.allcx.cx[0].line_count, 500);
  EXPECT_EQ(lab.allcx.count, 1);  // storing never changes the count
  EXPECT_EQ(std::string(editor::kConditionTemplate[1]), std::string(22, ' '));
  EXPECT_EQ(std::string(editor::kLoopTemplate[1]), std::string(19, ' '));
}

}  // namespace
}  // namespace dialogs_test
