// Feeds random event programs to the interpreter: the first line gives the
// values of a, b and c (separated by ";"), the rest are the programs, one
// after the other, parted by lines of "==" (at most 110 programs of 500
// lines, as a document holds). Each program runs once under the program's
// own line cap; the runs must end, never touch memory they do not own, and
// never leave a value that is not a finite number in a variable they set.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lab/engine/event_program.h"

namespace {

struct Lab {
  Lab() = default;

  void reset_variables(std::string_view values) {
    allbl.clear_bl();
    const char* names[] = {"a", "b", "c", "x", "i", "cost", "E5", "质量"};
    const char* defaults[] = {"1.5", "-2", "0", "0", "0", "3", "5E5", "1E20"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
      lab::Variable v;
      v.name = names[i];
      v.value = defaults[i];
      if (i < 3) {
        std::size_t end = values.find(';');
        v.value = std::string(values.substr(0, end));
        values = end == std::string_view::npos ? std::string_view() : values.substr(end + 1);
      }
      allbl.add_bl(v);
    }
  }

  lab::VariableTable allbl;
  lab::ProgramTable allcx;
  lab::AssignmentLine zx;
  lab::ProgramError error;
  platform::TestServices seams;
  lab::EventProgramInterpreter interpreter{lab::ProgramContext{allbl, allcx, zx, error, seams.services()}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Lab lab;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t first_end = input.find('\n');
  std::string_view first = input.substr(0, first_end);
  lab.reset_variables(first);
  lab.seams.messages.shown.clear();
  lab.seams.sound.calls.clear();

  for (lab::Program& p : lab.allcx.cx) p.line_count = 0;
  std::string_view rest = first_end == std::string_view::npos ? std::string_view() : input.substr(first_end + 1);
  int programs = rest.empty() ? 0 : 1;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line == "==") {
      if (programs == lab::kMaxPrograms) break;
      ++programs;
      continue;
    }
    lab::Program& program = lab.allcx.cx[static_cast<std::size_t>(programs - 1)];
    if (program.line_count < lab::kMaxProgramLines)
      program.lines[static_cast<std::size_t>(program.line_count++)] = std::string(line);
  }
  lab.allcx.count = programs;

  std::vector<std::string> before;
  for (int v = 0; v < lab.allbl.count; ++v) before.push_back(lab.allbl.bl[static_cast<std::size_t>(v)].value);
  for (int n = 0; n < programs; ++n) lab.interpreter.run_cx(n);
  // Whatever a program computed, what it stored is a finite number.
  for (int v = 0; v < lab.allbl.count; ++v) {
    const std::string& value = lab.allbl.bl[static_cast<std::size_t>(v)].value;
    if (value == before[static_cast<std::size_t>(v)]) continue;
    char* end = nullptr;
    const double d = std::strtod(value.c_str(), &end);
    if (end != value.c_str() && !std::isfinite(d)) std::abort();
  }

  // The first line straight into the evaluators as well.
  double out = 0;
  lab.interpreter.eval_condition(first);
  lab.interpreter.eval_expression(first, out);
  return 0;
}
