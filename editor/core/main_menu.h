#pragma once
// The editor's main menu MainMenu1 as data: every item with its caption,
// shortcut and its state for the current selection, run state and undo
// list. The window builds its menu bar from the items once and copies the
// states onto it whenever the bench or the controls change; every command
// asks main_menu_item_enabled again when it is invoked, so a shortcut never
// acts on a stale state.

#include <string_view>

#include "lab/bench/popup_menu.h"
#include "lab/session/bench_controls.h"

namespace lab {
class Lab;
}

namespace editor {

// The top-level menus in order: name and caption.
struct MainMenuHeading {
  const char* name;
  const char* caption;
};
inline constexpr MainMenuHeading kMainMenuHeadings[] = {
    {"Menu_file", "文件(&F)"}, {"Menu_edit", "编辑(&E)"}, {"N22", "实验控制"},     {"N17", "程序"},
    {"Menu_tool", "工具(&T)"}, {"Menu_window", "窗口(&E)"}, {"Menu_help", "帮助(&H)"}, {"Menu_net", "网络(&N)"},
};

// What the states depend on besides the lab.
struct MainMenuContext {
  lab::BenchControls controls = lab::BenchControls::at_start(lab::RunFlavour::editor);
  bool recording = false;   // N34's tick: frames are being recorded
  bool tools_bar = true;    // the window's bar toggles
  bool vessel_bar = true;
};

// One menu's items in order; `heading` is one of kMainMenuHeadings' names.
lab::PopupModel main_menu_items(std::string_view heading, const lab::Lab& lab, const MainMenuContext& context);

// Every item of every menu, headings in order.
lab::PopupModel main_menu(const lab::Lab& lab, const MainMenuContext& context);

// Whether item `name` may run now (false for unknown items and separators).
bool main_menu_item_enabled(std::string_view name, const lab::Lab& lab, const MainMenuContext& context);

// The dialog the property command opens for a selection kind.
enum class PropertyDialog { none, vessel, valve, annotation, button, curve };
PropertyDialog property_dialog_for(int sel_type);

// The Edit menu's property rule: off for nothing, tubes, tools (301..499)
// and the dropper.
bool edit_property_enabled(int sel_type);

}  // namespace editor
