/*
 * Holds every menu item and tool-bar button as one constant table of Command records. Each record
 * pairs a place and a name with a caption, a shortcut and a glyph. It also carries an enable rule,
 * an optional tick rule, flags and a handler that calls into Editor or EditorWindow. Lookups scan
 * the table in order. command_states builds a place's menu model from the rules, and run_command
 * looks the name up and checks command_enabled again before it calls the handler. The rules are
 * plain function pointers, so the table can stay constexpr; each rule reads either the lab or the
 * CommandContext the window passes in.
 */
#include "editor/core/command_table.h"

#include <algorithm>

#include "editor/core/editor.h"
#include "editor/core/editor_window.h"
#include "editor/core/launchers.h"
#include "editor/core/main_menu.h"
#include "lab/bench/clipboard.h"
#include "lab/model/lab.h"

namespace editor {
namespace {

using Lab = lab::Lab;
using Context = CommandContext;
using E = Editor;
using W = EditorWindow;

// Only this rule and the can_* and has_properties rules below read the lab itself. The other rules
// read flags the window has already worked out into the context, so their answers are only as
// current as that context.
bool always(const Lab&, const Context&) { return true; }
bool stopped(const Lab& lab, const Context&) { return lab.run_state == lab::kStopped; }
bool run_item(const Lab&, const Context& c) { return c.controls.run.run_menu; }
bool stop_item(const Lab&, const Context& c) { return c.controls.run.stop_menu; }
bool pause_item(const Lab&, const Context& c) { return c.controls.run.pause_menu; }
bool run_button(const Lab&, const Context& c) { return c.controls.run.run_button; }
bool stop_button(const Lab&, const Context& c) { return c.controls.run.stop_button; }
bool pause_button(const Lab&, const Context& c) { return c.controls.run.pause_button; }
bool pause_down(const Lab&, const Context& c) { return c.controls.run.pause_down; }
bool can_undo(const Lab&, const Context& c) { return c.controls.run.undo; }
bool can_redo(const Lab&, const Context& c) { return c.controls.run.redo; }
bool can_zoom_in(const Lab&, const Context& c) { return c.controls.zoom_in; }
bool can_zoom_out(const Lab&, const Context& c) { return c.controls.zoom_out; }
bool can_copy(const Lab& lab, const Context&) { return lab::can_copy(lab); }
bool can_cut(const Lab& lab, const Context&) { return lab::can_cut(lab); }
bool can_paste(const Lab& lab, const Context&) { return lab::can_paste(lab); }
bool can_delete(const Lab& lab, const Context&) { return lab::can_delete(lab); }
bool has_properties(const Lab& lab, const Context&) { return edit_property_enabled(lab.sel_type); }
bool recording(const Lab&, const Context& c) { return c.recording; }
bool tools_bar_shown(const Lab&, const Context& c) { return c.tools_bar; }
bool vessel_bar_shown(const Lab&, const Context& c) { return c.vessel_bar; }

constexpr unsigned kFree = command_flag::none;
constexpr unsigned kLocked = command_flag::locked_while_running;

// A separator line in a menu.
constexpr Command line(std::string_view menu, std::string_view name, unsigned flags = kFree) {
  return {menu, name, "-", "", "", nullptr, nullptr, flags, nullptr};
}

// place, name, caption or hint, shortcut, glyph, enable rule, tick rule, flags, handler
constexpr Command kCommands[] = {
    {"Menu_file", "Menu_new", "新建", "", "", always, nullptr, kLocked, [](E& e, W&) { e.new_document(); }},
    {"Menu_file", "Menu_open", "打开", "", "", always, nullptr, kLocked, [](E& e, W&) { e.open_document(); }},
    {"Menu_file", "N33", "浏览打开", "", "", always, nullptr, kLocked, [](E& e, W&) { e.browse_open(); }},
    line("Menu_file", "N4"),
    {"Menu_file", "Menu_save", "保存", "Ctrl+S", "", always, nullptr, kLocked, [](E& e, W&) { e.save(); }},
    {"Menu_file", "Menu_save_as", "另存为...", "", "", always, nullptr, kLocked, [](E& e, W&) { e.save_as(); }},
    {"Menu_file", "Menu_save_to_picture", "另存为图片", "", "", always, nullptr, kFree,
     [](E& e, W&) { e.save_picture(); }},
    {"Menu_file", "N34", "输出动画", "", "", always, recording, kFree,
     [](E& e, W&) { e.set_recording(!e.recording()); }},
    line("Menu_file", "N26"),
    {"Menu_file", "N27", "编译成可执行文件", "", "", always, nullptr, kLocked, [](E& e, W&) { e.compile_lab_exe(); }},
    {"Menu_file", "N29", "生成网络课件", "", "", always, nullptr, kLocked, [](E&, W& w) { w.make_courseware(); }},
    line("Menu_file", "N8"),
    {"Menu_file", "Menu_print_set", "打印设置", "", "", always, nullptr, kFree, [](E&, W& w) { w.print_setup(); }},
    {"Menu_file", "Menu_print", "打印", "", "", always, nullptr, kFree, [](E&, W& w) { w.print(); }},
    line("Menu_file", "N3"),
    {"Menu_file", "Menu_quit", "退出", "", "", always, nullptr, kFree, [](E&, W& w) { w.quit(); }},

    {"Menu_edit", "Menu_lab_set", "实验室设置", "", "", always, nullptr, kLocked, [](E&, W& w) { w.lab_settings(); }},
    line("Menu_edit", "N13"),
    {"Menu_edit", "N42", "撤消(&U)", "Ctrl+Z", "", can_undo, nullptr, kFree, [](E& e, W&) { e.undo(); }},
    {"Menu_edit", "N43", "重做(&R)", "Ctrl+Y", "", can_redo, nullptr, kFree, [](E& e, W&) { e.redo(); }},
    line("Menu_edit", "N41"),
    {"Menu_edit", "Menu_copy", "复制", "Ctrl+C", "", can_copy, nullptr, kFree,
     [](E& e, W& w) { e.copy(w.clipboard()); }},
    {"Menu_edit", "Menu_cut", "剪切", "Ctrl+X", "", can_cut, nullptr, kFree, [](E& e, W& w) { e.cut(w.clipboard()); }},
    {"Menu_edit", "Menu_paste", "粘贴", "Ctrl+V", "", can_paste, nullptr, kFree,
     [](E& e, W& w) { e.paste(w.clipboard(), e.mouse().last_x(), e.mouse().last_y()); }},
    {"Menu_edit", "Menu_delete", "删除", "Del", "", can_delete, nullptr, kFree, [](E& e, W&) { e.delete_selection(); }},
    line("Menu_edit", "N6"),
    {"Menu_edit", "Menu_property", "属性", "Ctrl+A", "", has_properties, nullptr, kFree,
     [](E&, W& w) { w.properties(); }},
    line("Menu_edit", "N35"),
    {"Menu_edit", "N36", "复制图片到剪贴版", "", "", always, nullptr, kFree, [](E&, W& w) { w.copy_band_picture(); }},
    line("Menu_edit", "N19", command_flag::hidden),
    {"Menu_edit", "Menu_set_ground_color", "设置底色", "", "", always, nullptr, kLocked,
     [](E&, W& w) { w.choose_ground_color(); }},

    {"N22", "N23", "运行实验", "", "", run_item, nullptr, kFree, [](E& e, W&) { e.run(); }},
    {"N22", "N24", "停止实验", "", "", stop_item, nullptr, kFree, [](E& e, W&) { e.stop(); }},
    {"N22", "N25", "暂停/继续", "", "", pause_item, nullptr, kFree, [](E& e, W&) { e.pause(); }},

    {"N17", "N20", "变量编辑器", "", "", always, nullptr, kFree, [](E&, W& w) { w.variable_editor(); }},
    {"N17", "N21", "程序编辑器", "", "", always, nullptr, kFree, [](E&, W& w) { w.open_program_editor(); }},

    // The library editors work on the libraries the stopped bench uses.
    {"Menu_tool", "N31", "药品编辑器", "", "", stopped, nullptr, kLocked,
     [](E&, W& w) { w.open_reagent_library_editor(); }},
    {"Menu_tool", "N32", "方程式编辑器", "", "", stopped, nullptr, kLocked,
     [](E&, W& w) { w.open_equation_library_editor(); }},
    line("Menu_tool", "N30"),
    {"Menu_tool", "Menu_calculator", "计算器", "", "", always, nullptr, kFree,
     [](E& e, W&) { start_calculator(e.lab().services); }},

    {"Menu_window", "Menu_tools_bar", "工具栏", "", "", always, tools_bar_shown, kFree,
     [](E&, W& w) { w.toggle_tools_bar(); }},
    {"Menu_window", "Menu_vessel_bar", "器件箱", "", "", always, vessel_bar_shown, kFree,
     [](E&, W& w) { w.toggle_vessel_bar(); }},

    {"Menu_help", "Menu_show_help", "帮助", "F1", "", always, nullptr, kFree,
     [](E& e, W&) { show_help(e.lab().app_path, e.lab().services); }},
    line("Menu_help", "N28"),
    {"Menu_help", "Menu_about", "关于Quenvarolistex", "", "", always, nullptr, kFree, [](E&, W& w) { w.about(); }},

    {"Menu_net", "Menu_home_page", "访问软件主页", "", "", always, nullptr, kFree,
     [](E& e, W&) { open_home_page(e.lab().services); }},
    {"Menu_net", "Menu_update_page", "软件最近更新", "", "", always, nullptr, kFree,
     [](E& e, W&) { open_home_page(e.lab().services); }},
    {"Menu_net", "Menu_mail_to_work_group", "写信给项目组", "", "", always, nullptr, kFree,
     [](E& e, W&) { mail_to_work_group(e.lab().services); }},

    // Popped up over a rubber band on the bench.
    {kBandMenu, "N37", "复制图片到剪贴版", "", "", always, nullptr, kFree, [](E&, W& w) { w.copy_band_picture(); }},
    {kBandMenu, "N38", "保存为图片", "", "", always, nullptr, kFree, [](E& e, W&) { e.save_band_picture(); }},

    {kToolBar, "SpeedButton_new", "新建", "", "new", always, nullptr, kLocked, [](E& e, W&) { e.new_document(); }},
    {kToolBar, "SpeedButton_open", "打开", "", "open", always, nullptr, kLocked, [](E& e, W&) { e.open_document(); }},
    {kToolBar, "SpeedButton_save", "保存", "", "save", always, nullptr, kLocked, [](E& e, W&) { e.save(); }},
    {kToolBar, "SpeedButton_print", "打印", "", "print", always, nullptr, kFree, [](E&, W& w) { w.print(); }},
    {kToolBar, "SpeedButton19", "运行", "", "run", run_button, nullptr, kFree, [](E& e, W&) { e.run(); }},
    {kToolBar, "SpeedButton20", "停止", "", "stop", stop_button, nullptr, kFree, [](E& e, W&) { e.stop(); }},
    // Stays down while paused.
    {kToolBar, "SpeedButton21", "暂停", "", "pause", pause_button, pause_down, kFree, [](E& e, W&) { e.pause(); }},
    {kToolBar, "SpeedButton28", "放大", "", "zoom_in", can_zoom_in, nullptr, kFree, [](E& e, W&) { e.zoom_in(); }},
    {kToolBar, "SpeedButton29", "缩小", "", "zoom_out", can_zoom_out, nullptr, kFree, [](E& e, W&) { e.zoom_out(); }},
    {kToolBar, "SpeedButton34", "撤消", "", "undo", can_undo, nullptr, kFree, [](E& e, W&) { e.undo(); }},
    {kToolBar, "SpeedButton35", "重做", "", "redo", can_redo, nullptr, kFree, [](E& e, W&) { e.redo(); }},
};

}  // namespace

// The span covers the whole table in the table's order, separators included.
std::span<const Command> commands() { return kCommands; }

// A linear scan that returns the first row with that name, or null when none has it.
const Command* find_command(std::string_view name) {
  const auto it =
      std::find_if(std::begin(kCommands), std::end(kCommands), [name](const Command& c) { return c.name == name; });
  return it == std::end(kCommands) ? nullptr : &*it;
}

bool command_enabled(const Command& command, const lab::Lab& lab, const CommandContext& context) {
  // The separator test must come before the rule is called, because separators carry a null
  // enabled rule. Hidden rows are never enabled either.
  if (command.separator() || command.hidden()) return false;
  // A locked command stays off whenever the context says the bench is not editing, whatever its
  // own rule would answer.
  if (command.locked_while_running() && !context.controls.run.editing) return false;
  return command.enabled(lab, context);
}

bool command_checked(const Command& command, const lab::Lab& lab, const CommandContext& context) {
  // A null tick rule reads as unticked, so most rows never call anything here.
  return command.checked && command.checked(lab, context);
}

// Rows are kept in table order. Only rows whose place matches exactly are included, so an unknown
// place gives an empty model.
lab::PopupModel command_states(std::string_view place, const lab::Lab& lab, const CommandContext& context) {
  lab::PopupModel model;
  for (const Command& command : kCommands) {
    if (command.place != place) continue;
    lab::PopupItem item;
    item.name = command.name;
    item.caption = command.caption;
    item.shortcut = command.shortcut;
    item.visible = !command.hidden();
    // Separators are reported as enabled, even though command_enabled refuses them, so the menu
    // can draw them as ordinary rows.
    item.enabled = command.separator() || command_enabled(command, lab, context);
    item.checked = command_checked(command, lab, context);
    model.items.push_back(std::move(item));
  }
  return model;
}

bool run_command(std::string_view name, Editor& editor, EditorWindow& window, const CommandContext& context) {
  const Command* command = find_command(name);
  // The rule is asked again here against the current lab and context. An unknown name or a refusal
  // returns false before any handler runs, so nothing changes.
  if (!command || !command_enabled(*command, editor.lab(), context)) return false;
  command->run(editor, window);
  return true;
}

}  // namespace editor
