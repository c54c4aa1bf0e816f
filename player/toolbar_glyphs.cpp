/*
 * Paints the player's toolbar icons on demand. A role is looked up in a fixed table of painter
 * functions. The chosen painter draws into an 18 by 18 transparent pixmap, with antialiasing and a
 * 1-pixel black pen already set, and the result is wrapped in an icon. An unknown role gives an
 * empty icon.
 */
#include "player/toolbar_glyphs.h"

#include <QPainter>
#include <QPixmap>
#include <functional>
#include <map>

namespace player {
namespace {

constexpr int kSize = 18;

void play(QPainter& p) {
  p.setBrush(QColor(30, 150, 50));
  p.drawPolygon(QPolygon({{4, 2}, {15, 9}, {4, 16}}));
}

void square(QPainter& p) {
  p.setBrush(QColor(200, 40, 40));
  p.drawRect(4, 4, 10, 10);
}

void bars(QPainter& p) {
  p.setBrush(QColor(60, 60, 160));
  p.drawRect(4, 3, 3, 12);
  p.drawRect(11, 3, 3, 12);
}

// The lens is an 11-pixel circle. A 2-pixel pen draws the handle, then the pen goes back to 1
// pixel for the minus bar, with a vertical bar added for plus.
void magnifier(QPainter& p, bool plus) {
  p.setBrush(QColor(220, 240, 255));
  p.drawEllipse(1, 1, 11, 11);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(11, 11, 16, 16);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(4, 6, 9, 6);
  if (plus) p.drawLine(6, 4, 6, 9);
}

// A door with an arrow leaving it.
void exit_door(QPainter& p) {
  p.setBrush(QColor(170, 120, 60));
  p.drawRect(2, 2, 8, 14);
  p.setPen(QPen(QColor(40, 80, 160), 2));
  p.drawLine(8, 9, 16, 9);
  p.drawLine(13, 6, 16, 9);
  p.drawLine(13, 12, 16, 9);
}

}  // namespace

QIcon toolbar_glyph(std::string_view role) {
  // Built on the first call; the zoom entries wrap magnifier to fix its plus flag.
  static const std::map<std::string_view, std::function<void(QPainter&)>> kPainters{
      {"run", play},
      {"stop", square},
      {"pause", bars},
      {"zoom_in", [](QPainter& p) { magnifier(p, true); }},
      {"zoom_out", [](QPainter& p) { magnifier(p, false); }},
      {"exit", exit_door},
  };
  auto it = kPainters.find(role);
  if (it == kPainters.end()) return {};
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  it->second(painter);
  // Painting ends before the pixmap is handed to the icon.
  painter.end();
  return QIcon(pixmap);
}

}  // namespace player
