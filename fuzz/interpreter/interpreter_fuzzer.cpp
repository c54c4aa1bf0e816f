// Feeds random event programs to the interpreter: the first line gives the
// values of a, b and c (separated by ";"), the rest is program 0. The run
// must end (the line cap is lowered to keep each input quick) and never
// touch memory it does not own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lab/engine/event_program.h"

namespace {

struct Lab {
  Lab() { interpreter.set_line_cap(5000); }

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

  lab::Program& program = lab.allcx.cx[0];
  program.line_count = 0;
  std::string_view rest = first_end == std::string_view::npos ? std::string_view() : input.substr(first_end + 1);
  while (!rest.empty() && program.line_count < lab::kMaxProgramLines) {
    std::size_t end = rest.find('\n');
    program.lines[static_cast<std::size_t>(program.line_count++)] = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  lab.interpreter.run_cx(0);

  // The first line straight into the evaluators as well.
  double out = 0;
  lab.interpreter.eval_condition(first);
  lab.interpreter.eval_expression(first, out);
  return 0;
}
