// Bottles, condenser, dropper, burettes, funnels, water trough, measuring
// cylinders, volumetric flasks and the filter paper.

#include <QPainterPathStroker>
#include <cmath>

#include "tools/pictures/glass_models.h"
#include "tools/pictures/parts.h"

namespace pictures {
namespace {

// Converts the condenser's 13 degrees to radians.
constexpr double kPi = 3.14159265358979323846;

// Flat caps end a tube exactly at its centre line's end points, where the opening boxes are
// placed; round caps would reach half the width beyond them.
QPainterPath stroke(const QPainterPath& line, double width, Qt::PenCapStyle cap = Qt::FlatCap) {
  return thick_line(line, width, cap);
}

}  // namespace

GlassBody bottle(bool wide_mouth, bool brown) {
  const Profile wide{{0.5, 9.5},   {3.0, 9.5},   {3.5, 8.5},   {12.0, 8.5}, {14.5, 12.0},
                     {16.5, 15.5}, {53.0, 15.5}, {55.5, 13.0}, {55.5, 0.0}};
  const Profile narrow{{0.5, 7.5},   {3.0, 7.5},   {3.5, 6.5},   {13.0, 6.5}, {16.0, 9.5},
                       {20.5, 15.5}, {55.0, 15.5}, {57.5, 13.0}, {57.5, 0.0}};
  const Profile& outer = wide_mouth ? wide : narrow;
  GlassBody body = revolved_glass(16.0, outer, inset(outer, 1.0, 2.0));
  if (brown) body.material = Material::BrownGlass;
  return body;
}

GlassBody condenser() {
  // The inner tube runs from the inlet at the upper left down at 13 degrees
  // and bends down into the outlet at the lower right.
  const double a = 13.0 * kPi / 180.0;
  // With y downward, along points down to the right at 13 degrees; up is its perpendicular toward
  // the upper right, used to offset the nozzles, wall lines and shade.
  const QPointF along(std::cos(a), std::sin(a));
  const QPointF up(std::sin(a), -std::cos(a));
  const QPointF start(1.0, 16.5);
  auto at = [&](double s) { return start + along * s; };
  QPainterPath centre(start);
  // at(166) is about (162.7, 53.8); the bend turns the tube to vertical at x 181, and it drops to
  // the outlet end at y 71.5, where lip sits.
  centre.lineTo(at(166.0));
  centre.quadTo(QPointF(179.5, 56.5), QPointF(181.0, 64.0));
  centre.lineTo(QPointF(181.0, 71.5));

  QPainterPath jacket_line(at(30.0));
  jacket_line.lineTo(at(142.0));
  // The jacket spans s 30 to 142; its round caps add 9.5 px at each end.
  const QPainterPath jacket = thick_line(jacket_line, 19.0, Qt::RoundCap);
  // Each nozzle starts 8 px from the centre line, inside the jacket's 9.5 px half-width, so the
  // unions join it to the jacket: nozzle_out rises 17 px on the upper side near the upper end,
  // nozzle_in drops as far on the lower side near the lower end.
  QPainterPath nozzle_out(at(40.0) + up * 8.0);
  nozzle_out.lineTo(at(40.0) + up * 17.0);
  QPainterPath nozzle_in(at(132.0) - up * 8.0);
  nozzle_in.lineTo(at(132.0) - up * 17.0);

  GlassBody body;
  // Outer widths 7, 19 and 5 against inner widths 4.6, 16.6 and 2.8 leave a 1.2 px glass wall
  // everywhere.
  body.outer = stroke(centre, 7.0).united(jacket).united(stroke(nozzle_out, 5.0)).united(stroke(nozzle_in, 5.0));
  body.inner = stroke(centre, 4.6)
                   .united(thick_line(jacket_line, 16.6, Qt::RoundCap))
                   .united(stroke(nozzle_out, 2.8))
                   .united(stroke(nozzle_in, 2.8));
  // The inner tube's walls seen through the water jacket.
  for (double side : {-3.0, 3.0}) body.marks.push_back(QLineF(at(24.0) + up * side, at(148.0) + up * side));
  // Crosses the jacket at s 80, 10 px either side of the centre line, just beyond its 9.5 px
  // half-width.
  body.shade = QLineF(at(80.0) + up * 10.0, at(80.0) - up * 10.0);
  body.lip = QPointF(181.0, 71.5);
  // The first box covers the tube's start at (1, 16.5), the second its end at (181, 71.5).
  body.openings = {QRectF(-2, 11, 3.6, 11), QRectF(178.4, 70.9, 5.2, 3)};
  for (const QPainterPath* n : {&nozzle_out, &nozzle_in}) {
    // currentPosition is the last point the path reached, the nozzle's free end; a 4.4 px box is
    // centred on it.
    const QPointF tip = n->currentPosition();
    body.openings.push_back(QRectF(tip.x() - 2.2, tip.y() - 2.2, 4.4, 4.4));
  }
  return body;
}

GlassBody dropper() {
  // The glass begins at y 40, under the rubber collar that reaches 44.5, and tapers from radius
  // 3.5 to 1.2 at the tip.
  const Profile outer{{40.0, 3.5}, {94.0, 3.5}, {104.0, 1.8}, {107.5, 1.2}};
  const Profile inner{{40.0, 2.5}, {94.0, 2.5}, {104.0, 0.9}, {107.5, 0.6}};
  GlassBody body = revolved_glass(7.0, outer, inner);
  // Assigning replaces any openings revolved_glass set, so only the tip stays open; the top end
  // lies under the bulb.
  body.openings = {QRectF(6.0, 107.0, 2.0, 3.0)};
  body.front = [](QPainter& painter, Style style) {
    // The rubber bulb with its collar over the top of the glass.
    Profile bulb{{0.8, 3.5}, {2.0, 5.5}, {5.0, 6.4}, {24.0, 6.4}, {29.0, 5.0}, {32.0, 4.4}, {44.5, 4.4}};
    // The point at radius 0 closes the rubber outline along the axis at the foot of the collar.
    bulb.push_back({44.5, 0.0});
    // The across line spans the bulb's full width (radius 6.4 about x 7), so it is shaded left to
    // right.
    paint_part(painter, style, revolve(7.0, bulb), Stuff::Rubber, QLineF(0.5, 0, 13.5, 0));
    // A hairline at y 32.5, just below where the bulb narrows to the collar's radius 4.4, dark
    // rubber when shaded and ink otherwise.
    painter.setPen(hair_pen(style == Style::Shaded ? colours::kRubberDark : colours::kInk));
    painter.drawLine(QLineF(2.8, 32.5, 11.2, 32.5));
  };
  return body;
}

GlassBody burette(bool acid) {
  const double axis = 8.0;
  // Radius 7.5 about x 8 spans x 0.5 to 15.5; the inside, radius 6.5, spans 1.5 to 14.5.
  Profile outer{{4.5, 7.5}, {234.5, 7.5}};
  Profile inner{{4.5, 6.5}, {233.5, 6.5}};
  // The acid burette narrows straight into its tip below the stopcock; the other keeps a 3 px tube
  // from y 236 to 243 inside the rubber tube before tapering.
  if (acid) {
    outer.insert(outer.end(), {{236.0, 2.6}, {248.5, 1.8}, {249.5, 1.4}});
    inner.insert(inner.end(), {{235.5, 1.4}, {248.5, 0.8}, {249.5, 0.6}});
  } else {
    outer.insert(outer.end(), {{236.0, 3.0}, {243.0, 3.0}, {248.5, 1.8}, {249.5, 1.4}});
    inner.insert(inner.end(), {{235.5, 1.8}, {243.0, 1.8}, {248.5, 0.8}, {249.5, 0.6}});
  }
  GlassBody body = revolved_glass(axis, outer, inner);
  body.openings.push_back(QRectF(axis - 1.0, 249.0, 2.0, 3.0));
  // Readings from 0 at the top to 50 at the bottom of the scale: the level
  // of V ml sits (V / 55.5) * 221 + 16 px above the picture's bottom.
  for (int reading = 0; reading <= 50; ++reading) {
    // Reading 50 gives 250 − 16 = 234, so y 234.5; reading 0 gives 250 − (50 / 55.5 × 221 + 16) ≈
    // 34.9, so y 34.5. Flooring and adding 0.5 centres each hairline on a pixel row.
    const double level = 250.0 - ((50.0 - reading) / 55.5 * 221.0 + 16.0);
    const double y = std::floor(level) + 0.5;
    // Tens get the longest mark (from x 3), fives a middle one (from 8), the rest a short one
    // (from 10.5); all end at x 14, inside the right wall.
    const double from = reading % 10 == 0 ? 3.0 : reading % 5 == 0 ? 8.0 : 10.5;
    body.marks.push_back(QLineF(from, y, 14.0, y));
    if (reading % 10 == 0) body.numbers.push_back({QPointF(17.0, y + 3.0), QString::number(reading)});
  }
  body.front = [acid](QPainter& painter, Style style) {
    if (acid) {
      // Glass stopcock: the plug across the tube and its handle.
      paint_part(painter, style, rect_path(2.0, 236.5, 12.0, 6.0, 2.5), Stuff::GlassRod, QLineF(8, 236, 8, 243));
      // The handle bar leaves the plug at x 14 and ends in a knob at 27.5 to 31; the plug and bar
      // use vertical across lines, so they are shaded top to bottom.
      paint_part(painter, style, rect_path(14.0, 238.2, 14.0, 2.6), Stuff::GlassRod, QLineF(20, 238, 20, 241));
      paint_part(painter, style, rect_path(27.5, 235.5, 3.5, 8.0, 1.5), Stuff::GlassRod);
    } else {
      // Rubber tube with a glass bead that opens it when pinched.
      paint_part(painter, style, rect_path(3.5, 233.0, 9.0, 11.0, 2.5), Stuff::Rubber);
      // The bead at (8, 238.5) lies within the rubber tube (x 3.5 to 12.5, y 233 to 244) and is
      // painted after it, so it shows on top.
      paint_part(painter, style, ellipse_path(QPointF(8.0, 238.5), 2.8, 2.8), Stuff::GlassRod);
    }
  };
  return body;
}

GlassBody funnel(bool with_paper) {
  // The cone narrows from radius 21 at y 3 to the stem's 2.5 at y 29.5, and the stem runs to 59.5;
  // neither profile ends at radius 0, and the box below keeps the edge line off the stem's end.
  const Profile outer{{1.5, 21.5}, {3.0, 21.0}, {29.5, 2.5}, {58.5, 2.5}, {59.5, 2.0}};
  const Profile inner{{1.5, 20.2}, {3.0, 19.8}, {29.8, 1.3}, {59.5, 1.2}};
  GlassBody body = revolved_glass(22.0, outer, inner);
  body.openings.push_back(QRectF(21.0, 59.0, 2.0, 3.0));
  if (with_paper) {
    body.front = [](QPainter& painter, Style style) {
      // A folded filter paper cone inside the funnel, a little below its rim.
      const QPainterPath paper = polygon_path({{4.5, 4.0}, {39.5, 4.0}, {22.0, 27.0}});
      // The left part of the cone, between x 4.5 and the fold at x 16, filled a shade darker when
      // shaded.
      const QPainterPath folds = polygon_path({{4.5, 4.0}, {16.0, 4.0}, {22.0, 27.0}});
      if (style == Style::Shaded) {
        painter.fillPath(paper, colours::kPaper);
        painter.fillPath(folds, QColor(226, 223, 208));
        painter.strokePath(paper, hair_pen(QColor(140, 136, 118)));
        painter.setPen(hair_pen(QColor(160, 156, 138)));
      } else {
        painter.strokePath(paper, hair_pen(colours::kInk));
        painter.setPen(hair_pen(colours::kInk));
      }
      // Drawn in both styles, with whichever pen the branch above set.
      painter.drawLine(QLineF(16.0, 4.0, 22.0, 27.0));
    };
  }
  return body;
}

GlassBody long_funnel() {
  // The funnel's shape with a narrower cone, radius 13.5 about x 14, and a stem down to 99.5.
  const Profile outer{{1.5, 13.5}, {3.0, 13.0}, {21.0, 2.5}, {98.5, 2.5}, {99.5, 2.0}};
  const Profile inner{{1.5, 12.3}, {3.0, 11.8}, {21.4, 1.3}, {99.5, 1.2}};
  GlassBody body = revolved_glass(14.0, outer, inner);
  body.openings.push_back(QRectF(13.0, 99.0, 2.0, 3.0));
  return body;
}

GlassBody separating_funnel() {
  // The bulb goes from the neck's radius 4.5 round to the stem's 2.5; its lowest point, 20.5 +
  // 14.5 = 35, lies just above the stopcock at 36.5.
  const double cy = 20.5, radius = 14.5;
  Profile outer{{4.5, 4.5}};
  append_bulb(outer, cy, radius, 4.5, 2.5);
  outer.insert(outer.end(), {{108.5, 2.5}, {109.5, 1.8}});
  // A bottom_wall of 0 keeps the inside running to the tip, so the stem is hollow to its end.
  GlassBody body = revolved_glass(20.0, outer, inset(outer, 1.0, 0.0));
  // Assigning replaces any openings revolved_glass set, so only the tip stays open and the top is
  // closed under the stopper.
  body.openings = {QRectF(19.0, 109.0, 2.0, 3.0)};
  body.front = [](QPainter& painter, Style style) {
    // Glass stopper on top, stopcock with its handle below the bulb.
    paint_part(painter, style, rect_path(15.0, 0.5, 10.0, 3.5, 1.5), Stuff::GlassRod);
    // The stopper's plug matches the neck's inside, x 16.5 to 23.5, and reaches down to y 8.
    paint_part(painter, style, rect_path(16.5, 3.5, 7.0, 4.5), Stuff::GlassRod);
    // The barrel spans x 13 to 27 across the stem; the bar and knob to its right form the handle.
    paint_part(painter, style, rect_path(13.0, 36.5, 14.0, 6.5, 3.0), Stuff::GlassRod, QLineF(20, 36, 20, 43));
    paint_part(painter, style, rect_path(27.0, 38.3, 9.0, 2.8), Stuff::GlassRod, QLineF(30, 38, 30, 41));
    paint_part(painter, style, rect_path(35.0, 36.0, 3.5, 7.5, 1.5), Stuff::GlassRod);
  };
  return body;
}

GlassBody water_trough() {
  const Profile outer{{0.5, 74.5}, {3.0, 74.5}, {3.5, 73.5}, {66.5, 73.5}, {69.5, 70.5}, {69.5, 0.0}};
  // Radius 74.5 about x 75 fills the 150 px width; inset leaves 2 px walls and a 2.5 px floor.
  return revolved_glass(75.0, outer, inset(outer, 2.0, 2.5));
}

GlassBody cylinder(int ml, bool lying) {
  // r is the outer radius; axis and foot apply upright; cap is the volume whose level would sit at
  // y 3; step and long_step are the spacing in ml of all marks and of numbered marks.
  struct Size {
    int width, height;
    double axis, r, foot, cap, step, long_step;
  };
  const Size s = ml == 250   ? Size{62, 219, 16.5, 12.0, 16.0, 265.5, 5, 50}
                 : ml == 100 ? Size{56, 166, 14.0, 11.5, 13.5, 108.6, 2, 20}
                             : Size{50, 118, 15.5, 10.0, 15.0, 56.5, 2, 10};
  // Lying, the axis moves to r + 0.5, so the tube begins at x 0.5.
  const double axis = lying ? s.r + 0.5 : s.axis;
  const double bottom = s.height - 0.5;
  // Upright, the liquid starts 5 px above the bottom, on the thick foot;
  // lying, the inside reaches close to the foot's end.
  const double floor = s.height - (lying ? 2.5 : 5.5);
  // For 100 ml upright, height 166 gives floor 160.5, the outer bottom at 161.5 and the inner
  // floor 1 px above it; the inner radius is 1 less, a 1 px wall.
  const Profile outer{{0.5, s.r}, {floor + 1.0, s.r}, {floor + 1.0, 0.0}};
  const Profile inner{{0.5, s.r - 1.0}, {floor, s.r - 1.0}, {floor, 0.0}};
  GlassBody body = revolved_glass(axis, outer, inner);
  const double foot = lying ? s.r + 0.2 : s.foot;
  // A rounded slab from just above the outer bottom down to bottom; for 100 ml upright it spans x
  // 0.5 to 27.5, y 161 to 165.5, and lying it is only 0.2 px wider than the tube each side.
  body.outer = body.outer.united(rect_path(axis - foot, floor + 0.5, 2 * foot, bottom - floor - 0.5, 1.0));
  if (!lying) {
    // A pouring lip on the left of the rim.
    body.outer = body.outer.united(polygon_path({{axis - s.r - 2.6, 0.4}, {axis - s.r, 0.5}, {axis - s.r, 4.0}}));
    // The inside of the right wall; marks run leftwards from it.
    const double right = axis + s.r - 1.0;
    for (double v = s.step; v <= ml + 1e-9; v += s.step) {
      // For 100 ml: v 100 gives 166 − (158 × 100 / 108.6 + 5) ≈ 15.5, so y 15.5; v 20 gives about
      // 131.9, so y 131.5; v 0 would sit at 161, 5 px above the bottom.
      const double level = s.height - ((s.height - 8.0) * v / s.cap + 5.0);
      const double y = std::floor(level) + 0.5;
      // Long every 50 ml for 250, every 20 for 100 and every 10 for 50; the tolerances allow for
      // rounding in v.
      const bool long_mark = std::fmod(v + 1e-9, s.long_step) < 1e-6;
      body.marks.push_back(QLineF(right - (long_mark ? 7.0 : 3.5), y, right, y));
      if (long_mark) body.numbers.push_back({QPointF(axis + s.r + 2.0, y + 3.0), QString::number(v)});
    }
  }
  return body;
}

GlassBody volumetric_flask(int ml, bool stoppered) {
  // neck and rim are the radii of the neck and lip, radius the bulb's, flat where the bulb meets
  // the flat bottom, and cap the divisor in the ring's formula.
  struct Size {
    double axis, height, neck, rim, radius, flat, cap;
  };
  const Size s = ml == 250   ? Size{30.0, 168.0, 5.5, 6.5, 29.5, 16.0, 265.8}
                 : ml == 100 ? Size{23.0, 116.0, 4.5, 5.5, 22.5, 12.0, 106.8}
                             : Size{17.0, 76.0, 4.5, 5.5, 16.5, 9.0, 55.5};
  const double bottom = s.height - 0.5;
  // Places the bulb's centre so the circle meets the bottom at radius flat: for 100 ml, 115.5 −
  // √(22.5² − 12²) ≈ 96.5.
  const double cy = bottom - std::sqrt(s.radius * s.radius - s.flat * s.flat);
  Profile outer{{0.5, s.rim}, {2.5, s.rim}, {3.5, s.neck}};
  append_bulb(outer, cy, s.radius, s.neck, s.flat);
  outer.push_back({bottom, 0.0});
  GlassBody body = revolved_glass(s.axis, outer, inset(outer, 1.0, 1.5));
  // The etched ring where the nominal volume reaches.
  const double ring = std::floor(s.height * std::cbrt((s.cap - ml) / s.cap)) + 0.5;
  // The ring lies at height × ∛((cap − ml) / cap), floored to a pixel row: for 100 ml, 116 × ∛(6.8
  // / 106.8) ≈ 46.3, so y 46.5, within the neck; the line stops 0.5 px short of the neck's outer
  // walls.
  body.marks.push_back(QLineF(s.axis - s.neck + 0.5, ring, s.axis + s.neck - 0.5, ring));
  if (stoppered) {
    // Copied out of s, so the lambda, which runs after this function returns, holds its own
    // values.
    const double axis = s.axis, rim = s.rim, neck = s.neck;
    body.front = [axis, rim, neck](QPainter& painter, Style style) {
      // The head overhangs the rim by 0.5 px on each side; the plug below tapers from the neck's
      // width less 2 to less 4 at y 11.5, sitting inside the neck.
      paint_part(painter, style, rect_path(axis - rim - 0.5, 0.3, 2 * rim + 1.0, 3.4, 1.5), Stuff::GlassRod);
      paint_part(painter, style,
                 polygon_path({{axis - neck + 1.0, 3.7},
                               {axis + neck - 1.0, 3.7},
                               {axis + neck - 2.0, 11.5},
                               {axis - neck + 2.0, 11.5}}),
                 Stuff::GlassRod);
    };
  }
  return body;
}

GlassBody filter_paper() {
  GlassBody body;
  // A tray wider at the top (x 0.5 to 47.5) than at its floor (4 to 44); the inner outline leaves
  // about 1.3 px of paper at the sides and floor.
  body.outer = polygon_path({{0.5, 1.5}, {4.0, 15.5}, {44.0, 15.5}, {47.5, 1.5}});
  body.inner = polygon_path({{2.0, 1.5}, {5.2, 14.2}, {42.8, 14.2}, {46.0, 1.5}});
  body.shade = QLineF(0.5, 0, 47.5, 0);
  // The upper left corner pours.
  body.lip = QPointF(0.5, 1.5);
  // The box covers the whole top edge from above down to y 1.6, so the tray is drawn open at the
  // top.
  body.openings = {QRectF(2.6, -10, 42.8, 11.6)};
  body.material = Material::Paper;
  return body;
}

}  // namespace pictures
