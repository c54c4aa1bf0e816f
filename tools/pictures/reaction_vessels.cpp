// Test tube, beakers, flasks, hard-glass tube, gas jar, U drying tube and
// evaporating dish.

#include <cmath>

#include "tools/pictures/glass_models.h"
#include "tools/pictures/parts.h"

namespace pictures {
namespace {

// Short marks every `step` ml and long ones every `long_step`, from the
// right inner wall leftward, at the rows where the column rule puts the
// liquid surface for that volume.
template <typename RowOf>
void add_marks(GlassBody& body, double right_x, double from_ml, double to_ml, double step, double long_step,
               RowOf row_of) {
  // The 1e-9 slack keeps the last volume despite rounding in the repeated additions; for a 100 ml
  // beaker the loop runs 10, 20 … 80, eight marks.
  for (double v = from_ml; v <= to_ml + 1e-9; v += step) {
    // A volume is long when it is a whole multiple of long_step: with long_step 20, the 20, 40, 60
    // and 80 ml marks are 6 px and the 10, 30, 50 and 70 ml ones 3 px.
    const bool long_mark = std::fmod(v + 1e-9, long_step) < 1e-6;
    // Flooring and adding 0.5 puts the line through the centre of one pixel row, so the one-pixel
    // pen fills that row instead of blurring over two.
    const double y = std::floor(row_of(v)) + 0.5;
    const double length = long_mark ? 6 : 3;
    body.marks.push_back(QLineF(right_x - length, y, right_x - 1, y));
  }
}

}  // namespace

GlassBody test_tube() {
  // Each profile point pairs a row with a distance from the axis; with the axis at 9, the 8.5 rim
  // spans columns 0.5 to 17.5 of the 18 px picture.
  Profile outer{{1.5, 8.5}, {3.5, 8.5}, {4.5, 7.5}, {87.0, 7.5}};
  append_round_bottom(outer, 87.0, 7.5);
  const GlassBody body = revolved_glass(9.0, outer, inset(outer, 1.0, 1.0));
  return body;
}

GlassBody beaker(int ml) {
  // Any size other than 500 or 200 gets the 100 ml dimensions, 36 x 47, matching the sheet rows
  // sb100, sb200 and sb500.
  const int width = ml == 500 ? 69 : ml == 200 ? 47 : 36;
  const int height = ml == 500 ? 83 : ml == 200 ? 59 : 47;
  const double axis = width / 2.0;
  // For 100 ml: axis 18, lip 17.5, side 16.5 and bottom 46.5, so the rim reaches half a pixel from
  // each edge and the wall stands one pixel inside it.
  const double lip = axis - 0.5;
  const double side = axis - 1.5;
  const double bottom = height - 0.5;
  const Profile outer{{0.5, lip}, {2.5, lip}, {3.5, side}, {bottom - 2, side}, {bottom, side - 2}, {bottom, 0}};
  GlassBody body = revolved_glass(axis, outer, inset(outer, 1.0, 1.5));
  // A pouring lip on the left of the rim.
  body.outer = body.outer.united(polygon_path({{0.2, 0.2}, {3.0, 0.5}, {3.0, 4.0}, {1.0, 3.0}}));
  // The row falls linearly with volume, so 50 ml in the 47 px high 100 ml beaker lies at row 23.5.
  add_marks(body, axis + side - 1, ml / 10.0, ml * 0.8, ml / 10.0, ml / 5.0,
            [&](double v) { return height - height * v / ml; });
  return body;
}

GlassBody conical_flask(int ml) {
  // Only exactly 250 selects the large flask; every other value is drawn as the 100 ml one.
  const bool big = ml == 250;
  const double axis = big ? 31 : 24;
  const double height = big ? 74 : 60;
  const double rim = big ? 9.5 : 7.5;
  const double neck = big ? 8.5 : 6.5;
  const double neck_end = big ? 17.5 : 16.5;
  const double base = axis - 0.5;
  const double bottom = height - 0.5;
  const Profile outer{{0.5, rim},
                      {2.5, rim},
                      {3.5, neck},
                      {neck_end, neck},
                      {neck_end + 3, neck + 2},
                      {bottom - 3, base},
                      {bottom - 1, base - 1},
                      {bottom, base - 3},
                      {bottom, 0}};
  GlassBody body = revolved_glass(axis, outer, inset(outer, 1.0, 1.5));
  const double cap = ml;
  for (double v = ml / 4.0; v < ml * 0.99; v += ml / 4.0) {
    // Quarter volume v sits at row height * cbrt(1 - v/ml): for 100 ml in 60 px, 25, 50 and 75 ml
    // land at rows 54.5, 47.5 and 37.5; stopping below 0.99 ml leaves the full volume unmarked.
    const double y = std::floor(height * std::cbrt((cap - v) / cap)) + 0.5;
    body.marks.push_back(QLineF(axis + 3, y, axis + 9, y));
  }
  return body;
}

GlassBody round_flask() {
  Profile outer{{0.5, 7.5}, {2.5, 7.5}, {3.5, 6.5}};
  append_bulb(outer, 66.0, 23.5, 6.5, 0.0);
  return revolved_glass(24.0, outer, inset(outer, 1.0, 1.5));
}

GlassBody flat_flask() {
  const double radius = 24.5, flat = 14.0, bottom = 85.5;
  // cy puts the bulb's centre where a circle of radius 24.5 is 14 px from the axis exactly at the
  // bottom row: the square root of 24.5 squared minus 14 squared is about 20.1, so cy is about
  // 65.4.
  const double cy = bottom - std::sqrt(radius * radius - flat * flat);
  Profile outer{{0.5, 8.5}, {2.5, 8.5}, {3.5, 7.5}};
  append_bulb(outer, cy, radius, 7.5, flat);
  outer.push_back({bottom, 0.0});
  return revolved_glass(25.0, outer, inset(outer, 1.0, 1.5));
}

GlassBody hard_glass_tube() {
  const Profile outer{{0.5, 8.5}, {99.5, 8.5}};
  const Profile inner{{0.0, 6.5}, {100.0, 6.5}};
  GlassBody body = revolved_glass(9.0, outer, inner);
  // The rectangle covers columns 3.1 to 14.9 around the axis at 9, inside the 6.5 inner radius,
  // from row 99 past the tube's end.
  body.openings.push_back(QRectF(3.1, 99.0, 11.8, 12));  // open at the lower end too
  return body;
}

GlassBody gas_jar() {
  const Profile outer{{0.5, 9.5},   {3.5, 9.5},   {4.5, 8.5},   {14.0, 8.5}, {17.0, 13.0},
                      {19.5, 17.5}, {58.5, 17.5}, {61.5, 14.5}, {61.5, 0.0}};
  return revolved_glass(19.0, outer, inset(outer, 1.0, 2.0));
}

GlassBody u_tube() {
  auto arms_and_bend = [](double half_width) {
    QPainterPath shape;
    shape.addRect(QRectF(9.0 - half_width, 1.5, 2 * half_width, 61.0));
    shape.addRect(QRectF(41.0 - half_width, 1.5, 2 * half_width, 61.0));
    QPainterPath ring;
    // The ring's centre radius 16 is half the 32 px between the arm centres at 9 and 41, so the
    // bend meets both arms; the lower rectangle keeps only its lower half.
    ring.addEllipse(QPointF(25.0, 62.0), 16.0 + half_width, 16.0 + half_width);
    QPainterPath hole;
    hole.addEllipse(QPointF(25.0, 62.0), 16.0 - half_width, 16.0 - half_width);
    QPainterPath lower;
    lower.addRect(QRectF(0, 62.0, 50, 30));
    shape = shape.united(ring.subtracted(hole).intersected(lower));
    return shape.simplified();
  };
  GlassBody body;
  body.outer = arms_and_bend(6.5);
  body.inner = arms_and_bend(5.5);
  // The light runs from the left arm's outer edge (9 - 6.5) to the right arm's (41 + 6.5).
  body.shade = QLineF(2.5, 0, 47.5, 0);
  body.lip = QPointF(2.5, 1.5);
  // Each opening spans 9.8 px around an arm's centre and reaches from above the picture to row
  // 2.1, just past the arms' tops at 1.5.
  body.openings = {QRectF(4.1, -10, 9.8, 12.1), QRectF(36.1, -10, 9.8, 12.1)};
  return body;
}

GlassBody evaporating_dish() {
  Profile outer{{1.5, 19.5}};
  append_round_bottom(outer, 1.5, 19.5, 0.72);
  GlassBody body = revolved_glass(20.0, outer, inset(outer, 1.6, 1.6));
  body.material = Material::Porcelain;
  // A small foot ring and a pouring lip on the left of the rim.
  body.outer = body.outer.united(rect_path(13.5, 14.0, 13.0, 2.5, 1.0));
  body.outer = body.outer.united(polygon_path({{0.3, 0.6}, {2.5, 1.5}, {2.0, 3.5}}));
  return body;
}

}  // namespace pictures
