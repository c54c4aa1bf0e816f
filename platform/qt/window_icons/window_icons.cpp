#include "platform/qt/window_icons/window_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace platform::window_icons {

namespace {

constexpr int kSize = 64;
const QColor kGlass(70, 90, 110);
const QColor kLiquid(60, 140, 230);

QImage blank() {
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// A conical flask with liquid, the lab programs' common mark.
void flask(QPainter& p, const QRectF& box, const QColor& liquid) {
  const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
  QPainterPath body;
  body.moveTo(x + w * 0.40, y);
  body.lineTo(x + w * 0.40, y + h * 0.35);
  body.lineTo(x + w * 0.05, y + h * 0.92);
  body.quadTo(x + w * 0.03, y + h, x + w * 0.12, y + h);
  body.lineTo(x + w * 0.88, y + h);
  body.quadTo(x + w * 0.97, y + h, x + w * 0.95, y + h * 0.92);
  body.lineTo(x + w * 0.60, y + h * 0.35);
  body.lineTo(x + w * 0.60, y);
  QPainterPath level;
  level.addRect(QRectF(x, y + h * 0.62, w, h));
  p.fillPath(body, QColor(235, 245, 250));
  p.fillPath(body.intersected(level), liquid);
  p.setPen(QPen(kGlass, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(body);
  p.drawLine(QPointF(x + w * 0.34, y), QPointF(x + w * 0.66, y));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 170));
  p.drawEllipse(QPointF(x + w * 0.42, y + h * 0.80), w * 0.05, w * 0.05);
  p.drawEllipse(QPointF(x + w * 0.58, y + h * 0.72), w * 0.035, w * 0.035);
}

// Balls and sticks: the molecule programs' mark.
void molecule(QPainter& p, const QPointF& centre, double scale) {
  const QPointF atoms[] = {{0, 0}, {-0.9, -0.6}, {0.9, -0.6}, {0, 1.05}, {0.25, -1.1}};
  const QColor colours[] = {QColor(70, 60, 50), QColor(40, 200, 210), QColor(40, 200, 210), QColor(220, 40, 40),
                            QColor(40, 200, 210)};
  p.setPen(QPen(QColor(170, 200, 40), scale * 0.22, Qt::SolidLine, Qt::RoundCap));
  for (int i = 1; i < 5; ++i) p.drawLine(centre, centre + atoms[i] * scale);
  p.setPen(Qt::NoPen);
  for (int i = 4; i >= 0; --i) {
    const QPointF c = centre + atoms[i] * scale;
    const double r = scale * (i == 0 ? 0.42 : 0.30);
    QRadialGradient shine(c - QPointF(r * 0.35, r * 0.35), r * 1.2);
    shine.setColorAt(0, Qt::white);
    shine.setColorAt(0.35, colours[i]);
    shine.setColorAt(1, colours[i].darker(170));
    p.setBrush(shine);
    p.drawEllipse(c, r, r);
  }
}

void badge(QPainter& p, const QColor& colour, const std::function<void(QPainter&)>& sign) {
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(colour);
  p.drawEllipse(QPointF(46, 46), 15, 15);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  sign(p);
}

using Painter = std::function<void(QPainter&)>;

const std::vector<std::pair<std::string, Painter>>& icon_painters() {
  static const std::vector<std::pair<std::string, Painter>> painters = {
      {"corvane", [](QPainter& p) { flask(p, QRectF(8, 4, 48, 56), kLiquid); }},
      {"corvaneplay",
       [](QPainter& p) {
         flask(p, QRectF(2, 2, 44, 52), QColor(80, 190, 90));
         badge(p, QColor(30, 150, 60), [](QPainter& q) {
           q.drawPolygon(QPolygonF({QPointF(41, 38), QPointF(41, 54), QPointF(54, 46)}));
         });
       }},
      {"corvane_page",
       [](QPainter& p) {
         flask(p, QRectF(2, 2, 44, 52), kLiquid);
         badge(p, QColor(40, 110, 200), [](QPainter& q) {
           q.setBrush(Qt::NoBrush);
           q.setPen(QPen(Qt::white, 1.8));
           q.drawEllipse(QPointF(46, 46), 9, 9);
           q.drawEllipse(QPointF(46, 46), 4, 9);
           q.drawLine(QPointF(37, 46), QPointF(55, 46));
         });
       }},
      {"plugset",
       [](QPainter& p) {
         flask(p, QRectF(2, 2, 44, 52), kLiquid);
         badge(p, QColor(220, 120, 20), [](QPainter& q) {
           q.drawLine(QPointF(46, 37), QPointF(46, 52));
           q.drawLine(QPointF(40, 46), QPointF(46, 53));
           q.drawLine(QPointF(52, 46), QPointF(46, 53));
         });
       }},
      {"moldex", [](QPainter& p) { molecule(p, QPointF(32, 30), 22); }},
      {"molecule_viewer",
       [](QPainter& p) {
         molecule(p, QPointF(26, 26), 18);
         badge(p, QColor(90, 60, 160), [](QPainter& q) {
           q.setBrush(Qt::NoBrush);
           q.setPen(QPen(Qt::white, 2));
           q.drawEllipse(QPointF(46, 46), 8, 5);
           q.setBrush(Qt::white);
           q.drawEllipse(QPointF(46, 46), 2.5, 2.5);
         });
       }},
      {"avi",
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(40, 40, 40));
         p.drawRoundedRect(QRectF(6, 10, 52, 44), 4, 4);
         p.setBrush(Qt::white);
         for (int i = 0; i < 6; ++i) {
           p.drawRect(QRectF(10 + i * 8.2, 13, 4, 4));
           p.drawRect(QRectF(10 + i * 8.2, 47, 4, 4));
         }
         p.setBrush(QColor(0, 0, 0));
         p.drawRect(QRectF(10, 20, 44, 24));
         molecule(p, QPointF(32, 32), 8.5);
       }},
  };
  return painters;
}

}  // namespace

std::vector<Icon> draw_all() {
  std::vector<Icon> icons;
  for (const auto& [name, paint] : icon_painters()) {
    QImage image = blank();
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      paint(p);
    }
    icons.push_back({name, image});
  }
  return icons;
}

}  // namespace platform::window_icons
