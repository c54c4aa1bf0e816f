/*
 * Runs an event program line by line over the shared variable table. run_cx walks the stored
 * lines, refuses re-entry, and caps both the lines executed and the time elapsed. run_line
 * classifies each space-free line and then jumps (condition and loop headers, loop ends), beeps or
 * assigns. Conditions pass from eval_condition to eval_comparison to eval_expression, which
 * substitutes variables before the expression tree computes a value. Each failure is recorded
 * through fail into ctx_.error as code, program and line, and run_cx then returns 0.
 */
#include "lab/engine/event_program.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <vector>

#include "lab/engine/program_text.h"
#include "lab/engine/variable_substitution.h"
#include "platform/number_text.h"

namespace lab {
namespace {

enum class LineKind { If, Loop, EndIf, EndLoop, Beep, Nothing, Assignment };

struct LineKeyword {
  std::string_view prefix;
  LineKind kind;
};

// Tried in this order on the space-free line. The reserved words "暂停",
// "停止", "重新运行" and "退出" do nothing.
constexpr std::array<LineKeyword, 11> kLineKeywords{{
    {"判断", LineKind::If},
    {"循环", LineKind::Loop},
    {"结束判断", LineKind::EndIf},
    {"结束循环", LineKind::EndLoop},
    {"//", LineKind::Nothing},
    {"注释", LineKind::Nothing},
    {"简单发声", LineKind::Beep},
    {"暂停", LineKind::Nothing},
    {"停止", LineKind::Nothing},
    {"重新运行", LineKind::Nothing},
    {"退出", LineKind::Nothing},
}};

// A non-empty line that matches no keyword is treated as an assignment, so a misspelt keyword
// fails later as an assignment error.
LineKind classify(std::string_view line) {
  for (const LineKeyword& k : kLineKeywords)
    if (begins_with(line, k.prefix)) return k.kind;
  return line.empty() ? LineKind::Nothing : LineKind::Assignment;
}

constexpr std::string_view kAnd = "和";
constexpr std::string_view kOr = "或";

struct ConditionTerm {
  bool after_or = false;
  std::string_view text;
};

// Steps over whole characters with next_char and also looks inside parentheses, so it can report
// connectives that split_terms will not cut at.
bool has_connective(std::string_view text) {
  for (std::size_t p = 0; p < text.size(); p = next_char(text, p))
    if (begins_with(text.substr(p), kAnd) || begins_with(text.substr(p), kOr)) return true;
  return false;
}

// Cuts the condition at every "和" or "或" outside parentheses.
std::vector<ConditionTerm> split_terms(std::string_view text) {
  std::vector<ConditionTerm> terms;
  int depth = 0;
  std::size_t start = 0;
  bool after_or = false;
  // after_or records the connective before each term: "a>1和b<2或c=3" gives (false,"a>1"),
  // (false,"b<2"), (true,"c=3").
  for (std::size_t p = 0; p < text.size(); p = next_char(text, p)) {
    if (text[p] == '(') ++depth;
    if (text[p] == ')') --depth;
    if (depth != 0) continue;
    std::string_view rest = text.substr(p);
    bool is_and = begins_with(rest, kAnd);
    if (!is_and && !begins_with(rest, kOr)) continue;
    terms.push_back({after_or, text.substr(start, p - start)});
    after_or = !is_and;
    start = p + (is_and ? kAnd.size() : kOr.size());
  }
  terms.push_back({after_or, text.substr(start)});
  return terms;
}

struct Comparison {
  std::size_t at = std::string_view::npos;
  std::string_view op;
};

// The first ">=", "<=", "!=", ">", "<" or "=" from the left.
Comparison find_comparison(std::string_view text) {
  for (std::size_t p = 0; p < text.size(); ++p) {
    char c = text[p];
    bool two = (c == '>' || c == '<' || c == '!') && p + 1 < text.size() && text[p + 1] == '=';
    if (two) return {p, text.substr(p, 2)};
    if (c == '>' || c == '<' || c == '=') return {p, text.substr(p, 1)};
  }
  return {};
}

// "=" accepts a difference under 0.01 while "!=" compares exactly, so for 2.005 and 2 both hold.
bool compare(std::string_view op, double left, double right) {
  if (op == ">") return left > right;
  if (op == "<") return left < right;
  if (op == "=") return std::fabs(left - right) < 0.01;
  if (op == ">=") return left >= right;
  if (op == "<=") return left <= right;
  return left != right;  // "!="
}

// Holds the flag set for its whole lifetime, so every return path of run_cx, including those
// through fail, clears running_ again.
class RunningFlag {
 public:
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunningFlag() { flag_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace

std::string program_error_caption(const ProgramError& error) {
  // cx_error_line counts from 0; the caption shows it counting from 1.
  return "(程序中第" + platform::format_int(static_cast<std::int64_t>(error.cx_error_line) + 1) + "行有误)";
}

EventProgramInterpreter::EventProgramInterpreter(ProgramContext context)
    : ctx_(context), tree_(context.services.messages) {}

// Returns 0 so that callers can return its result directly as the failed outcome.
int EventProgramInterpreter::fail(int code, int program, int line) {
  ctx_.error.cx_error_code = code;
  ctx_.error.cx_error_program = program;
  ctx_.error.cx_error_line = line;
  return 0;
}

namespace {
constexpr std::int64_t kLinesPerClockCheck = 1024;
}  // namespace

int EventProgramInterpreter::run_cx(int n) {
  // A call made while a run is in progress returns 1 at once and runs nothing.
  if (running_) return 1;
  RunningFlag flag(running_);
  if (n < 0 || n >= kMaxPrograms) return fail(kProgramFault, n, 0);
  const Program& program = ctx_.allcx.cx[static_cast<std::size_t>(n)];
  const int stored = static_cast<int>(std::min<std::size_t>(program.lines.size(), kMaxProgramLines));
  // No more lines run than are stored: line_count 50 with 30 stored lines runs 30.
  const int line_count = std::clamp(program.line_count, 0, stored);
  std::int64_t executed = 0;
  platform::Clock* clock = ctx_.services.clock;
  const std::int64_t started = clock ? clock->now_ms() : 0;
  int i = 0;
  while (i < line_count) {
    // Loop repetitions count too, so an endless loop ends here with kProgramFault at the line it
    // has reached.
    if (++executed > line_cap_) return fail(kProgramFault, n, i);
    // The clock is asked now and then: it costs more than a line.
    if (clock && executed % kLinesPerClockCheck == 0 && clock->now_ms() - started > kTimeLimitMs)
      return fail(kProgramFault, n, i);
    LineResult r;
    try {
      r = run_line(program, line_count, i);
    } catch (const std::exception&) {
      return fail(kProgramFault, n, i);
    }
    // The reported line comes from the result, not from i: a missing block end reports line_count.
    if (r.code != 0) return fail(r.code, n, r.line);
    i = r.next;
  }
  return 1;
}

EventProgramInterpreter::LineResult EventProgramInterpreter::run_line(const Program& program, int line_count,
                                                                      int i) {
  const std::string& raw = program.lines[static_cast<std::size_t>(i)];
  // An over-long line fails as an assignment, whatever its keyword.
  if (!fits_buffer(raw, kLineBufferBytes)) return {i, kAssignmentFailed, i};
  std::string line = raw;
  // Keywords, labels and conditions are read from this space-free copy; the block-end searches
  // read the raw lines.
  remove_spaces(line);
  switch (classify(line)) {
    case LineKind::If:
      return run_header(program, line_count, i, line, false);
    case LineKind::Loop:
      return run_header(program, line_count, i, line, true);
    case LineKind::EndLoop:
      // Jumps back to the loop header, which evaluates its condition again; an end-of-if line
      // simply goes on to the next line.
      return {loop_start(program, i, line), 0, 0};
    case LineKind::Beep:
      if (ctx_.services.sound) ctx_.services.sound->beep();
      return {i + 1, 0, 0};
    case LineKind::Assignment:
      if (!assign_bl(line)) return {i, kAssignmentFailed, i};
      return {i + 1, 0, 0};
    case LineKind::EndIf:
    case LineKind::Nothing:
      break;
  }
  return {i + 1, 0, 0};
}

// "判断1:如果(a>1)则执行" / "循环1:当(a<10)成立": a true condition enters the
// block; a false one goes on after the first later line that begins with
// "结束" and the label before ":". A header without ":", "(" or ")" counts as
// a condition that did not evaluate.
EventProgramInterpreter::LineResult EventProgramInterpreter::run_header(const Program& program, int line_count,
                                                                        int i, const std::string& line,
                                                                        bool loop) {
  const int condition_failed = loop ? kLoopConditionFailed : kIfConditionFailed;
  const int end_missing = loop ? kLoopEndMissing : kIfEndMissing;
  const std::size_t colon = line.find(':');
  const std::size_t open = line.find('(');
  const std::size_t close = line.rfind(')');
  if (colon == std::string::npos || open == std::string::npos || close == std::string::npos || close < open)
    return {i, condition_failed, i};
  // The condition is everything between the first '(' and the last ')'.
  const int r = eval_condition(std::string_view(line).substr(open + 1, close - open - 1));
  if (r == -1) return {i, condition_failed, i};
  if (r == 1) return {i + 1, 0, 0};
  // The label before ':' names the end: "判断1" is closed by the first line from here on that starts
  // with "结束判断1" after trim_spaces.
  const std::string end_word = "结束" + line.substr(0, colon);
  for (int j = i; j < line_count; ++j)
    if (begins_with(trim_spaces(program.lines[static_cast<std::size_t>(j)]), end_word)) return {j + 1, 0, 0};
  return {i, end_missing, line_count};
}

// "结束循环1" goes back to the nearest line at or above it whose text, as
// written, begins with "循环1"; line 0 when there is none.
int EventProgramInterpreter::loop_start(const Program& program, int i, const std::string& line) {
  std::string_view rest = line;
  // Skips the first two characters, the word "结束", leaving for example "循环1" to search for.
  rest.remove_prefix(next_char(line, next_char(line, 0)));
  int j = i;
  while (j > 0 && !begins_with(program.lines[static_cast<std::size_t>(j)], rest)) --j;
  return j;
}

int EventProgramInterpreter::eval_condition(std::string_view text) {
  if (!fits_buffer(text, kLineBufferBytes)) return -1;
  text = strip_enclosing_parens(text);
  // Without any "和" or "或", the text is read as a single comparison.
  if (!has_connective(text)) return eval_comparison(text);
  const std::vector<ConditionTerm> terms = split_terms(text);
  // Connectives that all stand inside parentheses leave one term, which is
  // the text itself: read it as a comparison rather than recurse on it.
  if (terms.size() == 1) return eval_comparison(text);
  bool result = true;
  bool error = false;
  for (const ConditionTerm& term : terms) {
    const int r = eval_condition(term.text);
    if (r == -1) error = true;
    // Terms fold from left to right without precedence: "a或b和c" is read as (a or b) and c.
    result = term.after_or ? (result || r == 1) : (result && r == 1);
  }
  // One term that cannot be evaluated makes the whole condition -1, even when the other terms
  // already decide it.
  if (error) return -1;
  return result ? 1 : 0;
}

int EventProgramInterpreter::eval_comparison(std::string_view text) {
  text = strip_enclosing_parens(text);
  // The first operator from the left wins, and two-character operators are tried first at each
  // position, so "a>=b" reads as ">=".
  const Comparison c = find_comparison(text);
  if (c.at == std::string_view::npos) return -1;
  const std::string_view left = text.substr(0, c.at);
  const std::string_view right = text.substr(c.at + c.op.size());
  if (!fits_buffer(left, kLineBufferBytes) || !fits_buffer(right, kLineBufferBytes)) return -1;
  double l = 0;
  double r = 0;
  const bool left_ok = eval_expression(left, l) == 1;
  const bool right_ok = eval_expression(right, r) == 1;
  // Both sides must return exactly 1 from eval_expression; any other result makes the comparison
  // -1.
  if (!left_ok || !right_ok) return -1;
  return compare(c.op, l, r) ? 1 : 0;
}

int EventProgramInterpreter::eval_expression(std::string_view text, double& out) {
  std::optional<std::string> substituted = substitute_variables(text, ctx_.allbl);
  if (!substituted) return 0;
  return tree_.eval_expr_tree(*substituted, out);
}

bool EventProgramInterpreter::assign_bl(std::string_view statement) {
  // The statement and its split are kept in ctx_.zx, the shared assignment state.
  ctx_.zx.line.assign(statement);
  if (!split_assignment()) return false;
  double value = 0;
  if (eval_expression(ctx_.zx.right, value) != 1) return false;
  // target is a valid index here because split_assignment succeeds only with a find_bl result of 0
  // or above; the value is stored as text.
  ctx_.allbl.bl[static_cast<std::size_t>(ctx_.zx.target)].value = platform::format_real(value);
  return true;
}

bool EventProgramInterpreter::split_assignment() {
  AssignmentLine& zx = ctx_.zx;
  zx.target = -1;
  // Cuts at the first '=': "a=b+1" gives left "a" and right "b+1".
  const std::size_t eq = zx.line.find('=');
  if (eq == std::string::npos) {
    zx.left = zx.line;
    zx.right.clear();
    return false;
  }
  zx.left = zx.line.substr(0, eq);
  zx.right = zx.line.substr(eq + 1);
  if (!fits_buffer(zx.left, kLineBufferBytes) || !fits_buffer(zx.right, kLineBufferBytes)) return false;
  zx.target = ctx_.allbl.find_bl(zx.left);
  return zx.target >= 0;
}

}  // namespace lab
