#pragma once
// Every menu item, pop-up item and tool button of the main window: object
// name, caption or hint, shortcut, and the one handler of the main window's
// logic that carries it out (items that only forward name the handler they
// forward to). An entry without a handler belongs to a command the program
// does not have yet: the window shows it disabled.

#include <span>
#include <string_view>

namespace molecule {

class MainController;
using Handler = void (MainController::*)();

namespace item_flag {
inline constexpr unsigned none = 0;
inline constexpr unsigned ticked = 1;     // menu item ticked at start
inline constexpr unsigned disabled = 2;   // disabled at start
inline constexpr unsigned submenu = 4;    // holds the items naming it as parent
inline constexpr unsigned separator = 8;  // a separator line before the item
inline constexpr unsigned on_press = 16;  // a tool button that acts on the mouse press
}  // namespace item_flag

struct MenuItemSpec {
  std::string_view parent;  // "MainMenu1", "PopupMenu1" or a submenu's name
  std::string_view name;
  std::string_view caption;
  std::string_view shortcut;  // Qt key sequence text: "Ctrl+N", "F3"
  Handler handler;
  unsigned flags;
};

struct ToolButtonSpec {
  std::string_view bar;  // ToolBar1 .. ToolBar4 in ControlBar1, CoolBar2
  std::string_view name;
  std::string_view hint;
  std::string_view icon;     // picture myres/icons/<icon>.png
  Handler handler;
  int group;                 // speed-button group within the bar, 0 none
  unsigned flags;
  std::string_view caption;  // a text button ("X"), else empty
  int top;                   // place in CoolBar2 (pixels from its top)
};

std::span<const MenuItemSpec> main_menu_items();
std::span<const MenuItemSpec> popup_menu_items();
std::span<const ToolButtonSpec> tool_buttons();

const MenuItemSpec* find_menu_item(std::string_view name);
const ToolButtonSpec* find_tool_button(std::string_view name);

// The group buttons of the template bar that New, Open, the library command
// and the mouse release release (and the library command disables).
inline constexpr std::string_view kTemplateButtons[] = {
    "SpeedButton2",  "SpeedButton3",  "SpeedButton4",  "SpeedButton5",  "SpeedButton6",  "SpeedButton7",
    "SpeedButton8",  "SpeedButton21", "SpeedButton22", "SpeedButton23", "SpeedButton24", "SpeedButton26"};

// The group number a grouped button has on the board: unique per bar.
int board_group(const ToolButtonSpec& button);

}  // namespace molecule
