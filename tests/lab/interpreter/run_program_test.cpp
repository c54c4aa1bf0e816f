// Whole programs: statements, "判断" and "循环" blocks, error codes with the
// failing line, the beep, the line cap and the re-entrancy guard.

#include <chrono>
#include <string>
#include <vector>

#include "interpreter_fixture.h"

namespace lab::test {
namespace {

using RunProgram = InterpreterFixture;

using Values = std::vector<std::pair<const char*, const char*>>;

// One run of program 0: `before` is set on top of the defaults, `result` is what run() returns (1
// success, 0 failure) and `after` lists the values checked afterwards.
struct Case {
  const char* name;
  std::vector<std::string> lines;
  Values before;
  int result;
  int code;  // and line, when the program fails
  // Zero-based index of the failing line; a missing end line is reported at the line count, one
  // past the last line, as the three-line case expecting 3 shows.
  int line;
  Values after;
};

TEST_F(RunProgram, Table) {
  const std::vector<Case> cases = {
      {"true 判断 enters its block",
       {"判断1:如果(a=0.005)则执行", "x=1", "结束判断1", "y=2"}, {{"a", "0"}}, 1, 0, 0, {{"x", "1"}, {"y", "2"}}},
      {"false 判断 goes on after its end line",
       {"判断1:如果(a>5)则执行", "x=1", "结束判断1", "y=2"}, {{"a", "0"}}, 1, 0, 0, {{"x", "0"}, {"y", "2"}}},
      {"false 判断 with its end on the last line succeeds",
       {"判断1:如果(a>5)则执行", "x=1", "  结束判断1  "}, {{"a", "0"}}, 1, 0, 0, {{"x", "0"}}},
      {"false 判断 without an end line",
       {"x=1", "判断1:如果(a>5)则执行", "x=2"}, {{"a", "0"}}, 0, kIfEndMissing, 3, {{"x", "1"}}},
      {"an end line with inner spaces is no end line",
       {"判断1:如果(a>5)则执行", "结束 判断1", "x=1"}, {{"a", "0"}}, 0, kIfEndMissing, 3, {{"x", "0"}}},
      {"判断 condition that does not evaluate",
       {"x=1", "判断1:如果(zz>1)则执行", "结束判断1"}, {}, 0, kIfConditionFailed, 1, {{"x", "1"}}},
      {"判断 header without a colon", {"判断1如果(a>1)则执行", "结束判断1"}, {}, 0, kIfConditionFailed, 0, {}},
      {"循环 header without parentheses", {"循环1:当a>1成立", "结束循环1"}, {}, 0, kLoopConditionFailed, 0, {}},
      {"循环 repeats until its condition is false",
       {"i=0", "循环1:当(i<5)成立", "i=i+1", "结束循环1", "y=i"}, {}, 1, 0, 0, {{"i", "5"}, {"y", "5"}}},
      {"a 循环 header with leading spaces is not found: restart at line 0",
       {"n=n+1", "  循环1:当(i<3)成立", "i=i+1", "结束循环1"}, {}, 1, 0, 0, {{"n", "4"}, {"i", "3"}}},
      {"false 循环 without an end line", {"循环1:当(i>0)成立", "i=i+1"}, {}, 0, kLoopEndMissing, 2, {{"i", "0"}}},
      {"循环 condition that does not evaluate", {"循环1:当(i>)成立", "结束循环1"}, {}, 0, kLoopConditionFailed, 0, {}},
      {"blocks with different labels nest",
       {"i=0", "循环1:当(i<3)成立", "i=i+1", "判断2:如果(i=2)则执行", "x=x+10", "结束判断2", "结束循环1"},
       {}, 1, 0, 0, {{"i", "3"}, {"x", "10"}}},
      {"blocks with the same label do not nest",
       {"判断1:如果(a>5)则执行", "判断1:如果(a>6)则执行", "x=1", "结束判断1", "y=1", "结束判断1"},
       {{"a", "0"}}, 1, 0, 0, {{"x", "0"}, {"y", "1"}}},
      {"comments, reserved words and blank lines do nothing",
       {"//x=1", "注释 x=2", "", "   ", "暂停", "停止", "重新运行", "退出", "结束判断9", "x=3"}, {}, 1, 0, 0, {{"x", "3"}}},
      {"播放声音 is no keyword", {"播放声音(a.wav)"}, {}, 0, kAssignmentFailed, 0, {}},
      {"打开 is no keyword", {"x=1", "打开(1.htm)"}, {}, 0, kAssignmentFailed, 1, {{"x", "1"}}},
      {"a failing assignment reports its line", {"x=1", "y=2", "z=nosuch"}, {}, 0, kAssignmentFailed, 2, {{"y", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty table with x, y, z, i and n at "0", so programs such as
    // "x=x+10" read defined values whatever the previous case left.
    allbl.clear_bl();
    set_all({{"x", "0"}, {"y", "0"}, {"z", "0"}, {"i", "0"}, {"n", "0"}});
    set_all(c.before);
    // A successful run keeps the previous report, so without this reset a case could see the error
    // of the one before.
    error = {};
    EXPECT_EQ(run(c.lines), c.result);
    // Code and line mean something only after a failure; the program is 0 because run() puts the
    // lines there by default.
    if (c.result == 0) {
      EXPECT_EQ(error.cx_error_code, c.code);
      EXPECT_EQ(error.cx_error_line, c.line);
      EXPECT_EQ(error.cx_error_program, 0);
    }
    for (const auto& [name, v] : c.after) EXPECT_EQ(value(name), v) << name;
  }
}

TEST_F(RunProgram, FailingLineCaption) {
  set("x", "0");
  ASSERT_EQ(run({"x=1", "x=2", "x=1/0"}), 0);
  EXPECT_EQ(program_error_caption(error), "(程序中第3行有误)");
  // A missing end line is reported one past the last line.
  ASSERT_EQ(run({"判断1:如果(x>5)则执行", "x=1"}), 0);
  // The two-line program's missing end is reported at index 2, which the caption also shows as
  // 第3行.
  EXPECT_EQ(program_error_caption(error), "(程序中第3行有误)");
}

TEST_F(RunProgram, ReportsTheProgramAndKeepsTheReportOnSuccess) {
  set("x", "0");
  ASSERT_EQ(run({"x=nosuch"}, 3), 0);
  EXPECT_EQ(error.cx_error_program, 3);
  // Success leaves cx_error_code and cx_error_program as the failed run of program 3 set them.
  EXPECT_EQ(run({"x=1"}, 0), 1);
  EXPECT_EQ(error.cx_error_code, kAssignmentFailed);
  EXPECT_EQ(error.cx_error_program, 3);
  EXPECT_EQ(run({}, 1), 1) << "an empty program succeeds at once";
}

TEST_F(RunProgram, ProgramIndexAndLineCountOutOfRange) {
  EXPECT_EQ(interpreter.run_cx(-1), 0);
  EXPECT_EQ(error.cx_error_code, kProgramFault);
  EXPECT_EQ(interpreter.run_cx(kMaxPrograms), 0);
  EXPECT_EQ(error.cx_error_code, kProgramFault);

  set("x", "0");
  allcx.cx[0].lines.assign(kMaxProgramLines, "x=x+1");
  allcx.cx[0].line_count = 100000;  // as a damaged document could hold
  // A line count above kMaxProgramLines runs just the stored lines: x goes from 0 to 500, one per
  // line.
  EXPECT_EQ(interpreter.run_cx(0), 1);
  EXPECT_EQ(value("x"), "500");
  allcx.cx[0].line_count = -4;
  // A negative line count runs nothing yet still succeeds, so x stays at 500.
  EXPECT_EQ(interpreter.run_cx(0), 1);
  EXPECT_EQ(value("x"), "500");
}

TEST_F(RunProgram, Beep) {
  // The first two lines beep despite leading and inner spaces; the third is a comment. The sound
  // seam records each call.
  ASSERT_EQ(run({"简单发声", "  简单 发声", "//简单发声"}), 1);
  EXPECT_EQ(seams.sound.calls, (std::vector<std::string>{"beep", "beep"}));
}

// Lines are limited to 99 bytes as the programs are stored (two bytes per
// Chinese character), whatever the line does.
TEST_F(RunProgram, LineLengthIsCountedInStoredBytes) {
  set("x", "0");
  // "x=1" is 3 bytes and each "+1" adds 2, so 48 of them reach 99 bytes and x becomes 1 + 48 = 49.
  std::string sum = "x=1";
  while (sum.size() < 99) sum += "+1";
  ASSERT_EQ(sum.size(), 99u);
  std::string comment = "//";
  for (int i = 0; i < 48; ++i) comment += "注";  // 98 stored bytes, 146 in UTF-8
  EXPECT_EQ(run({sum, comment}), 1);
  EXPECT_EQ(value("x"), "49");
  EXPECT_EQ(run({"x=0", sum + "1"}), 0);
  EXPECT_EQ(error.cx_error_code, kAssignmentFailed);
  EXPECT_EQ(error.cx_error_line, 1);
  // A 100-byte line fails even as a comment, with the same code.
  EXPECT_EQ(run({comment + "注"}), 0);
  EXPECT_EQ(error.cx_error_code, kAssignmentFailed);
}

TEST_F(RunProgram, EndlessLoopStopsAtTheLineCap) {
  interpreter.set_line_cap(1000);
  set("x", "0");
  // x=x+1 runs once before the header; the end line jumps back to the header each time, so x is
  // still 1 when the cap ends the run.
  EXPECT_EQ(run({"x=x+1", "循环1:当(1>0)成立", "结束循环1"}), 0);
  EXPECT_EQ(error.cx_error_code, kProgramFault);
  EXPECT_EQ(value("x"), "1");
  // The jump back to line 0 when no header is found loops as well.
  EXPECT_EQ(run({"x=x+1", "结束循环1"}), 0);
  EXPECT_EQ(error.cx_error_code, kProgramFault);
  // Each pass is two lines, so the cap of 1000 allows 500 passes and x goes from 1 to 501.
  EXPECT_EQ(value("x"), "501");
  // After the fault the interpreter no longer counts as running, so a later run is not turned
  // away.
  EXPECT_FALSE(interpreter.running());
}

TEST_F(RunProgram, DefaultLineCapEndsAnEndlessLoop) {
  set("x", "0");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(run({"循环1:当(1>0)成立", "x=x+1", "结束循环1"}), 0);
  EXPECT_EQ(error.cx_error_code, kProgramFault);
  // Each pass runs the header, x=x+1 and the end line, so x ends near a third of the cap.
  EXPECT_NEAR(number("x"), EventProgramInterpreter::kDefaultLineCap / 3.0, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

// A clock that moves on a millisecond each time it is read.
class MovingClock final : public platform::Clock {
 public:
  // Each read returns one more than the last, starting at 1001, so elapsed time grows with the
  // number of reads, not with real time.
  std::int64_t now_ms() override { return ++now_; }

 private:
  std::int64_t now_ = 1000;
};

// An endless loop ends once it has run longer than the time limit, long
// before the line cap, with the same fault the program editor shows.
TEST_F(RunProgram, AnEndlessLoopEndsAtTheTimeLimit) {
  // A separate interpreter takes the moving clock while the fixture's keeps the seams clock, which
  // is why the program is stored by hand instead of through run().
  MovingClock clock;
  platform::Services services = seams.services();
  services.clock = &clock;
  EventProgramInterpreter timed_interpreter{ProgramContext{allbl, allcx, zx, error, services}};
  set("x", "0");
  Program& endless = allcx.cx[0];
  endless.lines[0] = "循环1:当(1>0)成立";
  endless.lines[1] = "x=x+1";
  endless.lines[2] = "结束循环1";
  endless.line_count = 3;
  allcx.count = 1;
  EXPECT_EQ(timed_interpreter.run_cx(0), 0);
  EXPECT_EQ(error.cx_error_code, kProgramFault);
  // Fewer than a tenth of the cap's passes shows the time limit, not the cap, ended the loop; more
  // than zero shows the body ran.
  EXPECT_LT(number("x"), EventProgramInterpreter::kDefaultLineCap / 10.0);
  EXPECT_GT(number("x"), 0);
}

// The message box of a bad operand lets timer ticks through; a program run
// started from there must not disturb the one that shows the box.
class ReenteringMessageBoxes final : public platform::MessageBoxes {
 public:
  // Records the text, whether the interpreter counts as running while the box is up, and the
  // result of starting program 1 from inside it.
  platform::Answer show(const std::string& text, const std::string&, platform::Buttons) override {
    texts.push_back(text);
    running_inside.push_back(interpreter->running());
    nested_results.push_back(interpreter->run_cx(1));
    return platform::Answer::Ok;
  }
  EventProgramInterpreter* interpreter = nullptr;
  std::vector<std::string> texts;
  std::vector<bool> running_inside;
  std::vector<int> nested_results;
};

TEST_F(RunProgram, NotReenteredFromItsMessageBox) {
  ReenteringMessageBoxes boxes;
  platform::Services services = seams.services();
  services.messages = &boxes;
  EventProgramInterpreter guarded{ProgramContext{allbl, allcx, zx, error, services}};
  boxes.interpreter = &guarded;
  set_all({{"x", "0"}, {"y", "0"}});
  allcx.count = 2;
  allcx.cx[0].lines[0] = "x=2*pd(1)";
  allcx.cx[0].lines[1] = "y=y+1";
  allcx.cx[0].line_count = 2;
  allcx.cx[1].lines[0] = "y=100";
  allcx.cx[1].line_count = 1;

  EXPECT_FALSE(guarded.running());
  EXPECT_EQ(guarded.run_cx(0), 0);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"pd(1)"});
  EXPECT_EQ(boxes.running_inside, std::vector<bool>{true});
  // The nested run returns 1 although it runs nothing, as y staying "0" shows.
  EXPECT_EQ(boxes.nested_results, std::vector<int>{1});
  EXPECT_EQ(value("y"), "0") << "the nested run did nothing";
  EXPECT_EQ(error.cx_error_code, kAssignmentFailed);
  EXPECT_EQ(error.cx_error_line, 0);
  EXPECT_FALSE(guarded.running());
  EXPECT_EQ(guarded.run_cx(1), 1);
  EXPECT_EQ(value("y"), "100");
}

}  // namespace
}  // namespace lab::test
