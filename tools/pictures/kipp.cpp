// The three glass parts of the Kipp generator. The body stands with its
// axis 4 px right of its centre, where the funnel seats; the lower globe
// holds the first 36 px of liquid up to the perforated shelf; the outlet on
// the upper right takes the valve 34 px right of and 27 px above the body's
// centre.

#include <cmath>

#include "tools/pictures/glass_models.h"
#include "tools/pictures/parts.h"

namespace pictures {
namespace {

constexpr double kAxis = 46.0;
constexpr double kShelf = 94.0;  // 130 - 36

// Lower globe: half an ellipse below the waist, cut flat at the bottom.
void append_lower_globe(Profile& side, double shrink) {
  const double cy = 112.0, rx = 36.0 - shrink, ry = 20.0 - shrink * 0.5;
  const double bottom = 129.5 - shrink;
  const int steps = 24;
  const double from = std::asin(std::min(1.0, (11.0 - shrink) / rx));
  for (int k = 0; k <= steps; ++k) {
    const double t = from + (3.14159265358979323846 - from) * k / steps;
    const double y = cy - ry * std::cos(t);
    if (y > bottom) break;
    side.push_back({y, rx * std::sin(t)});
  }
  const double dy = (bottom - cy) / ry;
  side.push_back({bottom, rx * std::sqrt(std::max(0.0, 1.0 - dy * dy))});
  side.push_back({bottom, 0.0});
}

Profile body_profile(double shrink) {
  Profile side{{0.5, 10.5 - shrink}, {3.0, 10.5 - shrink}, {3.5, 9.5 - shrink}};
  append_bulb(side, 58.0, 30.5 - shrink, 9.5 - shrink, 11.0 - shrink);
  side.push_back({kShelf - 1.0, 11.0 - shrink});
  append_lower_globe(side, shrink);
  return side;
}

}  // namespace

GlassBody kipp_body() {
  GlassBody body = revolved_glass(kAxis, body_profile(0.0), body_profile(1.2));
  // The outlet tube toward the valve.
  body.outer = body.outer.united(rect_path(66.0, 34.5, 10.0, 7.0, 1.0));
  body.inner = body.inner.united(rect_path(64.0, 36.5, 12.0, 3.0));
  body.openings.push_back(QRectF(75.2, 36.0, 3.0, 4.0));
  // The perforated shelf at the waist, where the solid lies.
  body.marks.push_back(QLineF(kAxis - 9.0, kShelf + 0.5, kAxis + 9.0, kShelf + 0.5));
  return body;
}

GlassBody kipp_funnel() {
  const double axis = 26.0;
  Profile outer{{0.5, 8.5}, {3.0, 8.5}, {3.5, 7.5}};
  append_bulb(outer, 34.0, 25.5, 7.5, 3.5);
  outer.insert(outer.end(), {{63.0, 3.5}, {64.0, 8.0}, {82.0, 6.0}, {84.0, 3.5}, {158.5, 3.5}, {159.5, 3.0}});
  Profile inner{{0.5, 7.3}, {3.0, 7.3}, {3.5, 6.3}};
  append_bulb(inner, 34.0, 24.3, 6.3, 2.3);
  inner.insert(inner.end(), {{159.5, 2.3}});
  GlassBody body = revolved_glass(axis, outer, inner);
  body.openings.push_back(QRectF(axis - 1.6, 159.0, 3.2, 3.0));
  return body;
}

GlassBody kipp_valve() {
  GlassBody body;
  body.outer = rect_path(0.5, 11.0, 17.0, 6.0, 2.0).united(rect_path(5.5, 5.0, 7.0, 17.5, 2.5));
  body.inner = rect_path(0.5, 12.5, 17.0, 3.0).united(rect_path(6.8, 6.5, 4.4, 14.5, 1.5));
  body.shade = QLineF(0.5, 0, 17.5, 0);
  body.lip = QPointF(17.5, 14.0);
  body.openings = {QRectF(-1, 12.9, 2.0, 2.2), QRectF(17.0, 12.9, 2.0, 2.2)};
  body.front = [](QPainter& painter, Style style) {
    paint_part(painter, style, rect_path(2.5, 0.8, 13.0, 3.2, 1.5), Stuff::GlassRod);
    paint_part(painter, style, rect_path(7.5, 3.5, 3.0, 2.5), Stuff::GlassRod);
  };
  return body;
}

}  // namespace pictures
