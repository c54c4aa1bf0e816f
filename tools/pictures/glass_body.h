#pragma once
// A glass vessel as vector shapes in its own upright model coordinates
// (pixels, y downward), and how it becomes a picture and a mask.
//
// `outer` is the silhouette of the glass, `inner` the space a liquid can
// fill. The mask is `inner` in black on white; the graduation marks are
// cut out of it so that contents never hide them. Parts that are not glass
// (rubber, cork, stopcocks, paper) are painted by the `back` and `front`
// hooks under the same transform.

#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <functional>
#include <vector>

#include "tools/pictures/style.h"

namespace pictures {

// One side of a vessel that is round about a vertical axis: the radius r
// at height y, listed from the mouth down to the bottom.
struct ProfilePoint {
  double y;
  double r;
};
using Profile = std::vector<ProfilePoint>;

// The closed outline of a profile turned about the axis x = `axis`.
QPainterPath revolve(double axis, const Profile& side);

// Points along a quarter of a circle from the side (radius r at `top`) down
// to the lowest point (radius 0 at `top` + r * `depth`); `depth` below 1
// flattens the curve.
void append_round_bottom(Profile& side, double top, double r, double depth = 1.0, int steps = 12);

// Points along a bulb of radius `radius` centred at `cy`, from where its
// radius is `top_r` on the upper side round to where it is `bottom_r` on the
// lower side (0: the lowest point).
void append_bulb(Profile& side, double cy, double radius, double top_r, double bottom_r, int steps = 28);

// The same profile with every radius reduced by `wall` (not below 0.5) and
// cut off `bottom_wall` above the last point.
Profile inset(const Profile& side, double wall, double bottom_wall);

struct TextMark {
  QPointF at;  // left end of the base line, model coordinates
  QString text;
};

enum class Material { Glass, BrownGlass, Porcelain, Paper };

struct GlassBody {
  QPainterPath outer;
  QPainterPath inner;
  std::vector<QRectF> openings;   // open mouths: no edge line is drawn across them
  std::vector<QLineF> marks;      // graduation marks on the glass
  std::vector<TextMark> numbers;  // numbers beside the graduation
  QLineF shade;                   // across the glass, left wall to right wall: the light runs along it
  QPointF lip;                    // the outer corner of the mouth that pours when the vessel is tilted
  Material material = Material::Glass;
  std::function<void(QPainter&, Style)> back;
  std::function<void(QPainter&, Style)> front;
};

// A vessel round about the vertical axis x = `axis`, from its outer and
// inner profiles; the mouth at the top is open.
GlassBody revolved_glass(double axis, const Profile& outer, const Profile& inner);

struct Picture {
  QImage image;
  QImage mask;  // null when the picture has no mask of its own
};

// Paints `body` under `placement` into a picture of the given size, with
// its mask.
Picture render_glass(const GlassBody& body, Style style, QSize size, const QTransform& placement);

// Places an upright model turned anticlockwise (as seen on the screen) by
// `degrees` so that the model point `lip` lands on `spout` and the far end
// of the outline reaches x = `far_x`; the model is scaled to fit.
QTransform tilted_placement(const QPainterPath& outer, QPointF lip, double degrees, QPointF spout, double far_x);

// Turns about the model point `centre`, which lands on `target`.
QTransform turned_placement(QPointF centre, double degrees, QPointF target);

}  // namespace pictures
