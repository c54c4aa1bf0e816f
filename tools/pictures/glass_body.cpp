/*
 * Draws lab glassware from profiles revolved about a vertical axis. A profile lists (y, r) points
 * down one side, and revolve mirrors it into a closed path; append_round_bottom and append_bulb
 * add arcs, and inset derives the inner wall. revolved_glass combines outer and inner into a
 * GlassBody with a shading line, a lip point and mouth openings. render_glass paints a body in
 * either style under a placement transform, then derives its mask and darkens outline fringes.
 * tilted_placement and turned_placement build the transforms for turned vessels.
 */
#include "tools/pictures/glass_body.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pictures {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A cosmetic pen keeps its width in device pixels however the placement scales or rotates; flat
// caps keep line ends from running past their endpoints.
QPen hairline(const QColor& colour, double width = 1.0) {
  QPen pen(colour, width);
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// wall fills the outer path, edge strokes the outlines, and light holds gradient stops (position
// from 0 to 1, colour) across the inside.
struct Palette {
  QColor wall, edge;
  std::vector<std::pair<double, QColor>> light;
};

// Light runs across the glass: bright near the left wall, a highlight a
// fifth of the way in, shade toward the right wall. Every stop stays below
// 248 so that no part of the glass turns transparent, and every edge stays
// at red 165 or less so that contents laid over it cover it completely.
const Palette& palette(Material material) {
  static const Palette glass{colours::kGlassWall,
                             colours::kGlassEdge,
                             {{0.00, QColor(204, 221, 229)},
                              {0.09, QColor(226, 238, 243)},
                              {0.20, QColor(245, 247, 247)},
                              {0.30, QColor(232, 241, 245)},
                              {0.72, QColor(226, 237, 242)},
                              {0.90, QColor(210, 225, 233)},
                              {1.00, QColor(194, 212, 222)}}};
  static const Palette brown{QColor(112, 64, 30),
                             QColor(62, 34, 16),
                             {{0.00, QColor(118, 66, 30)},
                              {0.10, QColor(160, 100, 50)},
                              {0.20, QColor(214, 166, 112)},
                              {0.30, QColor(168, 110, 58)},
                              {0.75, QColor(150, 94, 46)},
                              {1.00, QColor(108, 60, 26)}}};
  static const Palette paper{
      QColor(164, 160, 144),
      QColor(120, 116, 100),
      {{0.00, QColor(226, 224, 212)}, {0.30, QColor(242, 241, 234)}, {1.00, QColor(222, 220, 206)}}};
  static const Palette porcelain{QColor(158, 156, 148),
                                 QColor(96, 96, 92),
                                 {{0.00, QColor(200, 198, 190)},
                                  {0.15, QColor(240, 239, 233)},
                                  {0.35, QColor(244, 243, 238)},
                                  {0.80, QColor(226, 224, 216)},
                                  {1.00, QColor(190, 188, 180)}}};
  // Glass, and any material not listed, falls through to the clear glass palette.
  switch (material) {
    case Material::BrownGlass:
      return brown;
    case Material::Porcelain:
      return porcelain;
    case Material::Paper:
      return paper;
    case Material::Glass:
      break;
  }
  return glass;
}

// Stop positions are fractions of the shade line. With the line spanning the widest outer width, a
// stop at 0.20 on a body 40 px wide lands 8 px from its left edge.
QLinearGradient light_along(const QLineF& across, const Palette& colours) {
  QLinearGradient light(across.p1(), across.p2());
  for (const auto& [at, colour] : colours.light) light.setColorAt(at, colour);
  return light;
}

// An empty list returns before the painter's font or pen is changed; otherwise both stay set after
// the call.
void paint_numbers(QPainter& painter, const std::vector<TextMark>& numbers, const QColor& colour) {
  if (numbers.empty()) return;
  QFont font("DejaVu Sans");
  font.setPixelSize(7);
  font.setHintingPreference(QFont::PreferFullHinting);
  painter.setFont(font);
  painter.setPen(colour);
  for (const TextMark& mark : numbers) painter.drawText(mark.at, mark.text);
}

// Strokes the outlines everywhere except across the open mouths.
void stroke_edges(QPainter& painter, const GlassBody& body, const QPen& pen) {
  // save/restore drop the clip again, so callers painting after the edges are not clipped.
  painter.save();
  if (!body.openings.empty()) {
    QPainterPath keep;
    // keep starts as the outline's box grown by 20 px on every side, so strokes near the edge stay
    // inside it. Each opening rectangle is then cut out of it.
    keep.addRect(body.outer.boundingRect().adjusted(-20, -20, 20, 20));
    for (const QRectF& opening : body.openings) {
      QPainterPath hole;
      hole.addRect(opening);
      keep = keep.subtracted(hole);
    }
    painter.setClipPath(keep, Qt::IntersectClip);
  }
  // The inner and outer outlines are both stroked through the same clip, so neither crosses a
  // mouth.
  painter.strokePath(body.inner, pen);
  painter.strokePath(body.outer, pen);
  painter.restore();
}

// The wall colour fills the whole outer path, and the gradient then covers the inner path, leaving
// the wall only as the band between them. Brown glass gets dark-brown marks instead of kGlassMark.
void paint_shaded(QPainter& painter, const GlassBody& body) {
  const Palette& colours = palette(body.material);
  painter.fillPath(body.outer, colours.wall);
  painter.fillPath(body.inner, light_along(body.shade, colours));
  stroke_edges(painter, body, hairline(colours.edge));
  const QColor mark = body.material == Material::BrownGlass ? QColor(40, 20, 8) : colours::kGlassMark;
  painter.setPen(hairline(mark));
  for (const QLineF& line : body.marks) painter.drawLine(line);
  paint_numbers(painter, body.numbers, mark);
}

// Line style has no fill; outlines are stroked at 1.15, a little heavier than the marks.
void paint_lines(QPainter& painter, const GlassBody& body) {
  stroke_edges(painter, body, hairline(colours::kInk, 1.15));
  painter.setPen(hairline(colours::kInk));
  for (const QLineF& line : body.marks) painter.drawLine(line);
  paint_numbers(painter, body.numbers, colours::kInk);
}

// The mask uses the same size and placement as the picture, so it lines up pixel for pixel. The
// inside is black without antialiasing, and the marks are drawn white on it.
QImage paint_mask(const GlassBody& body, QSize size, const QTransform& placement) {
  QImage mask = blank_picture(size.width(), size.height());
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setTransform(placement);
  painter.fillPath(body.inner, Qt::black);
  painter.setPen(hairline(Qt::white));
  for (const QLineF& line : body.marks) painter.drawLine(line);
  painter.end();
  make_two_tone(mask);
  return mask;
}

// Where contents will be laid (under the mask), every pixel must be either
// the glass's light inside (or white) or an outline dark enough (red 165 or
// less) for the contents to cover it completely; the antialiased fringe of
// the outlines in between is darkened to that level.
void deepen_fringes(QImage& image, const QImage& mask, Style style) {
  // In shaded style, red of 190 or more counts as the glass's light inside (the clear-glass stops
  // all have red of at least 194); in line style only pure white does.
  const int lightest_inside = style == Style::Shaded ? 190 : 255;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int red = qRed(row[x]);
      // A nonzero mask red means the pixel is outside the inside or on a mark, so it is left
      // alone, as are pixels already dark enough or light.
      if (qRed(m[x]) != 0 || red <= kOutlineRed || red >= lightest_inside) continue;
      // Green and blue are scaled by the same factor as red, keeping the hue: a pixel with red of
      // twice kOutlineRed keeps half its green and blue.
      const double k = static_cast<double>(kOutlineRed) / red;
      row[x] = qRgb(kOutlineRed, static_cast<int>(qGreen(row[x]) * k), static_cast<int>(qBlue(row[x]) * k));
    }
  }
}

}  // namespace

// The left side is traced top to bottom at axis - r, then the right side bottom to top at axis +
// r, and the path is closed. An empty profile gives an empty path.
QPainterPath revolve(double axis, const Profile& side) {
  QPainterPath path;
  if (side.empty()) return path;
  path.moveTo(axis - side.front().r, side.front().y);
  for (const ProfilePoint& p : side) path.lineTo(axis - p.r, p.y);
  for (auto it = side.rbegin(); it != side.rend(); ++it) path.lineTo(axis + it->r, it->y);
  path.closeSubpath();
  return path;
}

// k starts at 1 because the point (top, r) is already in the profile. The last step reaches radius
// 0 at top + r·depth. Example: with r 10, depth 0.5 and steps 2, the added points are (top+3.54,
// 7.07) and (top+5, 0).
void append_round_bottom(Profile& side, double top, double r, double depth, int steps) {
  for (int k = 1; k <= steps; ++k) {
    const double a = kPi / 2 * k / steps;
    side.push_back({top + r * depth * std::sin(a), r * std::cos(a)});
  }
}

// The arc of a circle centred at cy runs from where its radius equals top_r to where it equals
// bottom_r below the centre. The clamp keeps asin defined when a neck is wider than the circle.
// Example: radius 10 and top_r 5 start at 30° with y = cy − 8.66.
void append_bulb(Profile& side, double cy, double radius, double top_r, double bottom_r, int steps) {
  const double from = std::asin(std::clamp(top_r / radius, 0.0, 1.0));
  const double to = kPi - std::asin(std::clamp(bottom_r / radius, 0.0, 1.0));
  for (int k = 0; k <= steps; ++k) {
    const double t = from + (to - from) * k / steps;
    side.push_back({cy - radius * std::cos(t), radius * std::sin(t)});
  }
}

GlassBody revolved_glass(double axis, const Profile& outer, const Profile& inner_side) {
  // The inside reaches up to the whole pixel row at the brim, so contents
  // can fill the vessel to its mouth without a light seam above them.
  Profile inner = inner_side;
  if (!inner.empty()) inner.front().y = std::floor(inner.front().y);
  GlassBody body;
  body.outer = revolve(axis, outer);
  body.inner = revolve(axis, inner);
  // The shade line spans the widest outer radius, so the gradient is laid across the whole body
  // width and not just the inside.
  double widest = 0;
  for (const ProfilePoint& p : outer) widest = std::max(widest, p.r);
  body.shade = QLineF(axis - widest, 0, axis + widest, 0);
  body.lip = QPointF(axis - outer.front().r, outer.front().y);
  if (!inner.empty()) {
    // Each opening is 0.6 px narrower than the inner mouth on each side and reaches 12 px above it
    // and 0.6 px below. The clip then removes strokes across the mouth while keeping the walls.
    const double r = inner.front().r - 0.6;
    const double top = inner.front().y;
    body.openings.push_back(QRectF(axis - r, top - 12, 2 * r, 12.6));
  }
  return body;
}

// Each radius shrinks by wall, but never below 0.5, down to the floor, which lies bottom_wall
// above the last point. Example: prev (90, 20), next (100, 10), floor 95 and wall 2 give an
// interpolated radius of 15, then points (95, 13) and (95, 0). A bottom_wall of 0 or less copies
// the whole side with no closing.
Profile inset(const Profile& side, double wall, double bottom_wall) {
  Profile inner;
  if (side.empty()) return inner;
  const double floor = side.back().y - bottom_wall;
  for (size_t i = 0; i < side.size(); ++i) {
    const ProfilePoint& p = side[i];
    if (p.y > floor) {
      // Close the inner space on the floor line, at the radius there.
      const ProfilePoint& q = side[i - (i > 0 ? 1 : 0)];
      double r = p.r;
      if (i > 0 && p.y != q.y) r = q.r + (p.r - q.r) * (floor - q.y) / (p.y - q.y);
      inner.push_back({floor, std::max(0.5, r - wall)});
      inner.push_back({floor, 0.0});
      return inner;
    }
    inner.push_back({p.y, std::max(0.5, p.r - wall)});
  }
  return inner;
}

// The mask is painted after the image is finished, and deepen_fringes needs that mask, so these
// three steps must stay in this order.
Picture render_glass(const GlassBody& body, Style style, QSize size, const QTransform& placement) {
  Picture picture;
  picture.image = blank_picture(size.width(), size.height());
  QPainter painter(&picture.image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setTransform(placement);
  if (body.back) body.back(painter, style);
  if (style == Style::Shaded)
    paint_shaded(painter, body);
  else
    paint_lines(painter, body);
  if (body.front) body.front(painter, style);
  painter.end();
  settle_near_white(picture.image);
  picture.mask = paint_mask(body, size, placement);
  deepen_fringes(picture.image, picture.mask, style);
  return picture;
}

// Qt applies the later calls to points first: lip goes to the origin, is turned anticlockwise by
// degrees, scaled, then moved onto spout. The scale makes the turned outline's reach right of the
// lip span spout.x to far_x: a reach of 50 with spout.x 20 and far_x 120 gives scale 2. A reach of
// 0 or less keeps scale 1.
QTransform tilted_placement(const QPainterPath& outer, QPointF lip, double degrees, QPointF spout, double far_x) {
  QTransform turn;
  turn.rotate(-degrees);
  const QPointF turned_lip = turn.map(lip);
  const QRectF box = turn.map(outer).boundingRect();
  const double reach = box.right() - turned_lip.x();
  const double scale = reach > 0 ? (far_x - spout.x()) / reach : 1.0;
  QTransform placement;
  placement.translate(spout.x(), spout.y());
  placement.scale(scale, scale);
  placement.rotate(-degrees);
  placement.translate(-lip.x(), -lip.y());
  return placement;
}

// Like tilted_placement without scaling: centre lands on target and the body turns anticlockwise
// about it.
QTransform turned_placement(QPointF centre, double degrees, QPointF target) {
  QTransform placement;
  placement.translate(target.x(), target.y());
  placement.rotate(-degrees);
  placement.translate(-centre.x(), -centre.y());
  return placement;
}

}  // namespace pictures
