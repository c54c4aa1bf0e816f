#include "editor/core/main_menu.h"

#include <algorithm>
#include <string>

#include "lab/bench/clipboard.h"
#include "lab/model/lab.h"

namespace editor {
namespace {

struct ItemSpec {
  const char* menu;
  const char* name;
  const char* caption;
  const char* shortcut;
};

constexpr ItemSpec kItems[] = {
    {"Menu_file", "Menu_new", "新建", ""},
    {"Menu_file", "Menu_open", "打开", ""},
    {"Menu_file", "N33", "浏览打开", ""},
    {"Menu_file", "N4", "-", ""},
    {"Menu_file", "Menu_save", "保存", "Ctrl+S"},
    {"Menu_file", "Menu_save_as", "另存为...", ""},
    {"Menu_file", "Menu_save_to_picture", "另存为图片", ""},
    {"Menu_file", "N34", "输出动画", ""},
    {"Menu_file", "N26", "-", ""},
    {"Menu_file", "N27", "编译成可执行文件", ""},
    {"Menu_file", "N29", "生成网络课件", ""},
    {"Menu_file", "N8", "-", ""},
    {"Menu_file", "Menu_print_set", "打印设置", ""},
    {"Menu_file", "Menu_print", "打印", ""},
    {"Menu_file", "N3", "-", ""},
    {"Menu_file", "Menu_quit", "退出", ""},
    {"Menu_edit", "Menu_lab_set", "实验室设置", ""},
    {"Menu_edit", "N13", "-", ""},
    {"Menu_edit", "N42", "撤消(&U)", "Ctrl+Z"},
    {"Menu_edit", "N43", "重做(&R)", "Ctrl+Y"},
    {"Menu_edit", "N41", "-", ""},
    {"Menu_edit", "Menu_copy", "复制", "Ctrl+C"},
    {"Menu_edit", "Menu_cut", "剪切", "Ctrl+X"},
    {"Menu_edit", "Menu_paste", "粘贴", "Ctrl+V"},
    {"Menu_edit", "Menu_delete", "删除", "Del"},
    {"Menu_edit", "N6", "-", ""},
    {"Menu_edit", "Menu_property", "属性", "Ctrl+A"},
    {"Menu_edit", "N35", "-", ""},
    {"Menu_edit", "N36", "复制图片到剪贴版", ""},
    {"Menu_edit", "N19", "-", ""},
    {"Menu_edit", "Menu_set_ground_color", "设置底色", ""},
    {"N22", "N23", "运行实验", ""},
    {"N22", "N24", "停止实验", ""},
    {"N22", "N25", "暂停/继续", ""},
    {"N17", "N20", "变量编辑器", ""},
    {"N17", "N21", "程序编辑器", ""},
    {"Menu_tool", "N31", "药品编辑器", ""},
    {"Menu_tool", "N32", "方程式编辑器", ""},
    {"Menu_tool", "N30", "-", ""},
    {"Menu_tool", "Menu_calculator", "计算器", ""},
    {"Menu_window", "Menu_tools_bar", "工具栏", ""},
    {"Menu_window", "Menu_vessel_bar", "器件箱", ""},
    {"Menu_help", "Menu_show_help", "帮助", "F1"},
    {"Menu_help", "N28", "-", ""},
    {"Menu_help", "Menu_about", "关于Quenvarolistex", ""},
    {"Menu_net", "Menu_home_page", "访问软件主页", ""},
    {"Menu_net", "Menu_update_page", "软件最近更新", ""},
    {"Menu_net", "Menu_mail_to_work_group", "写信给项目组", ""},
};

// The items that only an editing (stopped) bench offers.
constexpr std::string_view kLockedByRun[] = {"Menu_new", "Menu_open", "N33",     "Menu_save", "Menu_save_as",
                                             "Menu_lab_set", "Menu_set_ground_color", "N27", "N29", "N31",
                                             "N32"};

bool locked_by_run(std::string_view name) {
  return std::find(std::begin(kLockedByRun), std::end(kLockedByRun), name) != std::end(kLockedByRun);
}

void apply_rules(lab::PopupItem& item, const lab::Lab& lab, const MainMenuContext& context) {
  const lab::RunControls& run = context.controls.run;
  const std::string& n = item.name;
  if (locked_by_run(n)) item.enabled = run.editing;
  if (n == "N31" || n == "N32") item.enabled = item.enabled && lab.run_state == lab::kStopped;
  if (n == "N23") item.enabled = run.run_menu;
  if (n == "N24") item.enabled = run.stop_menu;
  if (n == "N25") item.enabled = run.pause_menu;
  if (n == "N42") item.enabled = run.undo;
  if (n == "N43") item.enabled = run.redo;
  if (n == "Menu_copy") item.enabled = lab::can_copy(lab);
  if (n == "Menu_cut") item.enabled = lab::can_cut(lab);
  if (n == "Menu_paste") item.enabled = lab::can_paste(lab);
  if (n == "Menu_delete") item.enabled = lab::can_delete(lab);
  if (n == "Menu_property" || n == "N6") item.enabled = edit_property_enabled(lab.sel_type);
  if (n == "N19") item.visible = false;
  if (n == "N34") item.checked = context.recording;
  if (n == "Menu_tools_bar") item.checked = context.tools_bar;
  if (n == "Menu_vessel_bar") item.checked = context.vessel_bar;
}

}  // namespace

bool edit_property_enabled(int sel_type) {
  if (sel_type == 0 || sel_type == lab::kTubeKind || sel_type == lab::kDropper) return false;
  return !(sel_type >= 301 && sel_type <= 499);
}

PropertyDialog property_dialog_for(int sel_type) {
  switch (sel_type) {
    case lab::kCurveKind:
      return PropertyDialog::curve;
    case lab::kButtonKind:
      return PropertyDialog::button;
    case lab::kAnnotationKind:
      return PropertyDialog::annotation;
    case lab::kKippValve:
      return PropertyDialog::valve;
    default:
      return sel_type >= 101 && sel_type <= 299 ? PropertyDialog::vessel : PropertyDialog::none;
  }
}

lab::PopupModel main_menu_items(std::string_view heading, const lab::Lab& lab, const MainMenuContext& context) {
  lab::PopupModel model;
  for (const ItemSpec& spec : kItems) {
    if (heading != spec.menu) continue;
    lab::PopupItem item;
    item.name = spec.name;
    item.caption = spec.caption;
    item.shortcut = spec.shortcut;
    apply_rules(item, lab, context);
    model.items.push_back(std::move(item));
  }
  return model;
}

lab::PopupModel main_menu(const lab::Lab& lab, const MainMenuContext& context) {
  lab::PopupModel all;
  for (const MainMenuHeading& h : kMainMenuHeadings) {
    lab::PopupModel part = main_menu_items(h.name, lab, context);
    all.items.insert(all.items.end(), part.items.begin(), part.items.end());
  }
  return all;
}

bool main_menu_item_enabled(std::string_view name, const lab::Lab& lab, const MainMenuContext& context) {
  const lab::PopupModel all = main_menu(lab, context);
  const lab::PopupItem* item = all.find(name);
  return item && !item->separator() && item->visible && item->enabled;
}

}  // namespace editor
