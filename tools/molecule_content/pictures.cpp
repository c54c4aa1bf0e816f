/*
 * Paints every picture the program loads — toolbar icons, two hand cursors, a preview image, an
 * about picture and a template bar background — into QImages with QPainter. Each icon is a named
 * recipe in the kIcons table, painted on a transparent 32 by 32 canvas with antialiasing. Because
 * icon_names and program_pictures both walk that one table, the list of names and the written icon
 * files come out in the same order and cannot drift apart. The other pictures are fixed drawings,
 * each from its own function. program_pictures pairs every image with the relative path it is
 * stored under.
 */
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>

namespace molecule_content {
namespace {

// Recipes draw in fixed 32-pixel coordinates, with (16, 16) as the middle.
constexpr int kIcon = 32;

// ARGB32 keeps an alpha channel; fill sets every pixel, since a new QImage's contents are
// undefined.
QImage blank(int w, int h, QColor fill = Qt::transparent) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(fill);
  return image;
}

// A shaded ball: light from the upper left; never pure black, so the
// preview's black background stays the only transparent colour.
void ball(QPainter& p, QPointF c, double r, QColor colour) {
  // The gradient's centre sits 0.35 r up and left of the ball, and its radius is 1.3 r. The bright
  // stop therefore sits off the middle, and the rim falls between the middle and dark stops.
  QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
  g.setColorAt(0, colour.lighter(170));
  g.setColorAt(0.5, colour);
  QColor dark = colour.darker(250);
  // Any channel darker than 12 is raised to 12, so the dark stop is never (0, 0, 0).
  dark.setRgb(std::max(dark.red(), 12), std::max(dark.green(), 12), std::max(dark.blue(), 12));
  g.setColorAt(1, dark);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
}

void stick(QPainter& p, QPointF a, QPointF b, double width, QColor colour) {
  // Round caps let a stick's ends hide neatly under the balls drawn over it.
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
}

// Bold text centred in r, dark blue unless a colour is given.
void label(QPainter& p, const QRectF& r, const QString& text, int pixels, QColor colour = QColor(20, 40, 110)) {
  QFont f("DejaVu Sans");
  f.setPixelSize(pixels);
  f.setBold(true);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, text);
}

void arrow_head(QPainter& p, QPointF tip, QPointF from, QColor colour) {
  const QPointF d = tip - from;
  const double len = std::hypot(d.x(), d.y());
  // A zero-length arrow has no direction, so nothing is drawn.
  if (len == 0) return;
  const QPointF u = d / len, n(-u.y(), u.x());
  // A triangle 7 pixels long and 8 wide, its point at tip.
  QPolygonF head{tip, tip - u * 7 + n * 4, tip - u * 7 - n * 4};
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(head);
}

// An ellipse arrow of width w and height h about the icon's centre.
void turning_arrow(QPainter& p, double w, double h, QColor colour) {
  // The ellipse is centred on (16, 16). Qt arc angles are in sixteenths of a degree,
  // counter-clockwise from three o'clock, so the arc runs from 30 to 330 degrees and leaves a
  // 60-degree gap on the right.
  const QRectF r(16 - w / 2, 16 - h / 2, w, h);
  p.setPen(QPen(colour, 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawArc(r, 30 * 16, 300 * 16);
  const double t = 30 * 3.14159265 / 180;
  // The sine is negated because screen y grows downward.
  const QPointF tip(16 + w / 2 * std::cos(t), 16 - h / 2 * std::sin(t));
  // The head sits at the 30-degree end of the arc and is aimed from 0.4 radian further along it,
  // so it points clockwise on screen.
  const QPointF before(16 + w / 2 * std::cos(t + 0.4), 16 - h / 2 * std::sin(t + 0.4));
  arrow_head(p, tip, before, colour);
}

void magnifier(QPainter& p, bool plus) {
  // The handle is drawn first, so the filled lens covers its inner end.
  p.setPen(QPen(QColor(60, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(20, 20), QPointF(29, 29));
  p.setPen(QPen(QColor(40, 70, 140), 2.5));
  p.setBrush(QColor(210, 235, 255));
  p.drawEllipse(QPointF(13, 13), 10, 10);
  p.setPen(QPen(QColor(20, 20, 20), 2.5));
  p.drawLine(QPointF(8, 13), QPointF(18, 13));
  // Zoom-out shows only the horizontal bar.
  if (plus) p.drawLine(QPointF(13, 8), QPointF(13, 18));
}

void group_icon(QPainter& p, const QString& text) {
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.setBrush(QColor(250, 250, 240));
  p.drawRoundedRect(QRectF(1, 6, 30, 20), 4, 4);
  // Text longer than four characters gets 8-pixel type so it fits the 30-pixel box: "-SO3H" has
  // five and is drawn at 8, "-OH" at 10.
  label(p, QRectF(0, 6, 32, 20), text, text.size() > 4 ? 8 : 10);
}

using Painter = std::function<void(QPainter&)>;

// name is both the listed name and the file name of the icon.
struct IconRecipe {
  const char* name;
  Painter paint;
};

const QColor kCarbon(90, 90, 95), kHydrogen(235, 235, 235), kRed(200, 30, 30), kBlue(40, 80, 190);

// The table order is the order of icon_names and of the icon files.
const IconRecipe kIcons[] = {
    {"new", [](QPainter& p) {
       p.setPen(QPen(QColor(80, 80, 80), 1.5));
       p.setBrush(Qt::white);
       // A page outline with its top right corner cut; the polyline draws the fold.
       p.drawPolygon(QPolygonF{{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}});
       p.drawPolyline(QPolygonF{{20, 3}, {20, 9}, {26, 9}});
     }},
    {"open", [](QPainter& p) {
       p.setPen(QPen(QColor(140, 100, 20), 1.5));
       p.setBrush(QColor(250, 210, 90));
       p.drawPolygon(QPolygonF{{3, 8}, {12, 8}, {15, 11}, {28, 11}, {28, 27}, {3, 27}});
       p.setBrush(QColor(255, 230, 130));
       // A lighter front flap, drawn over the back of the folder.
       p.drawPolygon(QPolygonF{{7, 15}, {31, 15}, {28, 27}, {3, 27}});
     }},
    {"save", [](QPainter& p) {
       p.setPen(QPen(QColor(20, 40, 90), 1.5));
       p.setBrush(QColor(60, 100, 190));
       p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
       p.setBrush(Qt::white);
       p.drawRect(QRectF(9, 4, 14, 9));
       p.setBrush(QColor(200, 200, 200));
       p.drawRect(QRectF(9, 18, 14, 10));
     }},
    {"print", [](QPainter& p) {
       p.setPen(QPen(QColor(60, 60, 60), 1.5));
       p.setBrush(Qt::white);
       p.drawRect(QRectF(9, 3, 14, 10));
       p.setBrush(QColor(170, 170, 175));
       p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
       p.setBrush(Qt::white);
       p.drawRect(QRectF(9, 20, 14, 9));
     }},
    {"picture", [](QPainter& p) {
       p.setPen(QPen(QColor(120, 80, 30), 2));
       p.setBrush(QColor(170, 215, 250));
       p.drawRect(QRectF(3, 6, 26, 20));
       p.setPen(Qt::NoPen);
       p.setBrush(QColor(70, 150, 60));
       p.drawPolygon(QPolygonF{{4, 25}, {13, 13}, {20, 21}, {24, 17}, {28, 25}});
       p.setBrush(QColor(250, 210, 40));
       p.drawEllipse(QPointF(23, 11), 3, 3);
     }},
    {"rotate_y", [](QPainter& p) {
       p.setPen(QPen(QColor(100, 100, 100), 1.5, Qt::DashLine));
       p.drawLine(QPointF(16, 2), QPointF(16, 30));
       turning_arrow(p, 26, 10, kBlue);
     }},
    {"rotate_x", [](QPainter& p) {
       p.setPen(QPen(QColor(100, 100, 100), 1.5, Qt::DashLine));
       p.drawLine(QPointF(2, 16), QPointF(30, 16));
       turning_arrow(p, 10, 26, kBlue);
     }},
    {"rotate_z", [](QPainter& p) {
       p.setPen(Qt::NoPen);
       p.setBrush(QColor(100, 100, 100));
       p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
       turning_arrow(p, 24, 24, kBlue);
     }},
    {"delete_carbon", [](QPainter& p) {
       ball(p, {16, 16}, 10, kCarbon);
       p.setPen(QPen(kRed, 3.5, Qt::SolidLine, Qt::RoundCap));
       p.drawLine(QPointF(7, 7), QPointF(25, 25));
       p.drawLine(QPointF(25, 7), QPointF(7, 25));
     }},
    {"zoom_in", [](QPainter& p) { magnifier(p, true); }},
    {"zoom_out", [](QPainter& p) { magnifier(p, false); }},
    {"select", [](QPainter& p) {
       p.setPen(QPen(Qt::black, 1.5));
       p.setBrush(Qt::white);
       p.drawPolygon(QPolygonF{{9, 3}, {9, 25}, {14, 20}, {18, 29}, {22, 27}, {18, 19}, {25, 19}});
     }},
    {"library", [](QPainter& p) {
       const QColor spines[3] = {QColor(180, 50, 50), QColor(50, 120, 60), QColor(50, 80, 170)};
       for (int i = 0; i < 3; ++i) {
         p.setPen(QPen(Qt::black, 1));
         p.setBrush(spines[i]);
         // Each book moves 8 pixels right; its top drops by 2 while its height shrinks by 2, so
         // every bottom stays at y = 28.
         p.drawRect(QRectF(4 + i * 8, 5 + i * 2, 7, 23 - i * 2));
       }
       ball(p, {25, 8}, 4, kRed);
     }},
    {"web", [](QPainter& p) {
       p.setPen(QPen(QColor(20, 80, 140), 1.5));
       p.setBrush(QColor(120, 190, 240));
       p.drawEllipse(QPointF(16, 16), 13, 13);
       p.setBrush(Qt::NoBrush);
       p.drawEllipse(QPointF(16, 16), 6, 13);
       p.drawLine(QPointF(3, 16), QPointF(29, 16));
       p.drawLine(QPointF(16, 3), QPointF(16, 29));
     }},
    {"mail", [](QPainter& p) {
       p.setPen(QPen(QColor(90, 70, 40), 1.5));
       p.setBrush(QColor(250, 245, 225));
       p.drawRect(QRectF(3, 8, 26, 17));
       p.drawPolyline(QPolygonF{{3, 8}, {16, 18}, {29, 8}});
     }},
    {"help", [](QPainter& p) {
       ball(p, {16, 16}, 13, QColor(40, 90, 200));
       label(p, QRectF(0, 0, 32, 32), "?", 20, Qt::white);
     }},
    {"bond_turn", [](QPainter& p) {
       stick(p, {6, 16}, {26, 16}, 3, QColor(150, 150, 150));
       ball(p, {7, 16}, 5, kCarbon);
       ball(p, {25, 16}, 5, kCarbon);
       p.setPen(QPen(kRed, 2));
       p.setBrush(Qt::NoBrush);
       p.drawArc(QRectF(11, 5, 10, 22), 40 * 16, 280 * 16);
       arrow_head(p, {20, 8}, {18, 6}, kRed);
     }},
    {"drag", [](QPainter& p) {
       const QColor c(40, 100, 40);
       // Four arrows, each 8 pixels long, point out from the middle to the edges; the ball is
       // drawn last, over their inner ends.
       for (auto [tip, from] : {std::pair<QPointF, QPointF>{{16, 2}, {16, 10}}, {{16, 30}, {16, 22}},
                                {{2, 16}, {10, 16}}, {{30, 16}, {22, 16}}}) {
         stick(p, from, tip, 2, c);
         arrow_head(p, tip, from, c);
       }
       ball(p, {16, 16}, 6, kCarbon);
     }},
    {"record", [](QPainter& p) { ball(p, {16, 16}, 10, QColor(220, 30, 30)); }},
    {"stop_record", [](QPainter& p) {
       p.setPen(Qt::NoPen);
       p.setBrush(QColor(50, 50, 50));
       p.drawRect(QRectF(8, 8, 16, 16));
     }},
    {"methane", [](QPainter& p) {
       const QPointF c(16, 17);
       const QPointF hs[4] = {{16, 4}, {5, 25}, {27, 25}, {21, 20}};
       // Sticks go first so the balls cover their ends. The carbon is drawn last, over every bond.
       for (const QPointF& h : hs) stick(p, c, h, 2.5, QColor(160, 160, 160));
       for (const QPointF& h : hs) ball(p, h, 4, kHydrogen);
       ball(p, c, 7, kCarbon);
     }},
    {"benzene", [](QPainter& p) {
       QPolygonF hexagon;
       for (int k = 0; k < 6; ++k) {
         // Corners start at the top (90 degrees) and step by 60 degrees on a radius of 12.
         const double t = (90 + 60 * k) * 3.14159265 / 180;
         hexagon << QPointF(16 + 12 * std::cos(t), 16 - 12 * std::sin(t));
       }
       p.setPen(QPen(QColor(50, 50, 50), 2.5));
       p.setBrush(Qt::NoBrush);
       p.drawPolygon(hexagon);
       p.setPen(QPen(QColor(190, 100, 20), 2));
       p.drawEllipse(QPointF(16, 16), 6.5, 6.5);
     }},
    {"methyl", [](QPainter& p) { group_icon(p, "-CH3"); }},
    {"alkenyl", [](QPainter& p) { group_icon(p, "=CH2"); }},
    {"alkynyl", [](QPainter& p) { group_icon(p, "≡CH"); }},
    {"nitro", [](QPainter& p) { group_icon(p, "-NO2"); }},
    {"hydroxyl", [](QPainter& p) { group_icon(p, "-OH"); }},
    {"aldehyde", [](QPainter& p) { group_icon(p, "-CHO"); }},
    {"sulfo", [](QPainter& p) { group_icon(p, "-SO3H"); }},
    {"cyano", [](QPainter& p) { group_icon(p, "-CN"); }},
    {"amino", [](QPainter& p) { group_icon(p, "-NH2"); }},
    // The halogen picker's buttons.
    {"fluorine", [](QPainter& p) { group_icon(p, "-F"); }},
    {"chlorine", [](QPainter& p) { group_icon(p, "-Cl"); }},
    {"bromine", [](QPainter& p) { group_icon(p, "-Br"); }},
    {"iodine", [](QPainter& p) { group_icon(p, "-I"); }},
    // The save prompt: a red check mark, a crossed circle, the sign over an exclamation mark.
    {"prompt_yes", [](QPainter& p) {
       p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
       p.drawPolyline(QPolygonF{{6, 17}, {13, 25}, {27, 7}});
     }},
    {"prompt_no", [](QPainter& p) {
       p.setPen(QPen(kRed, 3.5));
       p.setBrush(Qt::NoBrush);
       p.drawEllipse(QPointF(16, 16), 11, 11);
       p.drawLine(QPointF(8, 8), QPointF(24, 24));
     }},
    {"prompt_cancel", [](QPainter& p) {
       label(p, QRectF(0, 0, 32, 32), "!", 22, QColor(30, 30, 30));
       p.setPen(QPen(kRed, 3));
       p.setBrush(Qt::NoBrush);
       p.drawEllipse(QPointF(16, 16), 12, 12);
       p.drawLine(QPointF(8, 8), QPointF(24, 24));
     }},
};

// Each icon is painted on a fresh transparent canvas, so one recipe's leftover pen or brush never
// reaches another icon.
QImage icon(const IconRecipe& recipe) {
  QImage image = blank(kIcon, kIcon);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  recipe.paint(p);
  return image;
}

// The view cursors: an open hand (FLAT) and a closed one (HOLD).
QImage hand(bool closed) {
  // The palm is a rounded box from y = 14 to 27. Each finger's height of 16 - top + 2 carries it
  // down to y = 18, inside the palm.
  QImage image = blank(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(8, 14, 16, 13), 5, 5);
  const int fingers = 4;
  for (int i = 0; i < fingers; ++i) {
    const double x = 8.5 + i * 4;
    // Open fingers reach y = 6 at the sides and 3 in the middle; closed ones all stop at 11.
    const double top = closed ? 11 : (i == 0 || i == 3 ? 6 : 3);
    path.addRoundedRect(QRectF(x, top, 3.5, 16 - top + 2), 1.75, 1.75);
  }
  if (!closed) path.addRoundedRect(QRectF(3, 15, 9, 4), 2, 2);  // the thumb
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  // simplified() merges the overlapping boxes into one outline, so no seams between fingers and
  // palm are stroked.
  p.drawPath(path.simplified());
  return image;
}

// The environment preview: a ball-and-stick ethanol on black (black shows
// the chosen background colour through).
QImage chem_preview() {
  // Drawing order is sticks, then hydrogens, then carbons and oxygen, so every stick's ends are
  // hidden.
  QImage image = blank(200, 150, Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c1(62, 82), c2(112, 62), o(158, 88);
  const QPointF h[] = {{40, 60}, {48, 110}, {75, 112}, {108, 32}, {128, 40}, {178, 72}};
  const QColor bond(150, 190, 60);
  // Draws the C1-C2 and C2-O bonds.
  for (QPointF a : {c1, c2}) stick(p, a, a == c1 ? c2 : o, 6, bond);
  for (int i = 0; i < 3; ++i) stick(p, c1, h[i], 4, bond);
  for (int i = 3; i < 5; ++i) stick(p, c2, h[i], 4, bond);
  stick(p, o, h[5], 4, bond);
  for (const QPointF& x : h) ball(p, x, 9, QColor(70, 220, 175));
  ball(p, c1, 16, QColor(110, 95, 70));
  ball(p, c2, 16, QColor(110, 95, 70));
  ball(p, o, 15, QColor(240, 60, 60));
  // RGB32 drops the alpha channel.
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage about_picture() {
  QImage image = blank(454, 342);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 342);
  sky.setColorAt(0, QColor(10, 30, 80));
  sky.setColorAt(1, QColor(40, 90, 160));
  p.fillRect(image.rect(), sky);
  // A benzene ring with its hydrogens.
  const QPointF centre(362, 150);
  QPointF carbons[6], hydrogens[6];
  for (int k = 0; k < 6; ++k) {
    const double t = (90 + 60 * k) * 3.14159265 / 180;
    // Carbons at radius 46 and hydrogens at 78 share one angle each, so every C-H stick points
    // straight out from the ring's centre.
    carbons[k] = centre + QPointF(46 * std::cos(t), -46 * std::sin(t));
    hydrogens[k] = centre + QPointF(78 * std::cos(t), -78 * std::sin(t));
  }
  for (int k = 0; k < 6; ++k) {
    // (k + 1) % 6 closes the ring from the sixth carbon back to the first.
    stick(p, carbons[k], carbons[(k + 1) % 6], 7, QColor(200, 130, 40));
    stick(p, carbons[k], hydrogens[k], 5, QColor(150, 190, 60));
  }
  for (const QPointF& x : hydrogens) ball(p, x, 11, QColor(70, 220, 175));
  for (const QPointF& x : carbons) ball(p, x, 17, QColor(110, 95, 70));
  // The texts are drawn in the left part of the picture, clear of the ring at x = 362.
  QFont title("Noto Sans CJK SC");
  title.setPixelSize(40);
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QRectF(24, 60, 260, 60), Qt::AlignLeft | Qt::AlignVCenter, "三维分子模型");
  QFont sub("DejaVu Sans");
  sub.setPixelSize(20);
  p.setFont(sub);
  p.drawText(QRectF(24, 118, 260, 30), Qt::AlignLeft | Qt::AlignVCenter, "Quenvarolistex");
  QFont small("Noto Sans CJK SC");
  small.setPixelSize(14);
  p.setFont(small);
  p.setPen(QColor(210, 225, 255));
  p.drawText(QRectF(24, 250, 300, 60), Qt::AlignLeft | Qt::TextWordWrap,
             "从甲烷和苯环搭建有机分子，观察分子的三维结构。");
  return image;
}

QImage template_bar_background() {
  QImage image = blank(46, 520);
  QPainter p(&image);
  // The gradient runs across the width and is flat down the length, so the 520-pixel strip can be
  // cut at any height.
  QLinearGradient g(0, 0, 46, 0);
  g.setColorAt(0, QColor(214, 222, 236));
  g.setColorAt(1, QColor(178, 192, 216));
  p.fillRect(image.rect(), g);
  p.setPen(QColor(160, 172, 196));
  // A dotted edge line: one point every 4 pixels at x = 44.
  for (int y = 0; y < 520; y += 4) p.drawPoint(44, y);
  return image;
}

}  // namespace

std::vector<std::string> icon_names() {
  std::vector<std::string> names;
  // Same order as the icon files written by program_pictures.
  for (const IconRecipe& r : kIcons) names.push_back(r.name);
  return names;
}

std::vector<NamedPicture> program_pictures() {
  std::vector<NamedPicture> pictures;
  // Icons come first in table order, followed by the two cursors, the preview, the about picture
  // and the bar background.
  for (const IconRecipe& r : kIcons) pictures.push_back({"myres/icons/" + std::string(r.name) + ".png", icon(r)});
  pictures.push_back({"myres/cursors/flat.png", hand(false)});
  pictures.push_back({"myres/cursors/hold.png", hand(true)});
  pictures.push_back({"myres/chem.bmp", chem_preview()});
  pictures.push_back({"myres/about.png", about_picture()});
  pictures.push_back({"myres/coolbar.png", template_bar_background()});
  return pictures;
}

}  // namespace molecule_content
