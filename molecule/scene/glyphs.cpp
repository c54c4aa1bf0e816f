/*
 * Turns a SceneFont into glyph geometry in two forms. Bitmap glyphs are painted into a padded
 * grayscale image and thresholded into glBitmap's layout: rows from the bottom, each padded to
 * whole bytes, with the most significant bit leftmost. Outline glyphs take the character's path at
 * 256 pixels and scale it to one em with y upwards. They are cut into closed contours, optionally
 * thinned, and tessellated into a front and a back face joined by walls. Both faces and the walls
 * go into one flat array of six floats a vertex.
 */
#include "molecule/scene/glyphs.h"

#include <GL/glu.h>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <deque>
#include <utility>

#include "molecule/scene/scene_qfont.h"

namespace molecule {

// Example: width 10 gives 2 bytes a row, so x 9 reads the row's second byte under mask 0x40.
// Pixels outside the glyph read as clear.
bool BitmapGlyph::pixel(int x, int row_from_bottom) const {
  if (x < 0 || x >= width || row_from_bottom < 0 || row_from_bottom >= height) return false;
  const int row_bytes = (width + 7) / 8;
  const std::uint8_t byte = bits[static_cast<std::size_t>(row_from_bottom * row_bytes + x / 8)];
  return (byte & (0x80 >> (x % 8))) != 0;
}

namespace {

constexpr int kPad = 1;

BitmapGlyph rasterise_glyph(const QFont& font, const QFontMetrics& metrics, char32_t code) {
  BitmapGlyph glyph;
  if (code < 32) return glyph;  // control codes draw nothing and do not move
  const QString text = QString::fromUcs4(&code, 1);
  glyph.advance = static_cast<float>(metrics.horizontalAdvance(text));
  // The advance is taken before the emptiness test, so a character without pixels still moves the
  // pen.
  const QRect box = metrics.boundingRect(text);
  if (box.isEmpty()) return glyph;
  glyph.width = box.width() + 2 * kPad;
  glyph.height = box.height() + 2 * kPad;
  // Drawing the baseline at kPad minus box.left and kPad minus box.top puts the box one pixel in
  // from each edge. Example: top -10 and height 14 give a glyph height of 16, baseline_y 11 and
  // y_origin 16 - 11 = 5 rows from the bottom.
  const int baseline_x = kPad - box.left();
  const int baseline_y = kPad - box.top();  // image row of the baseline
  QImage image(glyph.width, glyph.height, QImage::Format_Grayscale8);
  image.fill(0);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(baseline_x, baseline_y, text);
  }
  glyph.x_origin = static_cast<float>(baseline_x);
  glyph.y_origin = static_cast<float>(glyph.height - baseline_y);
  const int row_bytes = (glyph.width + 7) / 8;
  glyph.bits.assign(static_cast<std::size_t>(row_bytes * glyph.height), 0);
  for (int y = 0; y < glyph.height; ++y) {
    const uchar* line = image.constScanLine(y);
    const int row = glyph.height - 1 - y;
    for (int x = 0; x < glyph.width; ++x) {
      if (line[x] >= 128) glyph.bits[static_cast<std::size_t>(row * row_bytes + x / 8)] |= 0x80 >> (x % 8);
    }
  }
  return glyph;
}

// --- outline glyphs ---------------------------------------------------------

constexpr int kOutlinePixels = 256;  // size the outlines are taken at

using Contour = std::vector<QPointF>;

// The tessellator callbacks share this state through the polygon data pointer. combined is a deque
// because GLU keeps the addresses of the vertices it asked for, and pushing onto a deque's end
// moves none of the earlier ones.
struct Tessellation {
  std::vector<float>* out = nullptr;
  std::vector<std::array<double, 3>> fan;  // vertices of the current primitive
  GLenum mode = GL_TRIANGLES;
  std::deque<std::array<double, 3>> combined;  // vertices the tessellator made
  float z = 0;
  float nz = 1;
  bool reverse = false;
};

void push_vertex(std::vector<float>& out, double x, double y, double z, float nx, float ny, float nz) {
  out.insert(out.end(), {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), nx, ny, nz});
}

void emit_triangle(Tessellation& t, const std::array<double, 3>& a, const std::array<double, 3>& b,
                   const std::array<double, 3>& c) {
  const std::array<double, 3>* order[3] = {&a, &b, &c};
  // Swapping the last two vertices flips the winding, so the back face turns towards -z.
  if (t.reverse) std::swap(order[1], order[2]);
  for (const auto* v : order) push_vertex(*t.out, (*v)[0], (*v)[1], t.z, 0, 0, t.nz);
}

void GLAPIENTRY on_begin(GLenum mode, void* data) {
  auto& t = *static_cast<Tessellation*>(data);
  t.mode = mode;
  t.fan.clear();
}

void GLAPIENTRY on_vertex(void* vertex, void* data) {
  auto& t = *static_cast<Tessellation*>(data);
  t.fan.push_back(*static_cast<std::array<double, 3>*>(vertex));
}

// Fans pivot on the first vertex. In strips, every second triangle takes its first two vertices
// swapped, so all triangles keep one winding. Other modes emit nothing.
void GLAPIENTRY on_end(void* data) {
  auto& t = *static_cast<Tessellation*>(data);
  const auto& v = t.fan;
  if (t.mode == GL_TRIANGLES) {
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) emit_triangle(t, v[i], v[i + 1], v[i + 2]);
  } else if (t.mode == GL_TRIANGLE_FAN) {
    for (std::size_t i = 1; i + 1 < v.size(); ++i) emit_triangle(t, v[0], v[i], v[i + 1]);
  } else if (t.mode == GL_TRIANGLE_STRIP) {
    for (std::size_t i = 0; i + 2 < v.size(); ++i) {
      if (i % 2 == 0) {
        emit_triangle(t, v[i], v[i + 1], v[i + 2]);
      } else {
        emit_triangle(t, v[i + 1], v[i], v[i + 2]);
      }
    }
  }
  t.fan.clear();
}

// Only the new position is kept: z comes from t.z and the normal is fixed for the face, so the
// weights are not needed.
void GLAPIENTRY on_combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto& t = *static_cast<Tessellation*>(data);
  t.combined.push_back({coords[0], coords[1], coords[2]});
  *out = &t.combined.back();
}

void tessellate_face(const std::vector<Contour>& contours, float z, float nz, bool reverse,
                     std::vector<float>& out) {
  GLUtesselator* tess = gluNewTess();
  if (tess == nullptr) return;
  Tessellation t;
  t.out = &out;
  t.z = z;
  t.nz = nz;
  t.reverse = reverse;
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&on_begin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&on_vertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&on_end));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&on_combine));
  // Nonzero winding fills the union of overlapping contours, and a hole turned against its outer
  // contour stays empty. The fixed normal keeps the output winding the same for every glyph.
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  gluTessNormal(tess, 0, 0, 1);
  // The points are copied to doubles and kept until the tessellator is deleted, because GLU reads
  // them through the pointers given to gluTessVertex when the polygon ends.
  std::vector<std::vector<std::array<double, 3>>> storage;
  storage.reserve(contours.size());
  for (const auto& contour : contours) {
    auto& points = storage.emplace_back();
    for (const auto& p : contour) points.push_back({p.x(), p.y(), 0.0});
  }
  gluTessBeginPolygon(tess, &t);
  for (auto& points : storage) {
    gluTessBeginContour(tess);
    for (auto& p : points) gluTessVertex(tess, p.data(), p.data());
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
}

double signed_area(const Contour& contour) {
  double area = 0;
  for (std::size_t i = 0; i < contour.size(); ++i) {
    const QPointF& a = contour[i];
    const QPointF& b = contour[(i + 1) % contour.size()];
    area += a.x() * b.y() - b.x() * a.y();
  }
  return area / 2;
}

// Side walls: one quad per contour edge, facing away from the filled region.
void build_walls(const std::vector<Contour>& contours, float depth, std::vector<float>& out) {
  // The contour of largest area decides which side of an edge is out, and every contour uses that
  // side. Example: edge (0,0) to (1,0) with side 1 gets normal (0, -1), the outside of a
  // counter-clockwise outer contour's bottom edge. A hole turned the other way gets normals
  // pointing into the hole, away from the fill.
  double largest = 0;
  for (const auto& c : contours) {
    const double a = signed_area(c);
    if (std::abs(a) > std::abs(largest)) largest = a;
  }
  const double side = largest >= 0 ? 1.0 : -1.0;  // outer contours turn this way
  for (const auto& c : contours) {
    for (std::size_t i = 0; i < c.size(); ++i) {
      const QPointF p = c[i];
      const QPointF q = c[(i + 1) % c.size()];
      double nx = (q.y() - p.y()) * side;
      double ny = -(q.x() - p.x()) * side;
      const double len = std::hypot(nx, ny);
      if (len <= 0) continue;
      nx /= len;
      ny /= len;
      const auto fx = static_cast<float>(nx);
      const auto fy = static_cast<float>(ny);
      // Two triangles p0 p1 q1 and p0 q1 q0 (0 the front, 1 the back plane)
      // face the outward normal when it lies right of p -> q; the other
      // contour sense takes them in reverse order.
      const std::array<std::pair<QPointF, float>, 6> quad = {{
          {p, 0.0f}, {p, -depth}, {q, -depth}, {p, 0.0f}, {q, -depth}, {q, 0.0f}}};
      const std::array<int, 6> forward = {0, 1, 2, 3, 4, 5};
      const std::array<int, 6> backward = {0, 2, 1, 3, 5, 4};
      for (int k : side > 0 ? forward : backward) {
        push_vertex(out, quad[k].first.x(), quad[k].first.y(), quad[k].second, fx, fy, 0);
      }
    }
  }
}

// Douglas-Peucker on the open chain c[first..last]: keeps the point farthest
// from the chord while it strays more than `tolerance`.
void keep_far_points(const Contour& c, std::size_t first, std::size_t last, double tolerance,
                     std::vector<char>& keep) {
  // last may be c.size(), which stands for c[0] through the modulo, so the second half of a loop
  // closes back onto its start. With a zero-length chord, the distance is measured to its end
  // point.
  if (last <= first + 1) return;
  const QPointF a = c[first], b = c[last % c.size()];
  const double dx = b.x() - a.x(), dy = b.y() - a.y(), length = std::hypot(dx, dy);
  double farthest = -1;
  std::size_t at = first;
  for (std::size_t i = first + 1; i < last; ++i) {
    const QPointF p = c[i];
    const double d = length > 0 ? std::abs(dx * (p.y() - a.y()) - dy * (p.x() - a.x())) / length
                                : std::hypot(p.x() - a.x(), p.y() - a.y());
    if (d > farthest) farthest = d, at = i;
  }
  if (farthest <= tolerance) return;
  keep[at] = 1;
  keep_far_points(c, first, at, tolerance, keep);
  keep_far_points(c, at, last, tolerance, keep);
}

// A closed contour with fewer points, no point of the original farther
// than `tolerance` from it; one that would fall below a triangle stays whole.
Contour simplified(const Contour& c, double tolerance) {
  // The loop is split at the point farthest from the first, because a chord from the first point
  // back to itself would have no length.
  if (c.size() <= 3) return c;
  std::size_t opposite = 0;  // the point farthest from the first splits the loop
  double farthest = -1;
  for (std::size_t i = 1; i < c.size(); ++i) {
    const double d = std::hypot(c[i].x() - c[0].x(), c[i].y() - c[0].y());
    if (d > farthest) farthest = d, opposite = i;
  }
  std::vector<char> keep(c.size(), 0);
  keep[0] = keep[opposite] = 1;
  keep_far_points(c, 0, opposite, tolerance, keep);
  keep_far_points(c, opposite, c.size(), tolerance, keep);
  Contour out;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (keep[i]) out.push_back(c[i]);
  }
  return out.size() >= 3 ? out : c;
}

// Subtracting the line's ascent moves the baseline from y = ascent to y 0. The transform then
// scales by 1/256 and flips y. Example: an advance of 128 pixels becomes 0.5 em.
std::vector<Contour> glyph_contours(const SceneFont& font, char32_t code, float& advance) {
  const QFont qfont = to_qfont(font, kOutlinePixels);
  const QString text = QString::fromUcs4(&code, 1);
  QTextLayout layout(text, qfont);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  advance = static_cast<float>(QFontMetricsF(qfont).horizontalAdvance(text) / kOutlinePixels);
  QPainterPath path;
  if (line.isValid()) {
    const qreal ascent = line.ascent();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      const QRawFont raw = run.rawFont();
      const auto indexes = run.glyphIndexes();
      const auto positions = run.positions();
      for (qsizetype i = 0; i < indexes.size(); ++i) {
        QPainterPath glyph = raw.pathForGlyph(indexes[i]);
        glyph.translate(positions[i].x(), positions[i].y() - ascent);
        path.addPath(glyph);
      }
    }
  }
  // y grows upwards in the scene; one em is the outline size.
  QTransform to_em;
  to_em.scale(1.0 / kOutlinePixels, -1.0 / kOutlinePixels);
  std::vector<Contour> contours;
  for (const QPolygonF& polygon : path.toSubpathPolygons(to_em)) {
    Contour contour;
    for (const QPointF& p : polygon) {
      // Repeated neighbours, the closing copy of the first point and contours under three points
      // are dropped, so each contour reaches the tessellator and the walls as a closed loop
      // without repeated neighbours.
      if (contour.empty() || contour.back() != p) contour.push_back(p);
    }
    while (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
    if (contour.size() >= 3) contours.push_back(std::move(contour));
  }
  return contours;
}

}  // namespace

std::vector<BitmapGlyph> rasterise_bitmap_glyphs(const SceneFont& font, int first, int count) {
  QFont qfont = to_qfont(font);
  qfont.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(qfont);
  std::vector<BitmapGlyph> glyphs;
  glyphs.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  // Glyph i is code first + i; a count of zero or less gives no glyphs.
  for (int i = 0; i < count; ++i) glyphs.push_back(rasterise_glyph(qfont, metrics, static_cast<char32_t>(first + i)));
  return glyphs;
}

GlyphMesh build_outline_glyph(const SceneFont& font, char32_t code, float extrusion, float tolerance) {
  GlyphMesh mesh;
  // Control codes give no contours and no vertices.
  if (code < 32) return mesh;
  std::vector<Contour> contours = glyph_contours(font, code, mesh.advance);
  if (contours.empty()) return mesh;
  if (tolerance > 0) {
    for (Contour& c : contours) c = simplified(c, tolerance);
  }
  // The front sits at z 0 facing +z. The back sits at minus the extrusion, with its winding
  // reversed, facing -z. The walls span the depth between them.
  tessellate_face(contours, 0, 1, false, mesh.vertices);
  tessellate_face(contours, -extrusion, -1, true, mesh.vertices);
  build_walls(contours, extrusion, mesh.vertices);
  return mesh;
}

}  // namespace molecule
