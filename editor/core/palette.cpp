/*
 * Holds the apparatus box as constant tables: two groups of palette buttons and twelve picker
 * panels, with static storage so the spans handed out stay valid for the whole run. A palette
 * button whose panel is 0 arms its tool directly. Otherwise its panel number is looked up with
 * picker_panel, and the panel's buttons carry the tools. Panel numbers in the group tables match
 * the number fields of kPanels; for example, the beaker button's 1 leads to kBeakers.
 */
#include "editor/core/palette.h"

#include <array>

namespace editor {
namespace {

// Button heights are one side for ordinary buttons and two sides for the Kipp generator and its
// parts.
constexpr int k25 = kPaletteButtonSide;
constexpr int k50 = 2 * kPaletteButtonSide;

// Group "反应器件": rows from the top, left column first.
constexpr PaletteButton kReaction[] = {
    {"SpeedButton1", "烧杯", 1, {}, k25, "beaker"},
    {"SpeedButton2", "锥形瓶", 2, {}, k25, "conical_flask"},
    {"SpeedButton3", "圆底烧瓶 100ml", 0, {104, 100}, k25, "round_flask"},
    {"SpeedButton4", "平底烧瓶 100ml", 0, {105, 100}, k25, "flat_flask"},
    {"SpeedButton16", "导管", 5, {}, k25, "tube"},
    {"SpeedButton6", "试管 50ml", 3, {}, k25, "test_tube"},
    {"SpeedButton5", "集气瓶", 0, {107, 100}, k25, "gas_jar"},
    {"SpeedButton49", "启普发生器", 8, {}, k50, "kipp"},
    {"SpeedButton7", "硬质玻璃管", 0, {106, 100}, k25, "hard_glass_tube"},
    {"SpeedButton18", "细口瓶", 6, {}, k25, "narrow_bottle"},
    {"SpeedButton22", "广口瓶", 7, {}, k25, "wide_bottle"},
    {"SpeedButton10", "长颈漏斗 50ml", 0, {210, 50}, k25, "long_funnel"},
    {"SpeedButton11", "分液漏斗 50ml", 0, {211, 50}, k25, "separating_funnel"},
    {"SpeedButton9", "漏斗 50ml", 0, {209, 50}, k25, "funnel"},
    // The dropper is armed with 4, although its hint says 2 ml.
    {"SpeedButton17", "胶头滴管 2ml", 0, {204, 4}, k25, "dropper"},
    {"SpeedButton12", "酸式滴定管 50ml", 0, {207, 50}, k25, "acid_burette"},
    {"SpeedButton13", "碱式滴定管 50ml", 0, {208, 50}, k25, "base_burette"},
    {"SpeedButton33", "蒸发皿 50ml", 0, {121, 50}, k25, "evaporating_dish"},
    {"SpeedButton8", "U型干燥管", 0, {108, 100}, k25, "drying_tube"},
    {"SpeedButton25", "水槽", 0, {212, 1000}, k25, "water_trough"},
    {"SpeedButton39", "冷凝管", 0, {203, 10}, k25, "condenser"},
    {"SpeedButton46", "容量瓶", 12, {}, k25, "volumetric_flask"},
    {"SpeedButton40", "量筒", 10, {}, k25, "cylinder"},
};

// Group "辅助器件".
constexpr PaletteButton kAuxiliary[] = {
    {"SpeedButton14", "铁架台", 4, {}, k25, "iron_stand"},
    {"SpeedButton15", "酒精灯", 0, {302, 0}, k25, "alcohol_lamp"},
    {"SpeedButton26", "温度计", 0, {303, 100}, k25, "thermometer"},
    {"SpeedButton45", "酒精喷灯", 0, {315, 0}, k25, "blast_lamp"},
    {"SpeedButton32", "玻璃棒", 9, {}, k25, "glass_rod"},
    {"SpeedButton41", "铂丝", 0, {312, 0}, k25, "platinum_wire"},
    {"SpeedButton48", "燃烧匙", 0, {286, 0}, k25, "combustion_spoon"},
    {"SpeedButton27", "木块", 0, {316, 1}, k25, "wood_block"},
    {"SpeedButton42", "PH试纸", 11, {}, k25, "ph_paper"},
    {"SpeedButton31", "曲线对象", 0, {3000, 1}, k25, "curve"},
    {"SpeedButton51", "天平", 0, {305, 0}, k25, "balance"},
    {"SpeedButton44", "玻璃片", 0, {317, 0}, k25, "glass_slide"},
    {"SpeedButton47", "有色布条", 0, {319, 0}, k25, "cloth_strip"},
    {"SpeedButton50", "碱金属", 0, {320, 0}, k25, "alkali_metal"},
    {"SpeedButton43", "火柴棒", 0, {314, 0}, k25, "match"},
    {"SpeedButton52", "滤纸", 0, {290, 0}, k25, "filter_paper"},
    {"SpeedButton30", "注释对象", 0, {1000, 1}, k25, "annotation"},
    {"SpeedButton23", "图片对象", 0, {318, 0}, k25, "picture"},
    {"SpeedButton24", "按钮对象", 0, {2000, 0}, k25, "button"},
};

// Groups in display order, the reaction group first. In both groups a button with a nonzero panel
// leaves its Tool at {0, 0}, the pointer's value, and arms nothing itself.
constexpr std::array<PaletteGroup, 2> kGroups{{
    {"OutlookGroup1", "反应器件", kReaction},
    {"OutlookGroup3", "辅助器件", kAuxiliary},
}};

// Each picker array fills one panel. A panel's buttons all arm the same kind with different sizes
// or variants, except the Kipp panel, whose three parts have different kinds.
constexpr PickerButton kBeakers[] = {
    {"SpeedButton1", "烧杯 100ml", "", {102, 100}, k25, "beaker_100"},
    {"SpeedButton2", "烧杯 200ml", "", {102, 200}, k25, "beaker_200"},
    {"SpeedButton3", "烧杯 500ml", "", {102, 500}, k25, "beaker_500"},
};
constexpr PickerButton kConicalFlasks[] = {
    {"SpeedButton6", "锥形瓶 100ml", "", {103, 100}, k25, "conical_flask_100"},
    {"SpeedButton7", "锥形瓶 250ml", "", {103, 250}, k25, "conical_flask_250"},
};
// A test tube's size is its slant in degrees.
constexpr PickerButton kTestTubes[] = {
    {"SpeedButton11", "试管 50ml（竖直）", "", {101, 0}, k25, "test_tube_0"},
    {"SpeedButton12", "试管 50ml（倾斜45度）", "", {101, 45}, k25, "test_tube_45"},
    {"SpeedButton13", "试管 50ml（管口略向下倾斜，用于加热固体）", "", {101, 97}, k25, "test_tube_97"},
};
// The two stand variants differ only in the size value, 0 or 1.
constexpr PickerButton kStands[] = {
    {"SpeedButton4", "铁架台（铁夹固定不动）", "", {301, 0}, k25, "iron_stand_0"},
    {"SpeedButton5", "铁架台（铁夹随所夹的仪器转动）", "", {301, 1}, k25, "iron_stand_1"},
};
// The third and fourth buttons repeat variants 1 and 2.
constexpr PickerButton kTubes[] = {
    {"SpeedButton8", "导管（先竖直后水平）", "", {1001, 1}, k25, "tube_1"},  {"SpeedButton9", "导管（先水平后竖直）", "", {1001, 2}, k25, "tube_2"},
    {"SpeedButton10", "导管（先竖直后水平）", "", {1001, 1}, k25, "tube_1"}, {"SpeedButton14", "导管（先水平后竖直）", "", {1001, 2}, k25, "tube_2"},
    {"SpeedButton15", "水平导管", "", {1001, 3}, k25, "tube_3"}, {"SpeedButton16", "竖直导管", "", {1001, 4}, k25, "tube_4"},
    {"SpeedButton17", "倾斜导管", "", {1001, 5}, k25, "tube_5"},
};
constexpr PickerButton kNarrowBottles[] = {
    {"SpeedButton18", "细口瓶 100ml", "", {202, 100}, k25, "narrow_bottle_100"},
    {"SpeedButton19", "细口瓶 1000ml", "", {202, 1000}, k25, "narrow_bottle_1000"},
};
constexpr PickerButton kWideBottles[] = {
    {"SpeedButton20", "广口瓶 100ml", "", {201, 100}, k25, "wide_bottle_100"},
    {"SpeedButton21", "广口瓶 1000ml", "", {201, 1000}, k25, "wide_bottle_1000"},
};
// The Kipp parts use the double height, matching the 50-high panel 8 below.
constexpr PickerButton kKipp[] = {
    {"SpeedButton22", "启普发生器主体", "", {287, 200}, k50, "kipp_body"},
    {"SpeedButton23", "启普发生器漏斗", "", {288, 150}, k50, "kipp_funnel"},
    {"SpeedButton26", "启普发生器阀门", "", {289, 2}, k50, "kipp_valve"},
};
constexpr PickerButton kRods[] = {
    {"SpeedButton24", "竖直的玻璃棒", "", {311, 1}, k25, "glass_rod_1"},
    {"SpeedButton25", "倾斜的玻璃棒", "", {311, 2}, k25, "glass_rod_2"},
};
// Only the measuring cylinders and volumetric flasks carry a caption; every other picker button
// leaves it empty.
constexpr PickerButton kCylinders[] = {
    {"SpeedButton29", "量筒 50ml", "50ml", {213, 50}, k25, "cylinder_50"},
    {"SpeedButton30", "量筒 100ml", "100ml", {213, 100}, k25, "cylinder_100"},
    {"SpeedButton31", "量筒 250ml", "250ml", {213, 250}, k25, "cylinder_250"},
};
constexpr PickerButton kPhPapers[] = {
    {"SpeedButton33", "PH试纸 检测卡", "", {291, 1}, k25, "ph_card"},
    {"SpeedButton34", "PH试纸 比色卡", "", {291, 2}, k25, "ph_chart"},
};
constexpr PickerButton kVolumetricFlasks[] = {
    {"SpeedButton32", "容量瓶 50ml", "50ml", {214, 50}, k25, "volumetric_flask_50"},
    {"SpeedButton35", "容量瓶 100ml", "100ml", {214, 100}, k25, "volumetric_flask_100"},
    {"SpeedButton36", "容量瓶 250ml", "250ml", {214, 250}, k25, "volumetric_flask_250"},
};

// Each panel's width is its button count times the button side, and its height is the button
// height. So 3 beakers give 75 by 25, 7 tubes give 175 by 25, and the 3 Kipp parts give 75 by 50.
constexpr std::array<PickerPanel, 12> kPanels{{
    {1, 75, 25, kBeakers},
    {2, 50, 25, kConicalFlasks},
    {3, 75, 25, kTestTubes},
    {4, 50, 25, kStands},
    {5, 175, 25, kTubes},
    {6, 50, 25, kNarrowBottles},
    {7, 50, 25, kWideBottles},
    {8, 75, 50, kKipp},
    {9, 50, 25, kRods},
    {10, 75, 25, kCylinders},
    {11, 50, 25, kPhPapers},
    {12, 75, 25, kVolumetricFlasks},
}};

}  // namespace

// Returns a view of the static group table, not a copy.
std::span<const PaletteGroup> palette_groups() { return kGroups; }

std::span<const PickerPanel> picker_panels() { return kPanels; }

// Linear search over the twelve panels by number; the returned pointer refers to the static table.
const PickerPanel* picker_panel(int number) {
  for (const PickerPanel& p : kPanels)
    if (p.number == number) return &p;
  // Any number outside 1..12 returns null, so callers must check before using the panel.
  return nullptr;
}

}  // namespace editor
