#pragma once
// A small lab for the interpreter tests: variables, programs and recording
// seams.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lab/engine/event_program.h"
#include "platform/number_text.h"

namespace lab::test {

class InterpreterFixture : public ::testing::Test {
 protected:
  // Sets variable `name` to `value`, creating it when needed.
  void set(const std::string& name, const std::string& value) {
    int k = allbl.find_bl(name);
    if (k < 0) {
      Variable v;
      v.name = name;
      ASSERT_TRUE(allbl.add_bl(v));
      k = allbl.count - 1;
    }
    allbl.bl[static_cast<std::size_t>(k)].value = value;
  }

  void set_all(const std::vector<std::pair<const char*, const char*>>& values) {
    for (const auto& [name, value] : values) set(name, value);
  }

  std::string value(const std::string& name) const {
    int k = allbl.find_bl(name);
    return k < 0 ? "<none>" : allbl.bl[static_cast<std::size_t>(k)].value;
  }

  double number(const std::string& name) const {
    return platform::parse_real(value(name)).value_or(-12345.678);
  }

  // Puts the lines into program n (and counts it) and runs it.
  int run(const std::vector<std::string>& lines, int n = 0) {
    Program& p = allcx.cx[static_cast<std::size_t>(n)];
    for (std::size_t i = 0; i < lines.size(); ++i) p.lines[i] = lines[i];
    p.line_count = static_cast<int>(lines.size());
    if (allcx.count <= n) allcx.count = n + 1;
    return interpreter.run_cx(n);
  }

  VariableTable allbl;
  ProgramTable allcx;
  AssignmentLine zx;
  ProgramError error;
  platform::TestServices seams;
  EventProgramInterpreter interpreter{ProgramContext{allbl, allcx, zx, error, seams.services()}};
};

}  // namespace lab::test
