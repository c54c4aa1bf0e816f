#include "tools/pictures/picture_sheet.h"

#include <stdexcept>
#include <string>

namespace pictures {

const Anchor* SheetRow::anchor(std::string_view anchor_name) const {
  for (const Anchor& a : anchors)
    if (a.name == anchor_name) return &a;
  return nullptr;
}

int SheetRow::ax(std::string_view anchor_name) const {
  const Anchor* a = anchor(anchor_name);
  return a ? a->x : width / 2;
}

int SheetRow::ay(std::string_view anchor_name) const {
  const Anchor* a = anchor(anchor_name);
  return a ? a->y : height / 2;
}

std::string SheetRow::file_name() const { return std::string(name) + (name == "muwen" ? ".jpg" : ".bmp"); }

std::string SheetRow::mask_file_name() const {
  return mask == MaskRule::Own ? "_" + std::string(name) + ".bmp" : std::string();
}

namespace {

constexpr Folder S = Folder::Sets;
constexpr Folder F = Folder::Fixed;
constexpr Folder B = Folder::Balance;
constexpr MaskRule Own = MaskRule::Own;
constexpr MaskRule None = MaskRule::None;
constexpr MaskRule Borrowed = MaskRule::Borrowed;
constexpr MaskRule Itself = MaskRule::Itself;

// Tilted pictures lie with the mouth at the lower left. The anchors are the
// spout (where pouring starts and the stream is drawn from), the wedge base
// line from wedge_left to wedge_right (the contents of a tilted vessel are a
// triangle on that line rising toward wedge_right), and lip, the pixel on
// which the outer corner of the mouth is drawn.
std::vector<SheetRow> make_sheet() {
  // clang-format off
  return {
      // Test tubes: upright, inverted, 45 degrees, 97 degrees (lying, mouth
      // right), tilted.
      {"sg0", S, 18, 96, Own, "",
       {{"in_mouth", 9, 5}, {"in_base", 9, 92}, {"stopper_tl", 2, 0}, {"stopper_br", 16, 10}}},
      {"sg180", S, 18, 96, Own, "",
       {{"in_mouth", 8, 90}, {"in_base", 8, 3}, {"stopper_tl", 2, 86}, {"stopper_br", 16, 96}}},
      {"sg45", S, 80, 80, Own, "", {{"in_mouth", 68, 12}, {"in_base", 10, 70}, {"mouth", 69, 9}}},
      {"sg97", S, 98, 26, Own, "",
       {{"in_mouth", 92, 16}, {"in_base", 6, 11}, {"stopper_tl", 86, 9}, {"stopper_br", 97, 20}}},
      {"dsg", S, 89, 17, Own, "",
       {{"spout", 0, 17}, {"lip", 0, 16}, {"wedge_left", 1, 15}, {"wedge_right", 87, 15}, {"in_far", 84, 8}}},
      // Beakers.
      {"sb100", S, 36, 47, Own, "", {{"in_mouth", 18, 4}, {"in_base", 18, 44}}},
      {"sb200", S, 47, 59, Own, "", {{"in_mouth", 23, 4}, {"in_base", 23, 56}}},
      {"sb500", S, 69, 83, Own, "", {{"in_mouth", 34, 4}, {"in_base", 34, 80}}},
      {"dzsb100", S, 36, 47, Own, "", {{"in_mouth", 17, 42}, {"in_base", 17, 2}}},
      {"dzsb200", S, 47, 59, Own, "", {{"in_mouth", 23, 54}, {"in_base", 23, 2}}},
      {"dzsb500", S, 69, 83, Own, "", {{"in_mouth", 34, 78}, {"in_base", 34, 2}}},
      {"dsb100", S, 47, 36, Own, "",
       {{"spout", 1, 35}, {"lip", 0, 35}, {"wedge_left", 1, 35}, {"wedge_right", 45, 35}, {"in_far", 42, 31}}},
      {"dsb200", S, 59, 47, Own, "",
       {{"spout", 1, 46}, {"lip", 0, 46}, {"wedge_left", 1, 46}, {"wedge_right", 57, 46}, {"in_far", 54, 42}}},
      {"dsb500", S, 83, 69, Own, "",
       {{"spout", 1, 68}, {"lip", 0, 68}, {"wedge_left", 1, 68}, {"wedge_right", 81, 68}, {"in_far", 78, 64}}},
      // Conical flasks.
      {"zxp100", S, 48, 60, Own, "",
       {{"in_mouth", 24, 4}, {"in_base", 24, 56}, {"stopper_tl", 18, 1}, {"stopper_br", 31, 10}}},
      {"zxp250", S, 62, 74, Own, "",
       {{"in_mouth", 31, 4}, {"in_base", 31, 70}, {"stopper_tl", 23, 1}, {"stopper_br", 39, 10}}},
      {"dzxp100", S, 64, 55, Own, "",
       {{"spout", 12, 41}, {"lip", 11, 41}, {"wedge_left", 12, 41}, {"wedge_right", 62, 41}, {"in_far", 58, 38}}},
      {"dzxp250", S, 83, 75, Own, "",
       {{"spout", 16, 55}, {"lip", 15, 55}, {"wedge_left", 16, 55}, {"wedge_right", 81, 55}, {"in_far", 77, 52}}},
      // Round-bottom and flat-bottom flasks.
      {"ydsp100", S, 48, 90, Own, "",
       {{"in_mouth", 24, 4}, {"in_base", 24, 86}, {"stopper_tl", 18, 0}, {"stopper_br", 31, 10}}},
      {"dzydsp100", S, 48, 90, Own, "",
       {{"in_mouth", 23, 85}, {"in_base", 23, 3}, {"stopper_tl", 17, 80}, {"stopper_br", 30, 90}}},
      {"dydsp100", S, 86, 61, Own, "",
       {{"spout", 9, 46}, {"lip", 8, 46}, {"wedge_left", 9, 46}, {"wedge_right", 84, 46}, {"in_far", 80, 24}}},
      {"pdsp100", S, 50, 86, Own, "",
       {{"in_mouth", 25, 4}, {"in_base", 25, 82}, {"stopper_tl", 19, 0}, {"stopper_br", 33, 10}}},
      {"dpdsp100", S, 86, 60, Own, "",
       {{"spout", 9, 46}, {"lip", 8, 46}, {"wedge_left", 9, 46}, {"wedge_right", 84, 46}, {"in_far", 80, 24}}},
      // Hard-glass tube, lying and open at both ends; tilted it stands.
      {"blg", S, 100, 18, Own, "",
       {{"in_left", 2, 9}, {"in_right", 97, 9}, {"stopper_left", 1, 1}, {"stopper_right", 98, 17}}},
      {"dblg", S, 18, 97, Own, "",
       {{"spout", 1, 96}, {"lip", 0, 96}, {"wedge_left", 2, 96}, {"wedge_right", 16, 96}, {"in_far", 9, 90}}},
      // Gas jar.
      {"jqp", S, 38, 62, Own, "",
       {{"in_mouth", 19, 4}, {"in_base", 19, 58}, {"stopper_tl", 10, 0}, {"stopper_br", 28, 10}}},
      {"dzjqp", S, 38, 62, Own, "",
       {{"in_mouth", 18, 57}, {"in_base", 18, 3}, {"stopper_tl", 10, 52}, {"stopper_br", 28, 62}}},
      {"djqp", S, 56, 42, Own, "",
       {{"spout", 1, 34}, {"lip", 0, 35}, {"wedge_left", 5, 35}, {"wedge_right", 54, 35}, {"in_far", 50, 24}}},
      // U drying tube: two arms with a mouth each.
      {"uxg", S, 50, 88, Own, "",
       {{"in_left_arm", 9, 6}, {"in_right_arm", 41, 6}, {"in_bend", 25, 80},
        {"stopper_left_tl", 2, 1}, {"stopper_right_br", 48, 11}}},
      // Evaporating dish (porcelain).
      {"zfm_50", S, 40, 17, Own, "", {{"in_bowl", 20, 10}, {"in_rim", 5, 3}}},
      {"dzfm_50", S, 17, 40, Own, "",
       {{"spout", 0, 40}, {"lip", 0, 39}, {"wedge_left", 1, 39}, {"wedge_right", 15, 39}, {"in_far", 11, 20}}},
      // Wide-mouth and narrow-mouth bottles; the brown 1000 ml ones share the
      // 100 ml masks.
      {"gkp", S, 32, 56, Own, "",
       {{"in_mouth", 16, 4}, {"in_base", 16, 52}, {"stopper_tl", 8, 0}, {"stopper_br", 24, 12}}},
      {"dgkp", S, 50, 36, Own, "",
       {{"spout", 2, 29}, {"lip", 0, 29}, {"wedge_left", 3, 29}, {"wedge_right", 48, 29}, {"in_far", 46, 26}}},
      {"gkp_z", S, 32, 56, Borrowed, "gkp", {}},
      {"dgkp_z", S, 50, 36, Borrowed, "dgkp", {}},
      {"xkp", S, 32, 58, Own, "",
       {{"in_mouth", 16, 4}, {"in_base", 16, 54}, {"stopper_tl", 10, 0}, {"stopper_br", 22, 11}}},
      {"dxkp", S, 53, 36, Own, "",
       {{"spout", 2, 29}, {"lip", 0, 29}, {"wedge_left", 3, 29}, {"wedge_right", 51, 29}, {"in_far", 49, 26}}},
      {"xkp_z", S, 32, 58, Borrowed, "xkp", {}},
      {"dxkp_z", S, 53, 36, Borrowed, "dxkp", {}},
      // Condenser: inlet at the upper left, outlet at the lower right.
      {"lng", S, 184, 72, Itself, "",
       {{"inlet", 2, 17}, {"outlet", 182, 66}, {"on_outlet", 181, 70}, {"on_inlet", 3, 17}}},
      // Dropper: rubber bulb on top, tip at the bottom.
      {"jtdg_2", S, 14, 108, Own, "", {{"in_tube", 7, 60}, {"in_tip", 7, 100}, {"tip", 7, 107}}},
      {"dzjtdg_2", S, 14, 108, Own, "", {{"in_tube", 6, 47}, {"in_tip", 6, 7}, {"tip", 6, 0}}},
      // Burettes: the liquid strip is columns 0..14 and ends 16 px above the
      // bottom; reading 0 at row 35, 50 at row 234; outlet 13 px left of the
      // centre.
      {"ssddg", S, 40, 250, Own, "",
       {{"in_zero", 8, 36}, {"in_fifty", 8, 232}, {"strip_tl", 0, 13},
        {"strip_br", 14, 233}, {"outlet", 7, 249}, {"on_stopcock", 20, 239}}},
      {"jsddg", S, 40, 250, Own, "",
       {{"in_zero", 8, 36}, {"in_fifty", 8, 232}, {"strip_tl", 0, 13},
        {"strip_br", 14, 233}, {"outlet", 7, 249}, {"on_pinch", 8, 238}}},
      // Funnels: cone apex at the centre, stem below; the liquid of the funnel
      // fills the cone only (down to 30 px above the bottom).
      {"ld", S, 44, 60, Own, "",
       {{"in_cone", 22, 20}, {"in_near_apex", 22, 28}, {"apex", 22, 30}, {"rim_left", 2, 2}, {"rim_right", 42, 2}}},
      {"ld_lz", S, 44, 60, Borrowed, "ld", {{"on_paper", 22, 12}, {"apex", 22, 30}}},
      {"cjld", S, 28, 100, Own, "", {{"in_cone", 14, 10}, {"in_stem", 14, 60}, {"apex", 14, 22}}},
      {"fyld", S, 40, 110, Own, "",
       {{"in_bulb", 20, 20}, {"in_bulb_low", 20, 32}, {"stream_start", 20, 39},
        {"on_stopcock", 31, 39}, {"on_stopper", 20, 2}}},
      // Water trough.
      {"shuic", S, 150, 70, Own, "", {{"in_water", 75, 40}, {"in_base", 75, 66}}},
      // Measuring cylinders: the scale sits on the right, the lip on the left.
      {"lt50", S, 50, 118, Own, "", {{"in_mouth", 15, 4}, {"in_base", 15, 111}}},
      {"lt100", S, 56, 166, Own, "", {{"in_mouth", 14, 4}, {"in_base", 14, 159}}},
      {"lt250", S, 62, 219, Own, "", {{"in_mouth", 16, 4}, {"in_base", 16, 212}}},
      {"dlt50", S, 117, 21, Own, "",
       {{"spout", 2, 20}, {"lip", 0, 20}, {"wedge_left", 2, 20}, {"wedge_right", 115, 20}, {"in_far", 110, 10}}},
      {"dlt100", S, 165, 25, Own, "",
       {{"spout", 2, 24}, {"lip", 0, 24}, {"wedge_left", 2, 24}, {"wedge_right", 163, 24}, {"in_far", 158, 12}}},
      {"dlt250", S, 218, 26, Own, "",
       {{"spout", 2, 25}, {"lip", 0, 25}, {"wedge_left", 3, 25}, {"wedge_right", 216, 25}, {"in_far", 211, 12}}},
      // Volumetric flasks: the stoppered ones share the open ones' masks;
      // tilted they lie turned about their centre with the mouth at the lower
      // left; inverted they stand on their stopper.
      {"rlp_50", S, 34, 76, Own, "", {{"in_neck", 17, 20}, {"in_bulb", 17, 62}}},
      {"rlp_100", S, 46, 116, Own, "", {{"in_neck", 23, 20}, {"in_bulb", 23, 95}}},
      {"rlp_250", S, 60, 168, Own, "", {{"in_neck", 30, 20}, {"in_bulb", 30, 140}}},
      {"grlp_50", S, 34, 76, Borrowed, "rlp_50", {{"on_stopper", 17, 2}}},
      {"grlp_100", S, 46, 116, Borrowed, "rlp_100", {{"on_stopper", 23, 2}}},
      {"grlp_250", S, 60, 168, Borrowed, "rlp_250", {{"on_stopper", 30, 2}}},
      {"dzrlp_50", S, 34, 76, Own, "", {{"in_neck", 16, 55}, {"in_bulb", 16, 13}, {"on_stopper", 16, 73}}},
      {"dzrlp_100", S, 46, 116, Own, "", {{"in_neck", 22, 95}, {"in_bulb", 22, 20}, {"on_stopper", 22, 113}}},
      {"dzrlp_250", S, 60, 168, Own, "", {{"in_neck", 29, 147}, {"in_bulb", 29, 27}, {"on_stopper", 29, 165}}},
      {"drlp_50", S, 64, 70, Own, "", {{"spout", 8, 64}, {"in_bulb", 47, 17}}},
      {"drlp_100", S, 98, 104, Own, "", {{"spout", 10, 95}, {"in_bulb", 75, 23}}},
      {"drlp_250", S, 138, 148, Own, "", {{"spout", 14, 137}, {"in_bulb", 107, 30}}},
      // Kipp generator: body (shelf 36 px above the bottom, funnel seat on
      // the axis 4 px right of the centre, valve seat 34 px right of and
      // 27 px above the centre), funnel (stem: the lowest 100 px, bulb the 50
      // above), valve (nozzle at (17, 14): 8 px right of and 2 px below its
      // centre; it is its own mask).
      {"qpfsq_1", S, 84, 130, Own, "",
       {{"in_lower", 46, 112}, {"in_middle", 46, 58}, {"in_waist", 46, 96},
        {"shelf", 46, 94}, {"funnel_seat", 46, 17}, {"valve_seat", 76, 38}}},
      {"qpfsq_2", S, 52, 160, Own, "", {{"in_bulb", 26, 34}, {"in_stem", 26, 120}, {"in_stem_top", 26, 65}}},
      {"qpfsq_3", S, 18, 24, Itself, "", {{"nozzle", 17, 14}, {"on_barrel", 9, 18}}},
      // Filter paper: a folded paper tray; tilted, it tips to the left.
      {"filter_paper", S, 48, 16, Own, "", {{"in_tray", 24, 10}, {"in_corner", 6, 12}}},
      {"dfilter_paper", S, 48, 38, Own, "", {{"spout", 0, 38}, {"in_tray", 24, 19}}},
      // Tools drawn from one picture.
      {"rshch", S, 15, 132, None, "",
       {{"bowl_rim", 7, 122}, {"bowl_left", 2, 122}, {"bowl_right", 12, 122},
        {"on_handle", 7, 60}, {"on_bowl", 7, 126}}},
      {"ph_jc_h", S, 80, 14, None, "", {{"on_middle", 40, 7}}},
      {"ph_sz", S, 172, 34, None, "", {{"on_ph1", 9, 10}, {"on_ph14", 165, 10}}},
      {"wendj", S, 14, 140, None, "",
       {{"foot", 7, 140}, {"column_base", 7, 132}, {"zero", 7, 125}, {"hundred", 7, 25}, {"on_bulb", 7, 135}}},
      {"bolb", S, 6, 130, None, "", {{"top", 3, 0}, {"bottom", 3, 129}, {"on_middle", 3, 65}}},
      {"bolb_x", S, 47, 124, None, "", {{"top", 1, 0}, {"bottom", 45, 123}, {"on_middle", 23, 62}}},
      {"bos", S, 50, 90, None, "", {{"tip", 3, 88}, {"on_handle", 40, 15}}},
      {"hcb", S, 36, 8, None, "", {{"head", 5, 4}, {"on_head", 5, 4}, {"on_stick", 25, 4}}},
      {"blp", S, 56, 5, None, "", {{"on_face", 28, 2}}},
      {"ysbt", S, 10, 36, None, "", {{"on_cloth", 5, 18}}},
      // Iron stands: variant 0 has its rod on the left and holds vessels 7 px
      // right of its centre; variant 1 has its rod on the right and a clamp
      // head that turns with what it holds (0, 45, 90 degrees, and a picture
      // of its own for 97 degrees). Vessels on the foot plate stand 7 px above
      // the picture's bottom. Clamp and ring heights run from 30 to 200 px.
      {"tiejt0", S, 100, 260, None, "",
       {{"foot_plate", 50, 253}, {"on_rod", 6, 130}, {"on_plate", 50, 256},
        {"clamp_at_30", 6, 230}, {"clamp_at_200", 6, 60}}},
      {"tiej0", S, 69, 15, None, "", {{"grip", 57, 7}, {"on_boss", 6, 7}}},
      {"tieq0", S, 88, 10, None, "", {{"ring_centre", 57, 5}, {"on_boss", 6, 5}}},
      {"shimm", S, 64, 6, None, "", {{"on_gauze", 32, 2}}},
      {"tiejt1", S, 52, 250, None, "",
       {{"foot_plate", 26, 243}, {"on_rod", 46, 125}, {"on_plate", 26, 246},
        {"clamp_at_30", 46, 220}, {"clamp_at_200", 46, 50}}},
      {"tiej1", S, 30, 30, None, "", {{"grip", 11, 11}, {"on_back", 19, 11}}},
      {"tieq1", S, 45, 10, None, "", {{"ring_centre", 20, 5}, {"on_boss", 41, 5}}},
      {"shimm1", S, 36, 6, None, "", {{"on_gauze", 18, 2}}},
      {"tiej1_97", F, 34, 34, None, "", {{"grip", 13, 14}}},
      // Lamps: the wick of the alcohol lamp is at its centre 17 px above the
      // middle; the cap goes 16 px right of the lamp's left edge; the blast
      // lamp's nozzle is 6 px left of its centre, 45 px above it.
      {"jjd", S, 56, 44, None, "", {{"wick", 28, 5}, {"on_body", 28, 34}}},
      {"jjd_g", S, 24, 18, None, "", {{"on_cap", 12, 3}}},
      {"jjpd", S, 50, 96, None, "", {{"nozzle", 19, 3}, {"on_tank", 25, 75}}},
      // Balance (fixed folder): the needle turns about (141, 116) of the base,
      // 110 px long, which is also where the beam turns (7 px left of and
      // 22 px below the base's centre); the beam's pivot is 18 px left of its
      // centre, its pans hang 92 px either side, the rider runs 13 px below
      // it; loads stand 8 px below the top of the tray picture.
      {"b_base", B, 296, 188, None, "",
       {{"pivot", 141, 116}, {"needle_tip", 141, 6}, {"left_pan", 49, 116}, {"right_pan", 233, 116},
        {"on_pillar", 141, 135}}},
      {"b_horizontal", B, 232, 36, None, "",
       {{"pivot", 98, 18}, {"left_hook", 6, 18}, {"right_hook", 190, 18},
        {"rider_zero", 47, 31}, {"on_pivot", 98, 18}}},
      {"b_tray", B, 80, 44, None, "", {{"load_line", 40, 8}, {"on_post", 40, 16}}},
      {"b_vernier", B, 8, 12, None, "", {{"on_rider", 4, 6}}},
      {"b_weight_box", B, 140, 80, None, "",
       {{"home_5", 60, 29}, {"home_10", 95, 29}, {"home_20a", 120, 30},
        {"home_20b", 118, 13}, {"home_50", 77, 14}, {"home_100", 31, 19}}},
      {"b_weight_box_5", B, 10, 10, None, "", {{"on_weight", 5, 5}}},
      {"b_weight_box_10", B, 12, 12, None, "", {{"on_weight", 6, 6}}},
      {"b_weight_box_20", B, 14, 14, None, "", {{"on_weight", 7, 7}}},
      {"b_weight_box_50", B, 18, 16, None, "", {{"on_weight", 9, 8}}},
      {"b_weight_box_100", B, 24, 22, None, "", {{"on_weight", 12, 11}}},
      {"b_weight_5", B, 10, 13, None, "", {{"on_weight", 5, 9}}},
      {"b_weight_10", B, 12, 15, None, "", {{"on_weight", 6, 10}}},
      {"b_weight_20", B, 14, 18, None, "", {{"on_weight", 7, 12}}},
      {"b_weight_50", B, 18, 22, None, "", {{"on_weight", 9, 15}}},
      {"b_weight_100", B, 22, 27, None, "", {{"on_weight", 11, 18}}},
      // Textures (fixed folder): the solid texture laid into solid heaps, at
      // least as large as the largest vessel, and the wood of the wooden
      // blocks, at least 800 x 600.
      {"guti", F, 300, 300, None, "", {}},
      {"muwen", F, 800, 600, None, "", {}},
  // clang-format on
  };
}

}  // namespace

const std::vector<SheetRow>& picture_sheet() {
  static const std::vector<SheetRow> sheet = make_sheet();
  return sheet;
}

const SheetRow* find_sheet_row(std::string_view name) {
  for (const SheetRow& row : picture_sheet())
    if (row.name == name) return &row;
  return nullptr;
}

const SheetRow& sheet_row(std::string_view name) {
  const SheetRow* row = find_sheet_row(name);
  if (!row) throw std::out_of_range("no picture named " + std::string(name) + " on the sheet");
  return *row;
}

}  // namespace pictures
