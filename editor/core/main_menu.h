#pragma once
// The editor's main menu MainMenu1: its headings in order, and the rules
// of the property command. The items themselves are in the command table.

#include <string_view>

#include "editor/core/command_table.h"
#include "lab/bench/popup_menu.h"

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

// Every item of every menu with its state now, headings in order (from the
// command table).
lab::PopupModel main_menu(const lab::Lab& lab, const CommandContext& context);

// The dialog the property command opens for a selection kind.
enum class PropertyDialog { none, vessel, valve, annotation, button, curve };
PropertyDialog property_dialog_for(int sel_type);

// The Edit menu's property rule: off for nothing, tubes, tools (301..499)
// and the dropper.
bool edit_property_enabled(int sel_type);

}  // namespace editor
