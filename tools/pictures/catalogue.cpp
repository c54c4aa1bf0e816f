/*
 * Maps each picture name on the sheet to a function that draws that picture. The map is built
 * once, on first use, and kept in a static. The helpers upright, inverted, tilted and turned wrap
 * a glass model and a placement transform for render_glass. plain and fixed wrap drawing functions
 * whose pictures have no mask. draw_picture looks up the row's name, calls the drawing with the
 * row and the style, and then clears the mask unless the row's mask rule is Own.
 */
#include "tools/pictures/catalogue.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/pictures/glass_models.h"
#include "tools/pictures/tool_pictures.h"

namespace pictures {
namespace {

using Drawing = std::function<Picture(const SheetRow&, Style)>;
using Model = std::function<GlassBody()>;

// Every drawing fills exactly the box given by its sheet row.
QSize size_of(const SheetRow& row) { return QSize(row.width, row.height); }

// Anchors are pixel indices, and adding 0.5 gives the pixel's centre, so anchor (12, 3) becomes
// (12.5, 3.5).
QPointF pixel_centre(const SheetRow& row, std::string_view anchor) {
  return QPointF(row.ax(anchor) + 0.5, row.ay(anchor) + 0.5);
}

// The model is built anew on each call and rendered with the identity transform, so model
// coordinates are picture pixels.
Drawing upright(Model model) {
  return [model](const SheetRow& row, Style style) {
    return render_glass(model(), style, size_of(row), QTransform());
  };
}

// Upside down: the upright picture and its mask turned over, so that the
// two masks match pixel for pixel.
Drawing inverted(Model model) {
  return [model](const SheetRow& row, Style style) {
    Picture picture = render_glass(model(), style, size_of(row), QTransform());
    // Flipping both ways equals a half turn, and applying it to the image and the mask alike keeps
    // them aligned.
    picture.image = picture.image.mirrored(true, true);
    picture.mask = picture.mask.mirrored(true, true);
    return picture;
  };
}

// Turned anticlockwise by the tilt angle with the mouth's outer corner on
// the "lip" anchor and the far end on the right edge. A picture that
// borrows another's mask has that picture's geometry.
Drawing tilted(Model model) {
  return [model](const SheetRow& row, Style style) {
    const GlassBody body = model();
    // With a borrowed mask the lip anchor is read from the row named by mask_of, so both pictures
    // put the lip on the same pixel.
    const SheetRow& shape = row.mask == MaskRule::Borrowed ? sheet_row(row.mask_of) : row;
    const QTransform placement =
        tilted_placement(body.outer, body.lip, tilt_degrees(row.name), pixel_centre(shape, "lip"), row.width - 0.5);
    return render_glass(body, style, size_of(row), placement);
  };
}

// Turned about the model point `centre`, which lands on the picture's centre.
Drawing turned(Model model, QPointF centre, double degrees) {
  return [model, centre, degrees](const SheetRow& row, Style style) {
    // The pivot lands on the picture centre, for example (24, 50) in a 48x100 row.
    const QPointF target(row.width / 2.0, row.height / 2.0);
    return render_glass(model(), style, size_of(row), turned_placement(centre, degrees, target));
  };
}

// The picture is drawn in the requested style and gets an empty mask.
Drawing plain(std::function<QImage(Style)> draw) {
  return [draw](const SheetRow&, Style style) { return Picture{draw(style), QImage()}; };
}

// The style is ignored: these pictures look the same in every style.
Drawing fixed(std::function<QImage()> draw) {
  return [draw](const SheetRow&, Style) { return Picture{draw(), QImage()}; };
}

// Keys are the names of tilted pictures. A name missing from the table tilts by 0 degrees.
const std::map<std::string, double, std::less<>>& tilt_table() {
  static const std::map<std::string, double, std::less<>> table{
      {"dsg", 90},       {"dsb100", 90},    {"dsb200", 90}, {"dsb500", 90},  {"dzxp100", 106}, {"dzxp250", 108},
      {"dydsp100", 106}, {"dpdsp100", 104}, {"djqp", 102},  {"dzfm_50", 90}, {"dgkp", 96},     {"dxkp", 96},
      {"dgkp_z", 96},    {"dxkp_z", 96},    {"dlt50", 90},  {"dlt100", 90},  {"dlt250", 90}};
  return table;
}

std::map<std::string, Drawing, std::less<>> make_drawings() {
  std::map<std::string, Drawing, std::less<>> d;
  // Test tubes: the 45-degree tube turns its mouth to the upper right about
  // the tube's middle; the 97-degree one lies with its mouth to the right,
  // 4 degrees below the horizontal.
  d["sg0"] = upright(test_tube);
  d["sg180"] = inverted(test_tube);
  // Rotates by -45 degrees about the model point (9, 48), which is placed at the picture's centre.
  d["sg45"] = turned(test_tube, {9.0, 48.0}, -45.0);
  // Unlike turned, the pivot (9, 48) is placed at (49, 12) instead of the picture's centre, and
  // -94 degrees leaves the tube 4 degrees past horizontal.
  d["sg97"] = [](const SheetRow& row, Style style) {
    return render_glass(test_tube(), style, size_of(row), turned_placement({9.0, 48.0}, -94.0, {49.0, 12.0}));
  };
  d["dsg"] = tilted(test_tube);
  // Each volume gives three names; 100 makes sb100, dzsb100 and dsb100. ml is captured by value,
  // so each entry keeps its own volume.
  for (int ml : {100, 200, 500}) {
    const std::string n = std::to_string(ml);
    d["sb" + n] = upright([ml] { return beaker(ml); });
    d["dzsb" + n] = inverted([ml] { return beaker(ml); });
    d["dsb" + n] = tilted([ml] { return beaker(ml); });
  }
  for (int ml : {100, 250}) {
    const std::string n = std::to_string(ml);
    d["zxp" + n] = upright([ml] { return conical_flask(ml); });
    d["dzxp" + n] = tilted([ml] { return conical_flask(ml); });
  }
  d["ydsp100"] = upright(round_flask);
  d["dzydsp100"] = inverted(round_flask);
  d["dydsp100"] = tilted(round_flask);
  d["pdsp100"] = upright(flat_flask);
  d["dpdsp100"] = tilted(flat_flask);
  d["blg"] = turned(hard_glass_tube, {9.0, 50.0}, 90.0);
  // Tilted, the tube stands, slightly shortened to the picture's height.
  d["dblg"] = [](const SheetRow& row, Style style) {
    QTransform placement;
    placement.translate(9.0, row.height / 2.0);
    placement.scale(0.97, 0.97);
    placement.translate(-9.0, -50.0);
    return render_glass(hard_glass_tube(), style, size_of(row), placement);
  };
  d["jqp"] = upright(gas_jar);
  d["dzjqp"] = inverted(gas_jar);
  d["djqp"] = tilted(gas_jar);
  d["uxg"] = upright(u_tube);
  d["zfm_50"] = upright(evaporating_dish);
  d["dzfm_50"] = tilted(evaporating_dish);
  // The "_z" suffix selects the brown bottles, such as gkp_z and dxkp_z.
  for (bool brown : {false, true}) {
    const std::string z = brown ? "_z" : "";
    d["gkp" + z] = upright([brown] { return bottle(true, brown); });
    d["dgkp" + z] = tilted([brown] { return bottle(true, brown); });
    d["xkp" + z] = upright([brown] { return bottle(false, brown); });
    d["dxkp" + z] = tilted([brown] { return bottle(false, brown); });
  }
  d["lng"] = upright(condenser);
  d["jtdg_2"] = upright(dropper);
  d["dzjtdg_2"] = inverted(dropper);
  d["ssddg"] = upright([] { return burette(true); });
  d["jsddg"] = upright([] { return burette(false); });
  d["ld"] = upright([] { return funnel(false); });
  d["ld_lz"] = upright([] { return funnel(true); });
  d["cjld"] = upright(long_funnel);
  d["fyld"] = upright(separating_funnel);
  d["shuic"] = upright(water_trough);
  for (int ml : {50, 100, 250}) {
    const std::string n = std::to_string(ml);
    // The upright cylinder passes false to cylinder and the tilted one passes true.
    d["lt" + n] = upright([ml] { return cylinder(ml, false); });
    d["dlt" + n] = tilted([ml] { return cylinder(ml, true); });
  }
  // Volumetric flasks turn about their centre until the mouth lies at the
  // lower left where pouring starts.
  struct Flask {
    int ml;
    double width, height, degrees;
  };
  // Half of width and height gives the pivot, so the 100 ml flask turns 138 degrees about (23,
  // 58).
  for (const Flask& f : {Flask{50, 34, 76, 140.0}, Flask{100, 46, 116, 138.0}, Flask{250, 60, 168, 139.0}}) {
    const std::string n = "_" + std::to_string(f.ml);
    const int ml = f.ml;
    d["rlp" + n] = upright([ml] { return volumetric_flask(ml, false); });
    d["grlp" + n] = upright([ml] { return volumetric_flask(ml, true); });
    d["dzrlp" + n] = inverted([ml] { return volumetric_flask(ml, true); });
    d["drlp" + n] = turned([ml] { return volumetric_flask(ml, false); }, {f.width / 2, f.height / 2}, f.degrees);
  }
  d["qpfsq_1"] = upright(kipp_body);
  d["qpfsq_2"] = upright(kipp_funnel);
  d["qpfsq_3"] = upright(kipp_valve);
  d["filter_paper"] = upright(filter_paper);
  d["dfilter_paper"] = turned(filter_paper, {24.0, 8.5}, 32.0);

  d["rshch"] = plain(combustion_spoon);
  d["ph_jc_h"] = plain(ph_test_card);
  d["ph_sz"] = plain(ph_colour_chart);
  d["wendj"] = plain(thermometer);
  d["bolb"] = plain([](Style s) { return glass_rod(s, false); });
  d["bolb_x"] = plain([](Style s) { return glass_rod(s, true); });
  d["bos"] = plain(platinum_wire);
  d["hcb"] = plain(match);
  d["blp"] = plain(glass_slide);
  d["ysbt"] = plain(cloth_strip);
  for (int v : {0, 1}) {
    const std::string n = std::to_string(v);
    d["tiejt" + n] = plain([v](Style s) { return stand_body(s, v); });
    d["tiej" + n] = plain([v](Style s) { return stand_clamp(s, v); });
    d["tieq" + n] = plain([v](Style s) { return stand_ring(s, v); });
    // Variant 0 names the gauze shimm and variant 1 names it shimm1.
    d[v == 0 ? "shimm" : "shimm1"] = plain([v](Style s) { return stand_gauze(s, v); });
  }
  d["tiej1_97"] = fixed(stand_clamp_97);
  d["jjd"] = plain(alcohol_lamp);
  d["jjd_g"] = plain(lamp_cap);
  d["jjpd"] = plain(blast_lamp);

  d["b_base"] = fixed(balance_base);
  d["b_horizontal"] = fixed(balance_beam);
  d["b_tray"] = fixed(balance_tray);
  d["b_vernier"] = fixed(balance_rider);
  d["b_weight_box"] = fixed(weight_box);
  // Each of these masses gets a picture in the box and a loose picture.
  for (int g : {5, 10, 20, 50, 100}) {
    d["b_weight_box_" + std::to_string(g)] = fixed([g] { return weight_in_box(g); });
    d["b_weight_" + std::to_string(g)] = fixed([g] { return loose_weight(g); });
  }
  d["guti"] = fixed(solid_texture);
  d["muwen"] = fixed(wood_texture);
  return d;
}

const std::map<std::string, Drawing, std::less<>>& drawings() {
  // Built on the first call and reused by every later lookup.
  static const auto table = make_drawings();
  return table;
}

}  // namespace

double tilt_degrees(std::string_view name) {
  const auto& table = tilt_table();
  const auto it = table.find(name);
  return it == table.end() ? 0.0 : it->second;
}

// Reports whether draw_picture would find a drawing for this name instead of throwing.
bool has_drawing(std::string_view name) { return drawings().count(name) > 0; }

Picture draw_picture(const SheetRow& row, Style style) {
  const auto it = drawings().find(row.name);
  // An unknown name throws std::out_of_range instead of returning an empty picture.
  if (it == drawings().end()) throw std::out_of_range("no drawing for " + std::string(row.name));
  Picture picture = it->second(row, style);
  // A row whose mask rule is not Own gets an empty mask, whatever the drawing produced.
  if (row.mask != MaskRule::Own) picture.mask = QImage();
  return picture;
}

}  // namespace pictures
