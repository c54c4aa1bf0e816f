/*
 * Paints the parts that are not glass and builds the shapes they are made of. colours_of gives
 * each Stuff a dark, base, light and edge colour, plus whether it keeps its colour in line
 * drawings. paint_part uses these to fill a shape with a gradient along a given line in the shaded
 * style, or to outline it in ink in any other style; its shorter overload takes that line from the
 * shape's bounding box. thick_line, ellipse_path, rect_path and polygon_path turn lines, centres
 * and corners into paths for those calls and for glass outlines.
 */
#include "tools/pictures/parts.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QPolygonF>

namespace pictures {
namespace {

// In the shaded style, dark sits at both ends of the gradient, light a quarter of the way along
// and base at the middle; edge is the outline colour.
struct StuffColours {
  QColor dark, base, light, edge;
  bool filled_in_lines;  // keeps its colour in the line drawings
};

// The tables are static locals, built on the first call and returned by reference, so they stay
// valid for the rest of the program.
const StuffColours& colours_of(Stuff stuff) {
  static const StuffColours rubber{QColor(96, 36, 28), colours::kRubber, QColor(204, 112, 92), colours::kRubberDark,
                                   false};
  static const StuffColours metal{QColor(70, 74, 84), colours::kMetal, colours::kMetalLight, colours::kMetalDark,
                                  false};
  static const StuffColours dark_metal{QColor(36, 38, 44), QColor(74, 78, 88), QColor(150, 156, 166),
                                       QColor(24, 26, 30), false};
  static const StuffColours cork{QColor(122, 82, 40), colours::kCork, QColor(214, 176, 124), QColor(90, 58, 26),
                                 false};
  static const StuffColours paper{QColor(214, 210, 196), colours::kPaper, QColor(246, 245, 238),
                                  QColor(150, 146, 130), false};
  static const StuffColours brass{colours::kBrassDark, colours::kBrass, colours::kBrassLight, QColor(96, 66, 14),
                                  false};
  static const StuffColours wood{colours::kWoodDark, colours::kWood, QColor(206, 152, 96), QColor(70, 40, 16),
                                 false};
  static const StuffColours wick{QColor(150, 140, 120), QColor(214, 206, 186), QColor(236, 232, 220),
                                 QColor(110, 100, 84), false};
  static const StuffColours red_liquid{QColor(150, 20, 20), QColor(210, 40, 36), QColor(240, 120, 110),
                                       QColor(120, 14, 14), true};
  static const StuffColours alcohol{QColor(150, 186, 214), QColor(182, 210, 232), QColor(214, 232, 244),
                                    QColor(96, 130, 160), false};
  static const StuffColours glass_rod{QColor(120, 150, 166), QColor(196, 216, 226), QColor(240, 245, 247),
                                      colours::kGlassEdge, false};
  static const StuffColours cloth{QColor(170, 30, 30), QColor(219, 48, 48), QColor(236, 110, 100),
                                  QColor(120, 20, 20), true};
  switch (stuff) {
    case Stuff::Rubber:
      return rubber;
    case Stuff::Metal:
      return metal;
    case Stuff::DarkMetal:
      return dark_metal;
    case Stuff::Cork:
      return cork;
    case Stuff::Paper:
      return paper;
    case Stuff::Brass:
      return brass;
    case Stuff::Wood:
      return wood;
    case Stuff::Wick:
      return wick;
    case Stuff::RedLiquid:
      return red_liquid;
    case Stuff::Alcohol:
      return alcohol;
    case Stuff::GlassRod:
      return glass_rod;
    case Stuff::Cloth:
      return cloth;
  }
  // Reached only by a value outside the listed enumerators, which then paints as metal.
  return metal;
}

}  // namespace

// A cosmetic pen keeps its width in device pixels whatever the painter's transform, so outlines
// stay hairlines however far a model is scaled.
QPen hair_pen(const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCosmetic(true);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// The stops put the highlight a quarter of the way along `across`: with (0.5, 0) to (13.5, 0) it
// falls at x 3.75. Only the line's direction and ends matter, since the gradient is constant
// across it, and a vertical line shades top to bottom.
void paint_part(QPainter& painter, Style style, const QPainterPath& shape, Stuff stuff, const QLineF& across) {
  const StuffColours& c = colours_of(stuff);
  if (style == Style::Shaded) {
    QLinearGradient light(across.p1(), across.p2());
    light.setColorAt(0.0, c.dark);
    light.setColorAt(0.25, c.light);
    light.setColorAt(0.5, c.base);
    light.setColorAt(1.0, c.dark);
    painter.fillPath(shape, light);
    painter.strokePath(shape, hair_pen(c.edge));
  } else {
    // In line drawings only the stuffs flagged filled_in_lines (red liquid and cloth) keep their
    // base colour under the ink outline.
    if (c.filled_in_lines) painter.fillPath(shape, c.base);
    painter.strokePath(shape, hair_pen(colours::kInk));
  }
}

// The line runs left to right through the middle of the bounding box, so the light falls from the
// left across the part's full width.
void paint_part(QPainter& painter, Style style, const QPainterPath& shape, Stuff stuff) {
  const QRectF box = shape.boundingRect();
  paint_part(painter, style, shape, stuff, QLineF(box.left(), box.center().y(), box.right(), box.center().y()));
}

// simplified merges the stroker's overlapping pieces into one outline without crossing edges,
// which later unions and intersections work on.
QPainterPath thick_line(const QPainterPath& centre_line, double width, Qt::PenCapStyle cap) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(centre_line).simplified();
}

QPainterPath thick_line(QPointF from, QPointF to, double width, Qt::PenCapStyle cap) {
  QPainterPath line(from);
  line.lineTo(to);
  return thick_line(line, width, cap);
}

QPainterPath ellipse_path(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  return path;
}

// A round of 0 or less gives sharp corners; otherwise it is the corner radius in model units, the
// same in x and y.
QPainterPath rect_path(double left, double top, double width, double height, double round) {
  QPainterPath path;
  if (round > 0)
    path.addRoundedRect(QRectF(left, top, width, height), round, round);
  else
    path.addRect(QRectF(left, top, width, height));
  return path;
}

// closeSubpath joins the last point back to the first, so callers list each corner once.
QPainterPath polygon_path(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  path.closeSubpath();
  return path;
}

}  // namespace pictures
