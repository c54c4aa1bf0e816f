#include "molecule/app/command_table.h"

#include <array>

#include "molecule/app/main_controller.h"

namespace molecule {
namespace {

using C = MainController;
using namespace item_flag;

// Items without a handler belong to the reaction commands of later parts
// of the program; they stay disabled until their handlers are entered here.
const MenuItemSpec kMainMenu[] = {
    {"MainMenu1", "F1", "文件(&F)", "", nullptr, submenu},
    {"F1", "N2", "新建(&N)", "Ctrl+N", &C::N2Click, none},
    {"F1", "N3", "打开(&O)", "Ctrl+O", &C::N3Click, none},
    {"F1", "N4", "保存(&S)", "Ctrl+S", &C::N4Click, none},
    {"F1", "N5", "另存为...(&A)", "", &C::N5Click, none},
    {"F1", "N6", "导出为图片(&D)", "Ctrl+B", &C::SpeedButton17Click, separator},
    {"F1", "N7", "打印设置(&V)", "", &C::N7Click, none},
    {"F1", "N8", "打印(&P)", "Ctrl+P", &C::SpeedButton9Click, none},
    {"F1", "C1", "编译成可执行文件(&C)", "", &C::C1Click, disabled | separator},
    {"F1", "VRML1", "生成VRML文件", "", &C::VRML1Click, disabled},
    {"F1", "N9", "退出(&X)", "Ctrl+Q", &C::N9Click, separator},

    {"MainMenu1", "E1", "编辑(&E)", "", nullptr, submenu},
    {"E1", "N109", "撤消", "F3", &C::N109Click, none},
    {"E1", "N63", "重做", "F4", &C::N63Click, none},
    {"E1", "N15", "环境设置(&S)", "Ctrl+E", &C::N15Click, separator},
    {"E1", "N25", "字体(&F)", "Ctrl+F", &C::N25Click, none},
    {"E1", "N16", "缩小(&I)", "", &C::SpeedButton15Click, separator},
    {"E1", "N17", "放大(&O)", "", &C::SpeedButton10Click, none},
    {"E1", "N62", "恢复初始状态(&B)", "Ctrl+H", &C::N62Click, none},
    {"E1", "N18", "水平旋转(&V)", "", &C::SpeedButton18Click, none},
    {"E1", "N19", "竖直旋转(&H)", "", &C::SpeedButton16Click, none},
    {"E1", "N20", "显示已有结构(&E)", "Ctrl+D", &C::N20Click, separator},
    {"E1", "N13", "苯环", "", &C::SpeedButton6Click, separator},
    {"E1", "CH41", "甲烷分子", "", &C::SpeedButton2Click, none},
    {"E1", "CC1", "连接", "", nullptr, submenu},
    {"CC1", "N96", "单键", "", &C::SpeedButton3Click, none},
    {"CC1", "N97", "双键", "", &C::SpeedButton4Click, none},
    {"CC1", "N98", "叁键", "", &C::SpeedButton5Click, none},
    {"CC1", "N99", "羟基", "", &C::SpeedButton7Click, none},
    {"CC1", "N100", "醛基", "", &C::SpeedButton8Click, none},
    {"CC1", "N102", "氰基", "", &C::SpeedButton26Click, none},
    {"CC1", "N103", "氨基", "", &C::SpeedButton21Click, none},
    {"CC1", "N104", "硝基", "", &C::SpeedButton22Click, none},
    {"CC1", "N105", "磺酸基", "", &C::SpeedButton23Click, none},
    {"CC1", "N83", "卤素原子", "", nullptr, submenu},
    {"N83", "N84", "氟原子", "", &C::N84Click, none},
    {"N83", "N85", "氯原子", "", &C::N85Click, none},
    {"N83", "N86", "溴原子", "", &C::N86Click, none},
    {"N83", "N87", "碘原子", "", &C::N87Click, none},
    {"E1", "N33", "删除碳原子", "", &C::N33Click, none},
    {"E1", "N32", "断裂", "", &C::N32Click, separator},
    {"E1", "N66", "加成", "", nullptr, submenu},
    {"N66", "HH1", "H-H    加成", "", &C::HH1Click, none},
    {"N66", "HH2", "H-Cl   加成", "", &C::HH2Click, none},
    {"N66", "HBr1", "H-Br   加成", "", &C::HBr1Click, none},
    {"N66", "ClCl1", "Cl-Cl  加成", "", &C::ClCl1Click, none},
    {"N66", "BrBr1", "Br-Br  加成", "", &C::BrBr1Click, none},
    {"N66", "HOH1", "H-OH   加成", "", &C::HOH1Click, none},
    {"E1", "N67", "羟基脱氢", "", &C::N67Click, none},
    {"E1", "N68", "消去", "", nullptr, submenu},
    {"N68", "N69", "H-X", "", &C::N69Click, none},
    {"N68", "N82", "H-OH", "", &C::N82Click, none},
    {"N68", "HH3", "H-H", "", &C::HH3Click, none},
    {"E1", "N111", "计算分子式", "F9", &C::N111Click, separator},

    {"MainMenu1", "V1", "视图(&V)", "", nullptr, submenu},
    {"V1", "N27", "显示工具栏(&T)", "", &C::N27Click, ticked},
    {"V1", "N28", "显示模板(&L)", "", &C::N28Click, ticked},
    // Ctrl+E belongs to the environment settings; the precision settings
    // take Ctrl+Shift+E.
    {"V1", "N94", "精度设置(&S)", "Ctrl+Shift+E", &C::N94Click, separator},

    {"MainMenu1", "M1", "模型(&M)", "", nullptr, submenu},
    {"M1", "N36", "球棍模型(&I)", "", nullptr, submenu},
    {"N36", "N89", "Ⅰ型", "", &C::N89Click, none},
    {"N36", "N106", "Ⅱ型", "", &C::N106Click, none},
    {"M1", "N37", "比例模型(&C)", "", &C::N37Click, none},
    {"M1", "N75", "框架模型(&F)", "", &C::N75Click, none},
    {"M1", "N38", "符号模型", "", nullptr, submenu},
    {"N38", "N34", "三维字符(&D)", "", &C::N34Click, none},
    {"N38", "N39", "平面字符(&P)", "", &C::N39Click, none},
    {"N38", "N74", "线宽", "", nullptr, submenu},
    {"N74", "N110", "1", "", &C::N110Click, ticked},
    {"N74", "N210", "2", "", &C::N210Click, none},
    {"N74", "N310", "3", "", &C::N310Click, none},
    {"N74", "N410", "4", "", &C::N410Click, none},
    {"N74", "N510", "5", "", &C::N510Click, none},
    {"N74", "N81", "8", "", &C::N81Click, none},
    {"N74", "N101", "10", "", &C::N101Click, none},

    {"MainMenu1", "H1", "帮助(&H)", "", nullptr, submenu},
    {"H1", "N41", "关于...(&A)", "", &C::N41Click, none},
    {"H1", "N42", "帮助(&H)", "", &C::SpeedButton31Click, none},

    {"MainMenu1", "N1", "网络(&N)", "", nullptr, submenu},
    {"N1", "N92", "访问公司网页(&V)", "", &C::SpeedButton29Click, none},
    {"N1", "N93", "写信给开发组(&M)", "", &C::SpeedButton30Click, none},
};

const MenuItemSpec kPopupMenu[] = {
    {"PopupMenu1", "N54", "选取", "", &C::N54Click, none},
    {"PopupMenu1", "N43", "放大", "", &C::SpeedButton10Click, none},
    {"PopupMenu1", "N44", "缩小", "", &C::SpeedButton15Click, none},
    {"PopupMenu1", "Z1", "旋转", "", nullptr, submenu},
    {"Z1", "Y1", "绕Y轴", "", &C::SpeedButton18Click, none},
    {"Z1", "X1", "绕X轴", "", &C::SpeedButton16Click, none},
    {"Z1", "Z2", "绕Z轴", "", &C::SpeedButton19Click, none},
    {"Z1", "N65", "停止", "", &C::N65Click, separator},
    {"PopupMenu1", "N64", "恢复初始状态", "", &C::N62Click, none},
    {"PopupMenu1", "N49", "模型", "", nullptr, submenu},
    {"N49", "N50", "球棍模型", "", nullptr, submenu},
    {"N50", "N107", "Ⅰ型", "", &C::N89Click, none},
    {"N50", "N108", "Ⅱ型", "", &C::N106Click, none},
    {"N49", "N51", "比例模型", "", &C::N37Click, none},
    {"N49", "N76", "框架模型", "", &C::N75Click, none},
    {"N49", "N47", "字符模型", "", nullptr, submenu},
    {"N47", "N48", "三维字符", "", &C::N34Click, none},
    {"N47", "N58", "平面字符", "", &C::N39Click, none},
    {"PopupMenu1", "N59", "连接", "", nullptr, submenu | separator},
    {"N59", "CC3", "接甲基", "", &C::SpeedButton3Click, none},
    {"N59", "CC4", "接烯基", "", &C::SpeedButton4Click, none},
    {"N59", "CC5", "接炔基", "", &C::SpeedButton5Click, none},
    {"N59", "N70", "接羟基", "", &C::SpeedButton7Click, none},
    {"N59", "N71", "接醛基", "", &C::SpeedButton8Click, none},
    {"N59", "N90", "接氰基", "", &C::SpeedButton26Click, none},
    {"N59", "N72", "接氨基", "", &C::SpeedButton21Click, none},
    {"N59", "N73", "接硝基", "", &C::SpeedButton22Click, none},
    {"N59", "N21", "接磺酸基", "", &C::SpeedButton23Click, none},
    {"N59", "N77", "接卤素原子", "", nullptr, submenu},
    {"N77", "N78", "氟原子", "", &C::N84Click, none},
    {"N77", "N79", "氯原子", "", &C::N85Click, none},
    {"N77", "N80", "溴原子", "", &C::N86Click, none},
    {"N77", "N88", "碘原子", "", &C::N87Click, none},
    {"PopupMenu1", "N55", "删除碳原子", "", &C::SpeedButton20Click, none},
    {"PopupMenu1", "N57", "保存为图片", "", &C::SpeedButton17Click, separator},
    {"PopupMenu1", "N61", "环境设置", "", &C::N15Click, none},
};

const ToolButtonSpec kToolButtons[] = {
    {"ToolBar2", "SpeedButton11", "新建", "new", &C::N2Click, 0, none, "", 0},
    {"ToolBar2", "SpeedButton12", "打开", "open", &C::N3Click, 0, none, "", 0},
    {"ToolBar2", "SpeedButton13", "保存", "save", &C::N4Click, 0, none, "", 0},
    {"ToolBar2", "SpeedButton9", "打印", "print", &C::SpeedButton9Click, 0, none, "", 0},
    {"ToolBar2", "SpeedButton17", "保存为图片", "picture", &C::SpeedButton17Click, 0, none, "", 0},

    {"ToolBar1", "SpeedButton18", "绕Y旋转", "rotate_y", &C::SpeedButton18Click, 0, none, "", 0},
    {"ToolBar1", "SpeedButton16", "绕X旋转", "rotate_x", &C::SpeedButton16Click, 0, none, "", 0},
    {"ToolBar1", "SpeedButton19", "绕Z旋转", "rotate_z", &C::SpeedButton19Click, 0, none, "", 0},
    {"ToolBar1", "SpeedButton20", "删除碳原子", "delete_carbon", &C::SpeedButton20Click, 0, none, "", 0},
    {"ToolBar1", "SpeedButton10", "放大", "zoom_in", &C::SpeedButton10Click, 0, none, "", 0},
    {"ToolBar1", "SpeedButton15", "缩小", "zoom_out", &C::SpeedButton15Click, 0, none, "", 0},
    {"ToolBar1", "SpeedButton1", "选取", "select", &C::SpeedButton1Click, 1, none, "", 0},
    {"ToolBar1", "SpeedButton25", "分子模型库", "library", &C::SpeedButton25Click, 0, none, "", 0},

    {"ToolBar3", "SpeedButton29", "访问软件主页", "web", &C::SpeedButton29Click, 0, none, "", 0},
    {"ToolBar3", "SpeedButton30", "写信给作者", "mail", &C::SpeedButton30Click, 0, none, "", 0},
    {"ToolBar3", "SpeedButton31", "帮助", "help", &C::SpeedButton31Click, 0, none, "", 0},

    {"ToolBar4", "SpeedButtonTurn", "进入特殊旋转模式", "bond_turn", &C::SpeedButtonTurnClick, 3, none, "", 0},
    {"ToolBar4", "SpeedButton14", "分子拖动", "drag", &C::SpeedButton14Click, 2, disabled, "", 0},
    {"ToolBar4", "SpeedButton28", "录制动画", "record", &C::SpeedButton28Click, 0, none, "", 0},
    {"ToolBar4", "SpeedButton27", "停止录制", "stop_record", &C::SpeedButton27Click, 0, disabled, "", 0},

    {"CoolBar2", "SpeedButton2", "新建甲烷分子", "methane", &C::SpeedButton2Click, 1, none, "", 0},
    {"CoolBar2", "SpeedButton6", "苯环", "benzene", &C::SpeedButton6Click, 1, none, "", 40},
    {"CoolBar2", "SpeedButton3", "连接甲基", "methyl", &C::SpeedButton3Click, 1, none, "", 87},
    {"CoolBar2", "SpeedButton4", "连接烯基", "alkenyl", &C::SpeedButton4Click, 1, none, "", 127},
    {"CoolBar2", "SpeedButton5", "连接炔基", "alkynyl", &C::SpeedButton5Click, 1, none, "", 167},
    {"CoolBar2", "SpeedButton22", "连接硝基", "nitro", &C::SpeedButton22Click, 1, none, "", 216},
    {"CoolBar2", "SpeedButton7", "连接羟基", "hydroxyl", &C::SpeedButton7Click, 1, none, "", 256},
    {"CoolBar2", "SpeedButton8", "连接醛基", "aldehyde", &C::SpeedButton8Click, 1, none, "", 296},
    {"CoolBar2", "SpeedButton24", "连接卤素原子", "", &C::SpeedButton24MouseDown, 1, on_press, "X", 336},
    {"CoolBar2", "SpeedButton23", "连接磺酸基", "sulfo", &C::SpeedButton23Click, 1, none, "", 376},
    {"CoolBar2", "SpeedButton26", "连接氰基", "cyano", &C::SpeedButton26Click, 1, none, "", 416},
    {"CoolBar2", "SpeedButton21", "连接氨基", "amino", &C::SpeedButton21Click, 1, none, "", 456},
};

template <class Spec, std::size_t N>
const Spec* find_in(const Spec (&table)[N], std::string_view name) {
  for (const Spec& s : table)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace

std::span<const MenuItemSpec> main_menu_items() { return kMainMenu; }
std::span<const MenuItemSpec> popup_menu_items() { return kPopupMenu; }
std::span<const ToolButtonSpec> tool_buttons() { return kToolButtons; }

const MenuItemSpec* find_menu_item(std::string_view name) {
  if (const MenuItemSpec* item = find_in(kMainMenu, name)) return item;
  return find_in(kPopupMenu, name);
}

const ToolButtonSpec* find_tool_button(std::string_view name) { return find_in(kToolButtons, name); }

int board_group(const ToolButtonSpec& button) {
  if (button.group == 0) return 0;
  // The bars in ControlBar1 share group numbers 1 to 9; the template bar's
  // groups are counted from 11 on, so its buttons never release the select button.
  return button.bar == "CoolBar2" ? 10 + button.group : button.group;
}

}  // namespace molecule
