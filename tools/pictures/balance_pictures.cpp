// The pan balance and its weight box, in the fixed folder res/balance.

#include <string>

#include "tools/pictures/parts.h"
#include "tools/pictures/picture_sheet.h"
#include "tools/pictures/tool_pictures.h"

namespace pictures {
namespace {

constexpr Style kStyle = Style::Shaded;

// Where each weight rests in the box (the box's centre plus its home offset)
// and how large it is, in box picture pixels.
struct Home {
  int grams;
  double x, y, r;
};
constexpr Home kHomes[] = {{100, 31, 19, 11},  {50, 77, 14, 8},   {20, 118, 13, 6.5},
                           {20, 120, 30, 6.5}, {10, 95, 29, 5.5}, {5, 60, 29, 4.5}};

}  // namespace

QImage balance_base() {
  Sketch s("b_base");
  QPainter& p = s.painter();
  // Scale plate at the top, which the needle (drawn by the lab from the
  // pivot at (141, 116), 110 px long) points at, on a slim post.
  paint_part(p, kStyle, rect_path(139.5, 10.0, 3.0, 104.0), Stuff::Metal, QLineF(139.5, 0, 142.5, 0));
  const QPainterPath plate = rect_path(119.5, 0.5, 43.0, 11.0, 2.0);
  p.fillPath(plate, QColor(240, 238, 228));
  p.strokePath(plate, hair_pen(QColor(80, 80, 84)));
  p.setPen(hair_pen(QColor(40, 40, 44)));
  for (int k = -5; k <= 5; ++k) {
    const double x = 141.0 + k * 1.92 + 0.5;
    p.drawLine(QLineF(x, 2.0, x, k == 0 ? 8.0 : k % 5 == 0 ? 7.0 : 5.0));
  }
  // Pillar with the bearing block the beam turns on.
  paint_part(p, kStyle, rect_path(134.0, 120.0, 14.0, 30.0, 1.0), Stuff::Metal, QLineF(134, 0, 148, 0));
  paint_part(p, kStyle, polygon_path({{131.0, 122.0}, {151.0, 122.0}, {146.0, 113.0}, {136.0, 113.0}}),
             Stuff::DarkMetal);
  // Base box with its feet and a levelling screw.
  paint_part(p, kStyle, polygon_path({{44.0, 144.0}, {252.0, 144.0}, {256.0, 150.0}, {40.0, 150.0}}), Stuff::Metal,
             QLineF(0, 144, 0, 150));
  paint_part(p, kStyle, rect_path(40.0, 150.0, 216.0, 30.0, 2.0), Stuff::DarkMetal, QLineF(0, 150, 0, 180));
  for (double x : {48.0, 234.0}) paint_part(p, kStyle, rect_path(x, 180.0, 14.0, 7.5, 1.5), Stuff::DarkMetal);
  paint_part(p, kStyle, ellipse_path({220.0, 165.0}, 5.0, 5.0), Stuff::Metal);
  return s.done();
}

QImage balance_beam() {
  // Pivot at (98, 18); pans hang at 92 px either side; the rider's scale is
  // 13 px below the beam, from 0 g at column 47 to 5 g at column 159.
  Sketch s("b_horizontal");
  QPainter& p = s.painter();
  paint_part(p, kStyle, rect_path(36.0, 28.5, 134.0, 5.0, 1.0), Stuff::Metal, QLineF(0, 28.5, 0, 33.5));
  p.setPen(hair_pen(QColor(30, 30, 34)));
  for (int k = 0; k <= 10; ++k) {
    const double x = 47.0 + k * 11.2 + 0.5;
    p.drawLine(QLineF(x, 28.8, x, k % 2 == 0 ? 31.5 : 30.3));
  }
  for (double x : {39.0, 165.0}) paint_part(p, kStyle, rect_path(x, 20.0, 2.0, 9.0), Stuff::Metal);
  paint_part(p, kStyle,
             polygon_path({{2.0, 16.2}, {98.0, 13.5}, {194.0, 16.2}, {194.0, 19.8}, {98.0, 22.5}, {2.0, 19.8}}),
             Stuff::Metal, QLineF(0, 13, 0, 23));
  for (double x : {6.0, 190.0})
    paint_part(p, kStyle, polygon_path({{x - 3.5, 16.5}, {x + 3.5, 16.5}, {x, 12.0}}), Stuff::DarkMetal);
  for (double x : {0.5, 193.5}) paint_part(p, kStyle, rect_path(x, 15.0, 3.0, 6.0, 1.0), Stuff::Brass);
  paint_part(p, kStyle, rect_path(92.0, 11.0, 12.0, 14.0, 2.0), Stuff::DarkMetal);
  paint_part(p, kStyle, ellipse_path({98.0, 18.0}, 2.0, 2.0), Stuff::Metal);
  return s.done();
}

QImage balance_tray() {
  // A shallow pan on a post; what lies on it stands 8 px below the top of
  // the picture. The lower half of the picture is empty.
  Sketch s("b_tray");
  QPainter& p = s.painter();
  paint_part(p, kStyle, rect_path(37.5, 10.0, 5.0, 11.0), Stuff::Metal, QLineF(37.5, 0, 42.5, 0));
  paint_part(p, kStyle, rect_path(33.0, 19.5, 14.0, 3.0, 1.0), Stuff::DarkMetal);
  paint_part(p, kStyle, polygon_path({{1.5, 6.0}, {78.5, 6.0}, {73.5, 11.5}, {6.5, 11.5}}), Stuff::Metal,
             QLineF(0, 6, 0, 11.5));
  const QPainterPath rim = ellipse_path({40.0, 6.5}, 38.5, 2.2);
  p.fillPath(rim, QColor(206, 210, 216));
  p.strokePath(rim, hair_pen(colours::kMetalDark));
  return s.done();
}

QImage balance_rider() {
  Sketch s("b_vernier");
  QPainter& p = s.painter();
  paint_part(p, kStyle, rect_path(0.5, 0.5, 7.0, 11.0, 1.5), Stuff::Brass);
  p.fillRect(QRectF(2.5, 4.0, 3.0, 4.0), colours::kBrassDark);
  return s.done();
}

QImage weight_box() {
  Sketch s("b_weight_box");
  QPainter& p = s.painter();
  // Wooden box seen from the front and a little above, lined with velvet;
  // each weight has its round seat.
  paint_part(p, kStyle, rect_path(0.5, 0.5, 139.0, 44.0, 3.0), Stuff::Wood, QLineF(0, 0, 140, 44));
  p.fillPath(rect_path(5.0, 3.5, 130.0, 37.0, 2.0), QColor(128, 30, 40));
  for (const Home& h : kHomes) {
    p.fillPath(ellipse_path({h.x, h.y}, h.r + 1.0, h.r + 1.0), QColor(62, 12, 18));
  }
  paint_part(p, kStyle, rect_path(0.5, 44.5, 139.0, 35.0, 3.0), Stuff::Wood, QLineF(0, 44, 0, 80));
  p.setPen(hair_pen(colours::kWoodDark));
  p.drawLine(QLineF(4.0, 47.5, 136.0, 47.5));
  paint_part(p, kStyle, rect_path(62.0, 52.0, 16.0, 8.0, 1.5), Stuff::Brass);
  return s.done();
}

QImage weight_in_box(int grams) {
  // A weight standing in its seat, seen from above: its top and its knob.
  Sketch s("b_weight_box_" + std::to_string(grams));
  QPainter& p = s.painter();
  const double w = s.width(), h = s.height();
  paint_part(p, kStyle, ellipse_path({w / 2, h / 2}, w / 2 - 0.5, h / 2 - 0.5), Stuff::Brass, QLineF(0, 0, w, h));
  paint_part(p, kStyle, ellipse_path({w / 2 - 0.5, h / 2 - 0.5}, w / 5, h / 5), Stuff::Brass, QLineF(w, h, 0, 0));
  return s.done();
}

QImage loose_weight(int grams) {
  // A weight standing on a pan: body, waist and knob, seen from the side.
  Sketch s("b_weight_" + std::to_string(grams));
  QPainter& p = s.painter();
  const double w = s.width(), h = s.height();
  const double body_top = h * 0.42;
  paint_part(p, kStyle, rect_path(0.5, body_top, w - 1.0, h - body_top - 0.5, 1.5), Stuff::Brass);
  paint_part(p, kStyle, rect_path(w * 0.32, h * 0.28, w * 0.36, body_top - h * 0.28 + 0.5), Stuff::Brass);
  paint_part(p, kStyle, ellipse_path({w / 2, h * 0.17}, w * 0.24, h * 0.15), Stuff::Brass);
  return s.done();
}

}  // namespace pictures
