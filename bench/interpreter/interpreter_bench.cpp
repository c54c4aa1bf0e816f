// One run of a 100-line clock-event program: assignments with functions,
// "判断" blocks, a short "循环" and comments, over a table of 40 variables.

#include <benchmark/benchmark.h>

#include <string>

#include "lab/engine/event_program.h"

namespace {

struct BenchLab {
  // Variables v0…v39 get the values (k % 7 − 3) followed by ".25", so v0 is "-3.25" and v10 is
  // "0.25"; i, x, y and 质量 keep their default values.
  BenchLab() {
    for (int k = 0; k < 40; ++k) {
      lab::Variable v;
      v.name = "v" + std::to_string(k);
      v.value = std::to_string(k % 7 - 3) + ".25";
      allbl.add_bl(v);
    }
    for (const char* name : {"i", "x", "y", "质量"}) {
      lab::Variable v;
      v.name = name;
      allbl.add_bl(v);
    }
    allbl.bl[0].value = "12.5";  // t
    lab::Program& p = allcx.cx[0];
    int n = 0;
    // Writes the text to the next free program line and advances n, which ends as the line count.
    auto line = [&](std::string text) { p.lines[static_cast<std::size_t>(n++)] = std::move(text); };
    line("// clock event");
    line("i=0");
    line("循环1:当(i<3)成立");
    line("i=i+1");
    line("结束循环1");
    while (n < 96) {
      const std::string a = "v" + std::to_string(n % 40);
      const std::string b = "v" + std::to_string((n * 7 + 3) % 40);
      switch (n % 6) {
        case 0: line("x=" + a + "*2+sin(t)*" + b + "-pow(" + a + ",2)/10"); break;
        case 1: line("y = ( " + a + " + " + b + " ) * cos(t/10) + sqrt(abs(" + b + ")+1)"); break;
        case 2: line("判断" + std::to_string(n) + ":如果(x>" + a + "和y<100或" + b + "=0)则执行"); break;
        case 3: line(a + "=" + a + "+0.001*exp(0-t/100)"); break;
        case 4: line("结束判断" + std::to_string(n - 2)); break;
        default: line("质量=质量+log10(t+1)-arctan(x)"); break;
      }
    }
    line("注释 the end");
    line("x=x/2");
    line("y=signum(y)");
    line("");
    p.line_count = n;
  }

  lab::VariableTable allbl;
  lab::ProgramTable allcx;
  lab::AssignmentLine zx;
  lab::ProgramError error;
  platform::TestServices seams;
  // Members are built in declaration order, so the tables the context names already exist here;
  // the interpreter has to stay declared after them.
  lab::EventProgramInterpreter interpreter{lab::ProgramContext{allbl, allcx, zx, error, seams.services()}};
};

void BM_RunHundredLineProgram(benchmark::State& state) {
  BenchLab lab;
  for (auto _ : state) {
    // Any result other than 1 is treated as a failed run.
    if (lab.interpreter.run_cx(0) != 1) state.SkipWithError("the program failed");
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RunHundredLineProgram);

}  // namespace
