#pragma once
// Pictures of tools and parts that have no mask: spoon, pH paper,
// thermometer, glass rods, platinum wire, match, glass slide, cloth strip,
// iron stands, lamps, the balance with its weights, and the two textures.
// Each is drawn at the size the picture sheet gives for its name.

#include <QImage>
#include <QPainter>
#include <string_view>

#include "tools/pictures/style.h"

namespace pictures {

// A picture being drawn: a white image of the sheet's size for `name` and
// an antialiasing painter on it. `done` ends the painting and settles the
// near-white fringes.
class Sketch {
 public:
  explicit Sketch(std::string_view name);
  QPainter& painter() { return painter_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  QImage done();

 private:
  QImage image_;
  QPainter painter_;
};

QImage combustion_spoon(Style style);
QImage ph_test_card(Style style);
QImage ph_colour_chart(Style style);
QImage thermometer(Style style);
QImage glass_rod(Style style, bool slanting);
QImage platinum_wire(Style style);
QImage match(Style style);
QImage glass_slide(Style style);
QImage cloth_strip(Style style);

QImage stand_body(Style style, int variant);
QImage stand_clamp(Style style, int variant);
QImage stand_clamp_97();
QImage stand_ring(Style style, int variant);
QImage stand_gauze(Style style, int variant);

QImage alcohol_lamp(Style style);
QImage lamp_cap(Style style);
QImage blast_lamp(Style style);

QImage balance_base();
QImage balance_beam();
QImage balance_tray();
QImage balance_rider();
QImage weight_box();
QImage weight_in_box(int grams);
QImage loose_weight(int grams);

QImage solid_texture();
QImage wood_texture();

}  // namespace pictures
