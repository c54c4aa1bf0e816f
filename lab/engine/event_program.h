#pragma once
// The event-program interpreter.
//
// An experiment's programs are lists of lines in a small language with
// Chinese keywords: "判断" blocks branch, "循环" blocks repeat, "简单发声"
// beeps, "//" and "注释" start comments, and any other line assigns an
// expression to one of the experiment's variables ("a=2*sin(t)+b").
// Program 0 runs at every simulation step, program k+1 when the button in
// slot k is clicked. A failing line stops the program and leaves an error
// code with the program and line for the caller.

#include <cstdint>
#include <string>
#include <string_view>

#include "lab/engine/expression.h"
#include "lab/model/variables.h"
#include "platform/services.h"

namespace lab {

// Why a program stopped.
enum ProgramErrorCode : int {
  kProgramFault = 1,            // a fault while handling a line, or too many lines executed
  kAssignmentFailed = 5,        // no such variable, the expression failed, or the line is too long
  kIfConditionFailed = 30,      // the condition of a "判断" header did not evaluate
  kIfEndMissing = 31,           // a false "判断" without its end line
  kLoopConditionFailed = 40,    // the condition of a "循环" header did not evaluate
  kLoopEndMissing = 41,         // a false "循环" without its end line
};

// The error report of the last failing run; a successful run leaves it.
struct ProgramError {
  int cx_error_code = 0;
  int cx_error_program = 0;  // index of the program
  int cx_error_line = 0;     // 0-based line index; line_count when an end line is missing
};

// The caption suffix that names the failing line, counted from 1:
// "(程序中第3行有误)".
std::string program_error_caption(const ProgramError& error);

// What a program works on: the lab's tables and the seams for the beep and
// the evaluator's message box (null seams stay silent).
struct ProgramContext {
  VariableTable& allbl;
  const ProgramTable& allcx;
  AssignmentLine& zx;
  ProgramError& error;
  platform::Services services;
};

class EventProgramInterpreter {
 public:
  // A program that runs longer than this many lines, or longer than this
  // many milliseconds by the clock seam, fails with code 1: an endless
  // loop ends with the program editor's message instead of holding the
  // window.
  static constexpr std::int64_t kDefaultLineCap = 1'000'000;
  static constexpr std::int64_t kTimeLimitMs = 200;

  explicit EventProgramInterpreter(ProgramContext context);

  // Runs program n once from its first line: 1 when it ran to the end, 0
  // when a line failed (see the error report). A call made while a program
  // is running (from inside its message box) does nothing and answers 1.
  int run_cx(int n);

  // True while run_cx is executing; the run loop skips its steps meanwhile.
  bool running() const { return running_; }

  // "和" / "或" conditions: 1 true, 0 false, -1 error.
  int eval_condition(std::string_view text);
  // One comparison of two expressions (">", "<", "=", ">=", "<=", "!="):
  // 1, 0 or -1.
  int eval_comparison(std::string_view text);
  // Substitutes the variables, then evaluates: 1 with the value, 0 failure.
  int eval_expression(std::string_view text, double& out);
  // "name=expression": stores the value in the variable; false on failure.
  bool assign_bl(std::string_view statement);
  // Fills zx.left, zx.right and zx.target from zx.line; false when the line
  // has no "=" or the name is no variable.
  bool split_assignment();

  void set_line_cap(std::int64_t cap) { line_cap_ = cap; }
  const ExpressionTree& expression_tree() const { return tree_; }

 private:
  struct LineResult {
    int next = 0;  // the line to go on with
    int code = 0;  // 0 to go on, else the error code
    int line = 0;  // the line to report
  };

  LineResult run_line(const Program& program, int line_count, int i);
  LineResult run_header(const Program& program, int line_count, int i, const std::string& line, bool loop);
  static int loop_start(const Program& program, int i, const std::string& line);
  int fail(int code, int program, int line);

  ProgramContext ctx_;
  ExpressionTree tree_;
  std::int64_t line_cap_ = kDefaultLineCap;
  bool running_ = false;
};

}  // namespace lab
