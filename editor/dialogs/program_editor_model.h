#pragma once
// What the event-program editor GcForm does, without widgets: which program
// it edits and its caption, the insertion texts, the variable grid, and
// storing the edited lines (at most 500, the capacity of a program).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lab {
class Lab;
}

namespace editor {

inline constexpr std::string_view kProgramEditorTitle = "程序编辑器";
inline constexpr std::string_view kClockEventSuffix = "-系统时钟事件";
inline constexpr std::string_view kButtonEventSuffix = "-动态标签点击事件";
inline constexpr std::string_view kProgramTooLong = "程序最多500行，请删去多余的行。";

// The caption for program `index` (0 the clock event, k + 1 button k) with
// the error suffix ("(程序中第3行有误)") or nothing.
std::string program_editor_caption(int index, std::string_view suffix);

// The templates of 判断 and 循环, line by line.
inline constexpr const char* kConditionTemplate[] = {"判断1:如果(    )则执行", "                      ", "结束判断1"};
inline constexpr const char* kLoopTemplate[] = {"循环1:当(     )成立", "                   ", "结束循环1"};
inline constexpr const char* kMathFunctions[] = {"cos()", "arccos()", "sin()",   "arcsin()", "tan()",
                                                 "arctan()", "exp()", "fabs()", "log()",    "log10()",
                                                 "sqrt()", "pow(,)", "signum()"};
inline constexpr const char* kInternalFunctions[] = {
    "简单发声", "播放声音(相对目录下的声音文件名)", "打开(网址或相对目录下要打开的文件名)", "重新运行", "暂停", "停止",
    "退出"};

// The variable grid: header, then one row per variable.
using ProgramGridRow = std::array<std::string, 6>;
inline constexpr const char* kProgramGridHeader[] = {"编号", "名称", "说明", "当前值", "类型", "值类型"};
std::vector<ProgramGridRow> program_variable_grid(const lab::Lab& lab);

// The lines of program `index` (empty for an index out of the table).
std::vector<std::string> program_lines(const lab::Lab& lab, int index);

// Program `index` takes `lines`; the message when there are more than 500
// or one is longer than the document holds (nothing is stored then) or the index is out of the table. The program
// count is never changed.
std::optional<std::string> store_program(lab::Lab& lab, int index, const std::vector<std::string>& lines);

}  // namespace editor
