/*
 * Builds the bench's first pop-up menu as data for the editor, player or control program, and
 * answers whether a single state item applies to the selection. Constant item tables are flattened
 * by Builder into a fresh model with every item visible, enabled and unticked. The rule items are
 * then hidden. The object rules re-show and tick them from the selected apparatus's kind, state,
 * size and stopper slots. Program rules then enable the clipboard, property or run items.
 * popup_item_offered rechecks the same predicates without building a menu, and PopupCommands::run
 * dispatches a chosen item by name.
 */
#include "lab/bench/popup_menu.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>

#include "lab/bench/hit_testing.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"

namespace lab {
namespace {

// One row of a menu table; a caption of "-" makes the item a separator, and an empty shortcut
// shows none.
struct ItemSpec {
  std::string_view name;
  std::string_view caption;
  std::string_view shortcut;
};

// The object commands both programs' menus open with.
constexpr ItemSpec kObjectItems[] = {
    {"N18", "倾倒", ""},
    {"N45", "倒置", ""},
    {"N15", "-", ""},
    {"N11", "铁夹", ""},
    {"N12", "铁圈", ""},
    {"N14", "石棉网", ""},
    {"N40", "滤纸", ""},
    {"N39", "-", ""},
    {"N10", "-", ""},
    {"N9", "点燃酒精灯", ""},
    {"N7", "-", ""},
    {"N2", "橡皮塞", ""},
    {"N44", "玻璃塞", ""},
};

// Appended after kObjectItems in the editor menu only, so its N1, N16 and N5 are the editor's
// items of those names.
constexpr ItemSpec kEditorItems[] = {
    {"N5", "玻璃片", ""},
    {"N1", "-", ""},
    {"N16", "添加药品", ""},
    {"PopupMenu_copy", "复制", "Ctrl+C"},
    {"PopupMenu_cut", "剪切", "Ctrl+X"},
    {"PopupMenu_paste", "粘贴", "Ctrl+V"},
    {"PopupMenu_delete", "删除 ", "Del"},
    {"N61", "-", ""},
    {"PopupMenu_property", "属性", ""},
    {"N46", "设置温度", ""},
};

// The control has the player's items without the last two (the closing
// separator and the exit command).
constexpr ItemSpec kPlayerItems[] = {
    {"N1", "-", ""},
    {"PopupMenu_property", "属性", ""},
    {"N46", "设置温度", ""},
    {"N3", "-", ""},
    {"N6", "运行", ""},
    {"N8", "停止", ""},
    {"N13", "暂停/继续", ""},
    {"N16", "-", ""},
    {"N17", "关于Drunelvast", ""},
    {"N5", "-", ""},
    {"N4", "退出", ""},
};
// 9 rows: the control menu drops the trailing N5 separator and the N4 exit command.
constexpr std::size_t kControlItems = std::size(kPlayerItems) - 2;

// The items the object rules show; every other item is always shown. The
// editor's N16 ("添加药品") and N5 ("玻璃片") are rule items too; the
// player's N16 and N5 are separators that stay.
constexpr std::string_view kRuleItems[] = {"N11", "N12", "N14", "N10", "N1", "N2",  "N44", "N45",
                                           "N7",  "N9",  "N15", "N39", "N40", "N18", "N46"};
// Hidden by popup_menu1 before the object rules, and only in the editor; they are left out of
// kRuleItems because in the player tables the same names are separators that must stay visible.
constexpr std::string_view kEditorRuleItems[] = {"N16", "N5"};

bool one_of(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The selected object's fields the rules read; kind 0 when the selection
// is no (valid) apparatus object.
struct Selected {
  int kind = 0;
  int size = 0;
  int state = 0;
  int stopper = 0;
  const RONGQI* rq = nullptr;
};

// selected_object gives a negative index when the selection is no valid object; then every field
// keeps its default and rq stays null, so a rule may read *rq only after matching a kind.
Selected selected(const Lab& lab) {
  Selected s;
  const int i = selected_object(lab);
  if (i < 0) return s;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  s.kind = rq.kind;
  s.size = rq.size;
  s.state = rq.state;
  s.stopper = rq[VesselSlots::stopper];
  s.rq = &rq;
  return s;
}

// Flasks and bottles that offer both stopper items, N2 and N44, unless tilted.
bool stopper_rule_a(const Selected& s) {
  return one_of(s.kind, {kConicalFlask, kRoundFlask, kFlatFlask, kWideBottle, kNarrowBottle}) && s.state != kTilted;
}

// Vessels that offer only the single N2 item; testing rule a first keeps the two rules exclusive.
// A volumetric flask qualifies only upright, the other kinds whenever they are not tilted.
bool stopper_rule_b(const Selected& s) {
  if (stopper_rule_a(s)) return false;
  if (one_of(s.kind, {kTestTube, kHardGlassTube, kGasJar, kDryingTube})) return s.state != kTilted;
  return s.kind == kVolumetricFlask && s.state == kUpright;
}

// Tilting needs no stopper and a state that is not inverted; a test tube tilts only at size 0 or
// 45, so size 20 is refused.
bool tilt_rule(const Selected& s) {
  if (s.stopper != 0 || s.state == kInverted) return false;
  if (s.kind == kTestTube) return s.size == 0 || s.size == 45;
  return one_of(s.kind, {kBeaker, kConicalFlask, kRoundFlask, kFlatFlask, kHardGlassTube, kGasJar,
                         kEvaporatingDish, kWideBottle, kNarrowBottle, kMeasuringCylinder, kVolumetricFlask,
                         kFilterPaper});
}

// Inverting is refused while tilted; a volumetric flask inverts only with stopper 1, and a test
// tube only at size 0.
bool invert_rule(const Selected& s) {
  if (s.state == kTilted) return false;
  if (s.kind == kTestTube) return s.size == 0;
  if (s.kind == kVolumetricFlask) return s.stopper == 1;
  return one_of(s.kind, {kGasJar, kRoundFlask, kDropper, kBeaker});
}

bool lamp(const Selected& s) { return s.kind == kAlcoholLamp || s.kind == kBlastLamp; }

// The edit methods look items up by name and do nothing for a name the tables lack, so the shared
// rules may name items another program's menu does not have.
class Builder {
 public:
  Builder(std::initializer_list<std::span<const ItemSpec>> parts) {
    for (std::span<const ItemSpec> part : parts) {
      for (const ItemSpec& spec : part) {
        PopupItem item;
        item.name = spec.name;
        item.caption = spec.caption;
        item.shortcut = spec.shortcut;
        model_.items.push_back(std::move(item));
      }
    }
  }
  PopupItem* item(std::string_view name) {
    for (PopupItem& i : model_.items)
      if (i.name == name) return &i;
    return nullptr;
  }
  // Also sets the tick, so show(name) without a second argument clears any tick.
  void show(std::string_view name, bool checked = false) {
    if (PopupItem* i = item(name)) {
      i->visible = true;
      i->checked = checked;
    }
  }
  void hide(std::string_view name) {
    if (PopupItem* i = item(name)) i->visible = false;
  }
  void enable(std::string_view name, bool enabled) {
    if (PopupItem* i = item(name)) i->enabled = enabled;
  }
  void caption(std::string_view name, std::string_view text) {
    if (PopupItem* i = item(name)) i->caption = text;
  }
  PopupModel take() { return std::move(model_); }

 private:
  PopupModel model_;
};

// The object rules every program shares.
void apply_object_rules(Builder& b, const Selected& s) {
  // Starts with every rule item hidden; each branch below re-shows only what applies and ticks the
  // item that matches the current state.
  for (std::string_view name : kRuleItems) b.hide(name);
  if (stopper_rule_a(s)) {
    b.show("N1");
    b.caption("N2", "橡皮塞");
    // Stopper 1 shows only N2, ticked; stopper 2 shows only N44, ticked; with no stopper both show
    // unticked so either can be fitted.
    if (s.stopper == 1) {
      b.show("N2", true);
    } else if (s.stopper == 2) {
      b.show("N44", true);
    } else {
      b.show("N2");
      b.show("N44");
    }
  } else if (stopper_rule_b(s)) {
    b.show("N1");
    b.caption("N2", "塞子");
    b.show("N2", s.stopper == 1);
  }
  if (s.kind == kAlcoholLamp || s.kind == kBlastLamp) {
    b.show("N7");
    b.show("N9");
    // A capped slot of 0 counts as burning, so the caption offers to put the lamp out; otherwise
    // it offers to light it.
    const bool burning = (*s.rq)[LampSlots::capped] == 0;
    if (s.kind == kAlcoholLamp) b.caption("N9", burning ? "熄灭酒精灯" : "点燃酒精灯");
    if (s.kind == kBlastLamp) b.caption("N9", burning ? "熄灭酒精喷灯" : "点燃酒精喷灯");
  }
  if (s.kind == kIronStand) {
    const RONGQI& stand = *s.rq;
    // N12 is ticked for a ring value of 1 or 2 and N14 only for 2; for example, ring 2 ticks both.
    b.show("N11", stand[StandSlots::clamp] == 1);
    b.show("N12", stand[StandSlots::ring] == 1 || stand[StandSlots::ring] == 2);
    b.show("N14", stand[StandSlots::ring] == 2);
    b.show("N10");
  }
  // Tilt and invert share the N15 separator; showing it twice has no further effect.
  if (tilt_rule(s)) {
    b.show("N15");
    b.show("N18", s.state == kTilted);
  }
  if (invert_rule(s)) {
    b.show("N15");
    b.show("N45", s.state == kInverted);
  }
  if (s.kind == kFunnel) {
    b.show("N40", (*s.rq)[VesselSlots::filter_paper] == 1);
    b.show("N39");
  }
  if (s.kind == kCondenser) b.show("N46");
}

// A selection that is no longer valid (its object was deleted or replaced)
// counts as nothing selected.
int effective_type(const Lab& lab, const Selected& s) {
  // A stale apparatus selection (sel_type 101..999 with no valid object) gives 0. Other positive
  // sel_type values pass through, for example 1000 for an annotation, and 0 or a negative value
  // gives 0.
  if (s.kind != 0) return s.kind;
  if (lab.sel_type > 100 && lab.sel_type < 1000) return 0;
  return lab.sel_type > 0 ? lab.sel_type : 0;
}

void apply_editor_rules(Builder& b, const Lab& lab, const Selected& s) {
  const int type = effective_type(lab, s);
  // Reagents can be added to kinds 101..299 except the condenser, dropper and Kipp valve.
  if (s.kind > 100 && s.kind < 300 && !one_of(s.kind, {kCondenser, kDropper, kKippValve})) b.show("N16");
  const bool copyable = !one_of(type, {kTubeKind, kButtonKind, kCurveKind, 0, kBalance, kWeightBox});
  b.enable("PopupMenu_copy", copyable);
  b.enable("PopupMenu_cut", copyable);
  b.enable("PopupMenu_paste", lab.copy_type != 0);
  b.enable("PopupMenu_delete", type != 0 && type != kWeightBox);
  // Properties are refused for no selection, tubes, kinds 301..499, the dropper and pH paper; the
  // N61 separator is enabled the same way.
  const bool property = !(type == 0 || type == kTubeKind || (type >= 301 && type <= 499) || type == kDropper ||
                          type == kPhPaper);
  b.enable("PopupMenu_property", property);
  b.enable("N61", property);
}

void apply_player_rules(Builder& b, const Selected& s, const PopupContext& context) {
  // In the player and control only a Kipp valve has properties; the run items take their enabled
  // state from the caller's context.
  b.enable("PopupMenu_property", s.kind == kKippValve);
  b.enable("N6", context.run_enabled);
  b.enable("N8", context.stop_enabled);
  b.enable("N13", context.pause_enabled);
}

}  // namespace

const PopupItem* PopupModel::find(std::string_view name) const {
  for (const PopupItem& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

std::vector<std::string> PopupModel::visible_names() const {
  std::vector<std::string> names;
  for (const PopupItem& item : items)
    if (item.visible) names.push_back(item.name);
  return names;
}

PopupModel popup_menu1(const Lab& lab, BenchProgram program, const PopupContext& context) {
  const Selected s = selected(lab);
  if (program == BenchProgram::editor) {
    Builder b({kObjectItems, kEditorItems});
    // The editor hides its own N16 and N5 here because they are not in kRuleItems;
    // apply_editor_rules may show N16 again.
    for (std::string_view name : kEditorRuleItems) b.hide(name);
    apply_object_rules(b, s);
    apply_editor_rules(b, lab, s);
    return b.take();
  }
  const std::span<const ItemSpec> player_items(kPlayerItems);
  // The control gets only the first kControlItems player rows; the player gets all of them.
  Builder b({kObjectItems, program == BenchProgram::control ? player_items.first(kControlItems) : player_items});
  apply_object_rules(b, s);
  apply_player_rules(b, s, context);
  return b.take();
}

PopupModel popup_menu2() {
  PopupModel model;
  // Aggregate fields in PopupItem order: name, caption, shortcut, visible, enabled, not ticked.
  model.items.push_back({"N37", "复制图片到剪贴版", "", true, true, false});
  model.items.push_back({"N38", "保存为图片", "", true, true, false});
  return model;
}

bool popup_item_offered(const Lab& lab, std::string_view name) {
  const Selected s = selected(lab);
  // Mirrors the visibility rules item by item. Under rule a, N2 is offered unless stopper is 2 and
  // N44 unless it is 1. No valid apparatus, or any name not listed here, gives false.
  if (s.kind == 0) return false;
  if (name == "N18") return tilt_rule(s);
  if (name == "N45") return invert_rule(s);
  if (name == "N2") return stopper_rule_a(s) ? s.stopper != 2 : stopper_rule_b(s);
  if (name == "N44") return stopper_rule_a(s) && s.stopper != 1;
  if (name == "N9") return lamp(s);
  if (name == "N11" || name == "N12" || name == "N14") return s.kind == kIronStand;
  if (name == "N40") return s.kind == kFunnel;
  if (name == "N46") return s.kind == kCondenser;
  return false;
}

bool PopupCommands::run(std::string_view name) const {
  const auto it = handlers_.find(std::string(name));
  // A registered but empty std::function counts as absent and is never called.
  if (it == handlers_.end() || !it->second) return false;
  it->second();
  return true;
}

}  // namespace lab
