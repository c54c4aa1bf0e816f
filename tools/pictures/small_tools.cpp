// Combustion spoon, pH paper and colour chart, thermometer, glass rods,
// platinum wire, match, glass slide and cloth strip.

#include <QFont>
#include <cmath>

#include "tools/pictures/parts.h"
#include "tools/pictures/picture_sheet.h"
#include "tools/pictures/tool_pictures.h"

namespace pictures {

Sketch::Sketch(std::string_view name) {
  // Sizes the canvas from the sheet row, so an unknown name throws std::out_of_range before any
  // painting; the painter stays active on image_ until done() ends it.
  const SheetRow& row = sheet_row(name);
  image_ = blank_picture(row.width, row.height);
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QImage Sketch::done() {
  // The painter has to end before settle_near_white reworks the pixels and the image is returned.
  painter_.end();
  settle_near_white(image_);
  return image_;
}

namespace {

// Returns a segment perpendicular to from-to through its midpoint, 2 * half_width long, used as
// the light line so a rod is shaded across its thickness: for (3, 2.5) to (3, 127.5) with 2.3 the
// normal points along +x, giving (0.7, 65) to (5.3, 65), left wall to right wall.
QLineF across_of(QPointF from, QPointF to, double half_width) {
  const QLineF axis(from, to);
  const QLineF normal = axis.normalVector().unitVector();
  const QPointF n = normal.p2() - normal.p1();
  const QPointF mid = (from + to) / 2;
  return QLineF(mid - n * half_width, mid + n * half_width);
}

// In the outline set every pen is ink, whatever shaded colour is passed.
QColor pen_colour(Style style, const QColor& shaded) { return style == Style::Shaded ? shaded : colours::kInk; }

}  // namespace

QImage combustion_spoon(Style style) {
  Sketch s("rshch");
  QPainter& p = s.painter();
  // An eye 1.6 px wide (radius 3.3 less a 1.7 hole) at the top of the spoon.
  const QPainterPath ring = ellipse_path({7.5, 3.8}, 3.3, 3.3).subtracted(ellipse_path({7.5, 3.8}, 1.7, 1.7));
  paint_part(p, style, ring, Stuff::Metal);
  // Flat caps end the stem exactly at rows 6.5, inside the eye's band (rows 5.5 to 7.1), and
  // 122.5, at the bowl's rim.
  paint_part(p, style, thick_line(QPointF(7.5, 6.5), QPointF(7.5, 122.5), 2.2, Qt::FlatCap), Stuff::Metal);
  // The disc that covers the mouth of the jar the spoon hangs in.
  paint_part(p, style, rect_path(0.5, 27.5, 14.0, 3.0, 1.0), Stuff::Metal);
  // The bowl: rim at row 122, columns 2 to 12.
  QPainterPath bowl = ellipse_path({7.5, 122.0}, 5.6, 7.2);
  // Clipping to rows from 121.5 keeps the lower part of the ellipse, a bowl opening upward with
  // its bottom at row 129.2.
  bowl = bowl.intersected(rect_path(0, 121.5, 15, 10));
  paint_part(p, style, bowl, Stuff::DarkMetal);
  p.setPen(hair_pen(pen_colour(style, colours::kMetalDark)));
  // The rim line from 1.9 to 13.1 covers the bowl_left and bowl_right anchors at columns 2 and 12.
  p.drawLine(QLineF(1.9, 122.0, 13.1, 122.0));
  return s.done();
}

QImage ph_test_card(Style style) {
  Sketch s("ph_jc_h");
  QPainter& p = s.painter();
  const QPainterPath strip = rect_path(0.5, 2.5, 79.0, 9.0);
  // Both sets stroke the strip; only the shaded one fills it, with a gradient from top to bottom.
  if (style == Style::Shaded) {
    QLinearGradient light(0, 2.5, 0, 11.5);
    light.setColorAt(0.0, QColor(244, 214, 128));
    light.setColorAt(1.0, QColor(226, 186, 96));
    p.fillPath(strip, light);
    p.strokePath(strip, hair_pen(QColor(164, 124, 52)));
  } else {
    p.strokePath(strip, hair_pen(colours::kInk));
  }
  return s.done();
}

QImage ph_colour_chart(Style style) {
  // The colours of pH 1 to 14 as red, green, blue.
  static const int chart[14][3] = {{200, 95, 102}, {235, 93, 70},  {240, 135, 92}, {250, 140, 65}, {242, 183, 95},
                                   {250, 183, 60}, {182, 176, 83}, {130, 143, 91}, {92, 128, 115}, {70, 93, 132},
                                   {86, 80, 140},  {94, 71, 143},  {92, 56, 128},  {72, 50, 106}};
  Sketch s("ph_sz");
  QPainter& p = s.painter();
  const QPainterPath card = rect_path(0.5, 0.5, 171.0, 33.0, 2.0);
  if (style == Style::Shaded) p.fillPath(card, QColor(238, 236, 228));
  p.strokePath(card, hair_pen(pen_colour(style, QColor(140, 136, 124))));
  QFont font("DejaVu Sans");
  font.setPixelSize(8);
  p.setFont(font);
  // Patch k spans columns 4 + 12k to 14 + 12k, so pH 14 ends at column 170 of the 172 px card and
  // the on_ph1 and on_ph14 anchors fall inside the first and last patches; patches keep their
  // colours and labels stay ink in both sets.
  for (int k = 0; k < 14; ++k) {
    const QRectF patch(4.0 + 12.0 * k, 3.0, 10.0, 15.0);
    p.fillRect(patch, QColor(chart[k][0], chart[k][1], chart[k][2]));
    p.setPen(hair_pen(colours::kInk));
    // The label box is two pixels wider than the patch on each side so two-digit numbers stay
    // centred under it.
    p.drawText(QRectF(patch.left() - 2, 20.0, 14.0, 10.0), Qt::AlignCenter, QString::number(k + 1));
  }
  return s.done();
}

QImage thermometer(Style style) {
  Sketch s("wendj");
  QPainter& p = s.painter();
  // Glass stem with a red bulb at the foot: 0 degrees 15 px above the foot,
  // one pixel per degree, the column starting 8 px above the foot.
  const QPainterPath stem = rect_path(4.5, 2.5, 5.0, 130.0, 2.5);
  // The light runs across the 5 px stem width.
  paint_part(p, style, stem, Stuff::GlassRod, QLineF(4.5, 0, 9.5, 0));
  paint_part(p, style, ellipse_path({7.0, 134.5}, 3.4, 5.0), Stuff::RedLiquid);
  p.setPen(hair_pen(pen_colour(style, colours::kGlassMark)));
  for (int t = -10; t <= 110; t += 2) {
    // t = 0 gives row 125.5 and t = 100 row 25.5, the sheet's zero and hundred anchors; in C++ -10
    // % 10 is 0, so the -10 mark is long too.
    const double y = 125 - t + 0.5;
    const double length = t % 10 == 0 ? 4.0 : 2.0;
    p.drawLine(QLineF(9.5, y, 9.5 + length, y));
  }
  return s.done();
}

QImage glass_rod(Style style, bool slanting) {
  Sketch s(slanting ? "bolb_x" : "bolb");
  QPainter& p = s.painter();
  const QPointF from = slanting ? QPointF(3.0, 3.0) : QPointF(3.0, 2.5);
  const QPointF to = slanting ? QPointF(44.0, 121.0) : QPointF(3.0, 127.5);
  // Round caps reach 2.3 px past the ends, so the upright rod covers rows 0.2 to 129.8 of its 130
  // px picture.
  paint_part(p, style, thick_line(from, to, 4.6), Stuff::GlassRod, across_of(from, to, 2.3));
  return s.done();
}

QImage platinum_wire(Style style) {
  Sketch s("bos");
  QPainter& p = s.painter();
  const QPointF handle_top(46.0, 3.0), joint(24.5, 46.0), tip(3.5, 87.0);
  paint_part(p, style, thick_line(handle_top, joint, 4.4), Stuff::GlassRod, across_of(handle_top, joint, 2.2));
  QPainterPath wire(joint);
  wire.lineTo(tip);
  // A plain QPen of width 1.2 is not cosmetic, so the bare wire's width follows the painter's
  // scale, unlike hair_pen lines.
  p.strokePath(wire, QPen(pen_colour(style, QColor(120, 124, 130)), 1.2));
  // The loop sits just below and left of the tip; its lowest point is row 89.9 of the 90 px
  // picture.
  const QPainterPath loop = ellipse_path(tip + QPointF(-0.3, 1.0), 1.9, 1.9);
  p.strokePath(loop, QPen(pen_colour(style, QColor(120, 124, 130)), 1.0));
  return s.done();
}

QImage match(Style style) {
  Sketch s("hcb");
  QPainter& p = s.painter();
  // The stick lies horizontally, so its light runs down from row 2.5 to 5.5; the head, painted
  // next, covers the stick's left end from column 8 to 9.8.
  paint_part(p, style, rect_path(8.0, 2.5, 27.5, 3.0), Stuff::Wood, QLineF(0, 2.5, 0, 5.5));
  paint_part(p, style, ellipse_path({5.2, 4.0}, 4.6, 3.3), Stuff::Rubber);
  return s.done();
}

QImage glass_slide(Style style) {
  Sketch s("blp");
  QPainter& p = s.painter();
  const QPainterPath slab = rect_path(0.5, 0.5, 55.0, 4.0);
  if (style == Style::Shaded) {
    QLinearGradient light(0, 0.5, 0, 4.5);
    light.setColorAt(0.0, QColor(236, 243, 246));
    light.setColorAt(0.4, QColor(210, 226, 232));
    light.setColorAt(1.0, QColor(172, 196, 206));
    p.fillPath(slab, light);
    p.strokePath(slab, hair_pen(colours::kGlassEdge));
    p.setPen(hair_pen(colours::kGlassInnerEdge));
  } else {
    p.strokePath(slab, hair_pen(colours::kInk));
    p.setPen(hair_pen(colours::kInk));
  }
  // A one-pixel highlight just under the top face, drawn in both sets.
  p.drawLine(QLineF(1.0, 1.8, 55.0, 1.8));
  return s.done();
}

QImage cloth_strip(Style style) {
  Sketch s("ysbt");
  QPainter& p = s.painter();
  paint_part(p, style, rect_path(0.5, 0.5, 9.0, 35.0), Stuff::Cloth);
  p.setPen(hair_pen(pen_colour(style, QColor(170, 30, 30))));
  // Stripes fall at rows 6.5, 12.5, 18.5, 24.5 and 30.5; the next, 36.5, would pass the strip's
  // bottom at 35.5.
  for (double y = 6.5; y < 35; y += 6) p.drawLine(QLineF(1.0, y, 9.0, y));
  return s.done();
}

}  // namespace pictures
