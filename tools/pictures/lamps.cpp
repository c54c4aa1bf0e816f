// Alcohol lamp with its cap, and the blast lamp.

#include "tools/pictures/glass_body.h"
#include "tools/pictures/parts.h"
#include "tools/pictures/picture_sheet.h"
#include "tools/pictures/tool_pictures.h"

namespace pictures {
namespace {

QSize size_of(std::string_view name) {
  const SheetRow& row = sheet_row(name);
  return QSize(row.width, row.height);
}

}  // namespace

QImage alcohol_lamp(Style style) {
  // A squat glass bottle of alcohol; the wick stands at the centre, its tip
  // 17 px above the middle of the picture, where the flame begins.
  const Profile outer{{9.0, 6.0},   {13.0, 6.0},  {15.0, 9.0},  {17.0, 14.0}, {19.5, 19.0}, {23.0, 23.5},
                      {28.0, 26.5}, {33.0, 27.5}, {38.0, 27.0}, {41.5, 24.0}, {43.5, 19.0}, {43.5, 0.0}};
  GlassBody body = revolved_glass(28.0, outer, inset(outer, 1.2, 2.0));
  body.openings.clear();
  const QPainterPath inner = body.inner;
  body.front = [inner](QPainter& p, Style s) {
    const QPainterPath alcohol = inner.intersected(rect_path(0, 29.0, 56, 20));
    if (s == Style::Shaded) {
      paint_part(p, s, alcohol, Stuff::Alcohol, QLineF(1, 0, 55, 0));
    } else {
      p.setPen(hair_pen(colours::kInk));
      p.drawLine(QLineF(alcohol.boundingRect().left(), 29.5, alcohol.boundingRect().right(), 29.5));
    }
    paint_part(p, s, rect_path(21.5, 6.0, 13.0, 4.5, 1.0), Stuff::Metal, QLineF(21.5, 0, 34.5, 0));
    paint_part(p, s, rect_path(26.5, 3.0, 3.0, 4.5, 1.0), Stuff::Wick);
  };
  return render_glass(body, style, size_of("jjd"), QTransform()).image;
}

QImage lamp_cap(Style style) {
  // A small glass bell put over the wick and neck.
  Profile outer{{0.8, 5.0}, {1.6, 7.5}, {3.5, 9.5}, {6.0, 10.5}, {16.0, 10.5}, {17.5, 11.5}};
  Profile inner{{1.9, 4.0}, {2.7, 6.3}, {4.5, 8.4}, {6.8, 9.4}, {16.6, 9.4}, {17.5, 10.2}};
  // Turned upside down: the profile runs from the crown (top) to the rim.
  GlassBody body;
  body.outer = revolve(12.0, outer);
  body.inner = revolve(12.0, inner);
  body.shade = QLineF(0.5, 0, 23.5, 0);
  body.openings = {QRectF(2.4, 16.9, 19.2, 3)};
  return render_glass(body, style, size_of("jjd_g"), QTransform()).image;
}

QImage blast_lamp(Style style) {
  // Burner tube (nozzle 6 px left of the centre, 45 px above it), preheating
  // basin, alcohol tank and foot.
  Sketch s("jjpd");
  QPainter& p = s.painter();
  paint_part(p, style, rect_path(8.0, 88.0, 34.0, 7.5, 1.5), Stuff::DarkMetal);
  paint_part(p, style, rect_path(3.0, 60.0, 44.0, 29.0, 11.0), Stuff::Brass, QLineF(3, 0, 47, 0));
  paint_part(p, style, rect_path(35.0, 55.5, 7.0, 5.5, 1.0), Stuff::DarkMetal);
  paint_part(p, style, rect_path(16.0, 4.0, 6.0, 57.0), Stuff::Brass, QLineF(16, 0, 22, 0));
  paint_part(p, style, rect_path(15.0, 2.5, 8.0, 3.5, 1.0), Stuff::DarkMetal);
  paint_part(p, style, rect_path(14.5, 38.0, 9.0, 4.5, 1.0), Stuff::Metal);
  paint_part(p, style, rect_path(23.5, 39.0, 7.0, 2.5), Stuff::Metal);
  paint_part(p, style, polygon_path({{7.0, 53.5}, {31.0, 53.5}, {28.0, 60.5}, {10.0, 60.5}}), Stuff::Metal);
  return s.done();
}

}  // namespace pictures
