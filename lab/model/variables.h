#pragma once
// The experiment's variables and event programs.
//
// Variables are named numbers whose values are kept as text: entry 0 is the
// experiment time "t"; the others are defined by the author or bound to a
// substance's mass or amount in a vessel. Program 0 runs at every simulation
// step; program k+1 belongs to the button in slot k.

#include <array>
#include <string>
#include <vector>

namespace lab {

constexpr int kMaxVariables = 300;
constexpr int kMaxPrograms = 110;
constexpr int kMaxProgramLines = 500;

// One variable (`bl`).
struct Variable {
  std::array<int, 3> saved_ints{};    // saved with the document; [1] is the variable type
  std::array<int, 10> spare_ints{};   // not saved
  std::string name;
  std::string note;
  std::string value = "0";       // current value, a real as text
  std::string init_value = "0";  // initial value, a real as text
};

// The variable table (`allbl`).
class VariableTable {
 public:
  VariableTable() { clear_bl(); }

  // Every entry emptied (values "0"), then entry 0 is "t" with the note
  // "时间变量"; count 1. The ints keep their values.
  void clear_bl();
  // Index of the variable named exactly `name` among 0..count-1, or -1; an
  // entry with an empty name ends the search.
  int find_bl(const std::string& name) const;
  // Removes variable k, moving the later ones down; -1 (or any index out of
  // range) does nothing.
  void delete_bl(int k);
  // Appends a variable; false when the table is full.
  bool add_bl(const Variable& v);

  int count = 1;
  std::array<Variable, kMaxVariables> bl;
};

// One event program (`cx`).
struct Program {
  int line_count = 0;
  std::array<int, 3> saved_ints{};  // saved with the program, read by nothing
  std::vector<std::string> lines = std::vector<std::string>(kMaxProgramLines);
};

// The program table (`allcx`).
class ProgramTable {
 public:
  ProgramTable() { clear_cx(); }

  // count 1, every program's line count 0, program 0's first saved int 3.
  // The lines stay in memory beyond the counts.
  void clear_cx();
  // Removes program k, moving the later ones down; an index outside
  // 0..count-1 does nothing.
  void delete_cx(int k);
  // Appends an empty program (no lines, saved ints 0); its index, or -1
  // when 110 programs exist.
  int add_cx();

  int count = 1;
  std::array<Program, kMaxPrograms> cx;
};

// The assignment line being executed by the interpreter (`zx`).
struct AssignmentLine {
  int spare = 0;
  int target = -1;  // index of the variable assigned
  std::string line;
  std::string left;
  std::string right;
};

}  // namespace lab
