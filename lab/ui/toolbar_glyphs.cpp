#include "lab/ui/toolbar_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

namespace lab::ui {
namespace {

constexpr int kDesignSize = 20;

void page(QPainter& p) {
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygon({{4, 2}, {12, 2}, {16, 6}, {16, 18}, {4, 18}}));
  p.drawPolyline(QPolygon({{12, 2}, {12, 6}, {16, 6}}));
}

void folder(QPainter& p) {
  p.setBrush(QColor(240, 200, 90));
  p.drawPolygon(QPolygon({{2, 5}, {7, 5}, {9, 7}, {17, 7}, {17, 16}, {2, 16}}));
  p.setBrush(QColor(250, 220, 120));
  p.drawPolygon(QPolygon({{4, 10}, {19, 10}, {17, 16}, {2, 16}}));
}

void disk(QPainter& p) {
  p.setBrush(QColor(70, 90, 160));
  p.drawRect(3, 3, 14, 14);
  p.setBrush(Qt::white);
  p.drawRect(6, 3, 8, 5);
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(6, 11, 8, 6);
}

void printer(QPainter& p) {
  p.setBrush(Qt::white);
  p.drawRect(6, 2, 8, 6);
  p.setBrush(QColor(170, 170, 170));
  p.drawRect(2, 8, 16, 7);
  p.setBrush(Qt::white);
  p.drawRect(6, 12, 8, 6);
}

void play(QPainter& p) {
  p.setBrush(QColor(30, 150, 50));
  p.drawPolygon(QPolygon({{5, 3}, {16, 10}, {5, 17}}));
}

void square(QPainter& p) {
  p.setBrush(QColor(200, 40, 40));
  p.drawRect(5, 5, 10, 10);
}

void bars(QPainter& p) {
  p.setBrush(QColor(60, 60, 160));
  p.drawRect(5, 4, 3, 12);
  p.drawRect(12, 4, 3, 12);
}

void magnifier(QPainter& p, bool plus) {
  p.setBrush(QColor(220, 240, 255));
  p.drawEllipse(2, 2, 11, 11);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(12, 12, 17, 17);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(5, 7, 10, 7);
  if (plus) p.drawLine(7, 5, 7, 10);
}

void arrow(QPainter& p, bool back) {
  QPainterPath path;
  if (back) {
    path.moveTo(16, 15);
    path.cubicTo(16, 6, 10, 5, 5, 8);
  } else {
    path.moveTo(4, 15);
    path.cubicTo(4, 6, 10, 5, 15, 8);
  }
  p.setPen(QPen(QColor(40, 80, 160), 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 80, 160));
  if (back) {
    p.drawPolygon(QPolygon({{2, 9}, {8, 4}, {8, 12}}));
  } else {
    p.drawPolygon(QPolygon({{18, 9}, {12, 4}, {12, 12}}));
  }
}

// A door with an arrow leaving it.
void exit_door(QPainter& p) {
  p.setBrush(QColor(170, 120, 60));
  p.drawRect(3, 3, 8, 14);
  p.setPen(QPen(QColor(40, 80, 160), 2));
  p.drawLine(9, 10, 17, 10);
  p.drawLine(14, 7, 17, 10);
  p.drawLine(14, 13, 17, 10);
}

}  // namespace

QIcon toolbar_glyph(std::string_view role, int size) {
  static const std::map<std::string_view, std::function<void(QPainter&)>> kPainters{
      {"new", page},
      {"open", folder},
      {"save", disk},
      {"print", printer},
      {"run", play},
      {"stop", square},
      {"pause", bars},
      {"zoom_in", [](QPainter& p) { magnifier(p, true); }},
      {"zoom_out", [](QPainter& p) { magnifier(p, false); }},
      {"undo", [](QPainter& p) { arrow(p, true); }},
      {"redo", [](QPainter& p) { arrow(p, false); }},
      {"exit", exit_door},
  };
  auto it = kPainters.find(role);
  if (it == kPainters.end()) return {};
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const int shift = (size - kDesignSize) / 2;
  painter.translate(shift, shift);
  painter.setPen(QPen(Qt::black, 1));
  it->second(painter);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace lab::ui
