// Iron stands: body (rod and foot plate), clamp, ring and asbestos gauze in
// two variants.

#include "tools/pictures/parts.h"
#include "tools/pictures/picture_sheet.h"
#include "tools/pictures/tool_pictures.h"

namespace pictures {
namespace {

// Foot plate: a top face seen from a little above and a front face; its top
// is 7 px above the picture's bottom, where vessels stand.
void paint_foot_plate(QPainter& p, Style style, double width, double height) {
  const double top = height - 7.0;
  paint_part(p, style,
             polygon_path({{2.5, top - 2.5}, {width - 2.5, top - 2.5}, {width - 0.5, top + 0.5}, {0.5, top + 0.5}}),
             Stuff::Metal, QLineF(0, top - 3, width, top));
  paint_part(p, style, rect_path(0.5, top + 0.5, width - 1.0, 6.0, 1.0), Stuff::DarkMetal,
             QLineF(0, top, 0, height));
}

void paint_rod(QPainter& p, Style style, double axis, double foot_top) {
  paint_part(p, style, rect_path(axis - 2.5, 2.0, 5.0, foot_top - 3.0, 1.5), Stuff::DarkMetal,
             QLineF(axis - 2.5, 0, axis + 2.5, 0));
  paint_part(p, style, rect_path(axis - 3.5, foot_top - 6.0, 7.0, 4.5, 1.0), Stuff::Metal);
}

// The clamp head of variant 1 for a horizontal tube: two cork-lined jaws
// above and below the tube, the back joining them, and the arm going off
// down to the right toward the rod (transposed for an upright tube, it goes
// off to the right; turned by 45 degrees likewise).
void paint_clamp_head(QPainter& p, Style style) {
  paint_part(p, style, thick_line(QPointF(19.5, 20.0), QPointF(29.0, 29.0), 3.6), Stuff::Metal);
  paint_part(p, style, rect_path(17.0, 0.8, 4.2, 21.6, 1.0), Stuff::DarkMetal, QLineF(17, 0, 21.2, 0));
  for (double y : {0.8, 18.8}) {
    paint_part(p, style, rect_path(3.0, y, 16.0, 3.4, 1.4), Stuff::Metal, QLineF(0, y, 0, y + 3.4));
  }
  paint_part(p, style, rect_path(3.5, 4.0, 13.5, 1.4), Stuff::Cork);
  paint_part(p, style, rect_path(3.5, 17.4, 13.5, 1.4), Stuff::Cork);
}

}  // namespace

QImage stand_body(Style style, int variant) {
  Sketch s(variant == 0 ? "tiejt0" : "tiejt1");
  QPainter& p = s.painter();
  const double foot_top = s.height() - 7.0;
  paint_rod(p, style, variant == 0 ? 6.0 : 46.0, foot_top);
  paint_foot_plate(p, style, s.width(), s.height());
  return s.done();
}

QImage stand_clamp(Style style, int variant) {
  if (variant == 1) {
    Sketch s("tiej1");
    paint_clamp_head(s.painter(), style);
    return s.done();
  }
  // Variant 0: boss on the rod (left), arm, and a ring of jaws around the
  // held vessel whose axis is column 57.
  Sketch s("tiej0");
  QPainter& p = s.painter();
  paint_part(p, style, rect_path(12.0, 6.0, 36.0, 3.0), Stuff::Metal, QLineF(0, 6, 0, 9));
  paint_part(p, style, rect_path(1.0, 1.5, 11.0, 12.0, 1.5), Stuff::DarkMetal);
  paint_part(p, style, rect_path(5.0, 0.3, 3.0, 1.6), Stuff::Metal);
  const QPainterPath jaws = ellipse_path({57.0, 7.5}, 11.5, 5.5).subtracted(ellipse_path({57.0, 7.5}, 9.6, 3.4));
  paint_part(p, style, jaws, Stuff::Metal, QLineF(0, 2, 0, 13));
  const QPainterPath cork = ellipse_path({57.0, 7.5}, 9.6, 3.4).subtracted(ellipse_path({57.0, 7.5}, 8.6, 2.4));
  paint_part(p, style, cork, Stuff::Cork);
  paint_part(p, style, rect_path(66.0, 6.0, 2.8, 3.0), Stuff::DarkMetal);
  return s.done();
}

QImage stand_clamp_97() {
  // The clamp head turned a little clockwise for a tube whose mouth points
  // slightly downward (the 97-degree test tube, the condenser).
  Sketch s("tiej1_97");
  QPainter& p = s.painter();
  p.translate(17.0, 17.0);
  p.rotate(8.0);
  p.translate(-15.0, -15.0);
  paint_clamp_head(p, Style::Shaded);
  return s.done();
}

QImage stand_ring(Style style, int variant) {
  Sketch s(variant == 0 ? "tieq0" : "tieq1");
  QPainter& p = s.painter();
  const double cx = variant == 0 ? 57.0 : 20.0;
  const double rx = variant == 0 ? 20.0 : 19.5;
  const QPainterPath ring = ellipse_path({cx, 5.0}, rx, 4.3).subtracted(ellipse_path({cx, 5.0}, rx - 2.0, 2.5));
  if (variant == 0) {
    paint_part(p, style, rect_path(12.0, 3.6, 26.0, 2.8), Stuff::Metal, QLineF(0, 3.6, 0, 6.4));
    paint_part(p, style, ring, Stuff::DarkMetal, QLineF(0, 0.5, 0, 9.5));
    paint_part(p, style, rect_path(1.0, 0.5, 11.0, 9.0, 1.5), Stuff::DarkMetal);
  } else {
    paint_part(p, style, ring, Stuff::DarkMetal, QLineF(0, 0.5, 0, 9.5));
    paint_part(p, style, rect_path(38.5, 3.6, 3.0, 2.8), Stuff::Metal);
    paint_part(p, style, rect_path(39.0, 0.5, 5.5, 9.0, 1.5), Stuff::DarkMetal);
  }
  return s.done();
}

QImage stand_gauze(Style style, int variant) {
  Sketch s(variant == 0 ? "shimm" : "shimm1");
  QPainter& p = s.painter();
  const double w = s.width();
  const QPainterPath top = polygon_path({{2.5, 0.5}, {w - 2.5, 0.5}, {w - 0.5, 4.0}, {0.5, 4.0}});
  const QPainterPath edge = rect_path(0.5, 4.0, w - 1.0, 1.5);
  const QPainterPath asbestos = ellipse_path({w / 2, 2.3}, w / 4, 1.5);
  if (style == Style::Shaded) {
    p.fillPath(top, QColor(150, 152, 156));
    p.setPen(hair_pen(QColor(96, 98, 104), 0.6));
    for (double x = 3.0; x < w - 2; x += 2.0) p.drawLine(QLineF(x, 0.8, x - 1.5, 3.8));
    p.fillPath(asbestos, QColor(214, 212, 206));
    p.strokePath(asbestos, hair_pen(QColor(170, 168, 160)));
    p.fillPath(edge, QColor(70, 72, 78));
    p.strokePath(top, hair_pen(QColor(60, 62, 68)));
  } else {
    p.strokePath(top, hair_pen(colours::kInk));
    p.strokePath(edge, hair_pen(colours::kInk));
    p.strokePath(asbestos, hair_pen(colours::kInk));
  }
  return s.done();
}

}  // namespace pictures
