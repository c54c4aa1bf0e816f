/*
 * Makes the apparatus box's icons in two groups. The first group has one icon per kFromPictures
 * entry, scaled from a picture under res/. The second group is drawn: small painting functions
 * each paint one icon on a white square frame. make_icons returns the first group and then the
 * second, naming each icon from its table. Every icon starts from blank(), so all are opaque RGB32
 * images on white.
 */
#include "tools/palette_icons/palette_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace palette_icons {
namespace {

// Icon side in pixels; tall icons are twice this height.
constexpr int kSide = 25;
// Kept free on each side while scaling, so a picture fits a 21x21 box, or 21x46 when tall.
constexpr int kMargin = 2;

// Icons scaled from a picture under res/ (name, file, tall).
struct FromPicture {
  const char* name;
  const char* file;
  bool tall;  // 25 x 50
};

// Several names share one file, for example beaker and beaker_100 both come from sb100.bmp and so
// give identical icons.
constexpr FromPicture kFromPictures[] = {
    {"beaker", "sb100.bmp", false},
    {"beaker_100", "sb100.bmp", false},
    {"beaker_200", "sb200.bmp", false},
    {"beaker_500", "sb500.bmp", false},
    {"conical_flask", "zxp100.bmp", false},
    {"conical_flask_100", "zxp100.bmp", false},
    {"conical_flask_250", "zxp250.bmp", false},
    {"round_flask", "ydsp100.bmp", false},
    {"flat_flask", "pdsp100.bmp", false},
    {"test_tube", "sg0.bmp", false},
    {"test_tube_0", "sg0.bmp", false},
    {"test_tube_45", "sg45.bmp", false},
    {"test_tube_97", "sg97.bmp", false},
    {"gas_jar", "jqp.bmp", false},
    {"kipp", "qpfsq_1.bmp", true},
    {"kipp_body", "qpfsq_1.bmp", true},
    {"kipp_funnel", "qpfsq_2.bmp", true},
    {"kipp_valve", "qpfsq_3.bmp", true},
    {"hard_glass_tube", "blg.bmp", false},
    {"narrow_bottle", "xkp.bmp", false},
    {"narrow_bottle_100", "xkp.bmp", false},
    {"narrow_bottle_1000", "xkp_z.bmp", false},
    {"wide_bottle", "gkp.bmp", false},
    {"wide_bottle_100", "gkp.bmp", false},
    {"wide_bottle_1000", "gkp_z.bmp", false},
    {"long_funnel", "cjld.bmp", false},
    {"separating_funnel", "fyld.bmp", false},
    {"funnel", "ld.bmp", false},
    {"dropper", "jtdg_2.bmp", false},
    {"acid_burette", "ssddg.bmp", false},
    {"base_burette", "jsddg.bmp", false},
    {"evaporating_dish", "zfm_50.bmp", false},
    {"drying_tube", "uxg.bmp", false},
    {"water_trough", "shuic.bmp", false},
    {"condenser", "lng.bmp", false},
    {"volumetric_flask", "rlp_100.bmp", false},
    {"volumetric_flask_50", "rlp_50.bmp", false},
    {"volumetric_flask_100", "rlp_100.bmp", false},
    {"volumetric_flask_250", "rlp_250.bmp", false},
    {"cylinder", "lt100.bmp", false},
    {"cylinder_50", "lt50.bmp", false},
    {"cylinder_100", "lt100.bmp", false},
    {"cylinder_250", "lt250.bmp", false},
    {"iron_stand", "tiejt0.bmp", false},
    {"iron_stand_0", "tiejt0.bmp", false},
    {"iron_stand_1", "tiejt1.bmp", false},
    {"alcohol_lamp", "jjd.bmp", false},
    {"thermometer", "wendj.bmp", false},
    {"blast_lamp", "jjpd.bmp", false},
    {"glass_rod", "bolb_x.bmp", false},
    {"glass_rod_1", "bolb.bmp", false},
    {"glass_rod_2", "bolb_x.bmp", false},
    {"platinum_wire", "bos.bmp", false},
    {"combustion_spoon", "rshch.bmp", false},
    {"wood_block", "muwen.jpg", false},
    {"ph_paper", "ph_jc_h.bmp", false},
    {"ph_card", "ph_jc_h.bmp", false},
    {"ph_chart", "ph_sz.bmp", false},
    {"balance", "balance/b_base.bmp", false},
    {"glass_slide", "blp.bmp", false},
    {"cloth_strip", "ysbt.bmp", false},
    {"match", "hcb.bmp", false},
    {"filter_paper", "filter_paper.bmp", false},
};

// White fill, 25x25, or 25x50 when tall.
QImage blank(bool tall = false) {
  QImage image(kSide, tall ? 2 * kSide : kSide, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The picture scaled to fit inside the icon with a small margin, centred.
QImage scaled_icon(const QString& path, bool tall) {
  QImage icon = blank(tall);
  QImage picture(path);
  // An unreadable picture gives the blank white frame.
  if (picture.isNull()) return icon;
  // A JPEG picture is cropped to its top-left 35x30 pixels before scaling; muwen.jpg is the only
  // such entry.
  if (path.endsWith(".jpg")) picture = picture.copy(0, 0, 35, 30);
  const QSize box(icon.width() - 2 * kMargin, icon.height() - 2 * kMargin);
  // The aspect ratio is kept, so a 60x120 picture in the 21x21 box becomes about 10x21. The
  // offsets below then centre it, here about 7 px from the left edge.
  QImage fitted = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter p(&icon);
  p.drawImage((icon.width() - fitted.width()) / 2, (icon.height() - fitted.height()) / 2, fitted);
  return icon;
}

// ---- Drawn icons -------------------------------------------------------------

const QColor kGlass(60, 90, 140);

// Variants 1 and 2 draw right-angled bends, 3 and 4 straight horizontal and vertical tubes, and
// any other value, such as 5, a diagonal.
void tube_shape(QPainter& p, int variant) {
  p.setPen(QPen(kGlass, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  switch (variant) {
    case 1:
      p.drawPolyline(QPolygon({{5, 20}, {5, 6}, {20, 6}}));
      break;
    case 2:
      p.drawPolyline(QPolygon({{5, 6}, {20, 6}, {20, 20}}));
      break;
    case 3:
      p.drawLine(3, 12, 22, 12);
      break;
    case 4:
      p.drawLine(12, 3, 12, 22);
      break;
    default:
      p.drawLine(4, 21, 21, 4);
      break;
  }
}

// Black axes on the left and bottom, with a red rising curve from the origin towards the upper
// right.
void curve(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(4, 21, 22, 21);
  p.drawLine(4, 21, 4, 3);
  QPainterPath path;
  path.moveTo(4, 20);
  path.cubicTo(10, 19, 12, 6, 21, 5);
  p.setPen(QPen(QColor(200, 30, 30), 2));
  p.drawPath(path);
}

void annotation(QPainter& p) {
  p.setPen(QPen(QColor(0, 0, 128), 1));
  QFont font("Sans");
  font.setPixelSize(16);
  font.setBold(true);
  p.setFont(font);
  // The letter is centred in the whole 25x25 frame.
  p.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, "A");
}

void picture(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(170, 210, 250));
  p.drawRect(3, 5, 18, 15);
  p.setBrush(QColor(60, 150, 60));
  p.drawPolygon(QPolygon({{4, 19}, {10, 11}, {14, 16}, {17, 13}, {20, 19}}));
  p.setBrush(QColor(250, 210, 60));
  p.drawEllipse(15, 7, 4, 4);
}

// A raised grey key: white highlight lines on the top and left, and a black bar across the middle.
void button(QPainter& p) {
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(0xBF, 0xBF, 0xBF));
  p.drawRect(2, 7, 20, 11);
  p.setPen(QPen(Qt::white, 1));
  p.drawLine(3, 8, 21, 8);
  p.drawLine(3, 8, 3, 17);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(8, 13, 16, 13);
}

void alkali_metal(QPainter& p) {
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(185, 185, 195));
  p.drawEllipse(6, 8, 13, 10);
  p.setPen(QPen(Qt::white, 1));
  p.drawLine(9, 11, 12, 10);
}

using Painter = std::function<void(QPainter&)>;

// Every drawn icon is square and antialiased, and it is painted over the white fill.
QImage drawn(const Painter& paint) {
  QImage icon = blank();
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p);
  return icon;
}

}  // namespace

std::vector<Icon> make_icons(const QString& data_dir) {
  std::vector<Icon> icons;
  for (const FromPicture& entry : kFromPictures)
    icons.push_back({entry.name, scaled_icon(data_dir + "/res/" + entry.file, entry.tall)});
  // tube and tube_1 draw the same shape under two names.
  const std::pair<const char*, Painter> kDrawn[] = {
      {"tube", [](QPainter& p) { tube_shape(p, 1); }},
      {"tube_1", [](QPainter& p) { tube_shape(p, 1); }},
      {"tube_2", [](QPainter& p) { tube_shape(p, 2); }},
      {"tube_3", [](QPainter& p) { tube_shape(p, 3); }},
      {"tube_4", [](QPainter& p) { tube_shape(p, 4); }},
      {"tube_5", [](QPainter& p) { tube_shape(p, 5); }},
      {"curve", curve},
      {"annotation", annotation},
      {"picture", picture},
      {"button", button},
      {"alkali_metal", alkali_metal},
  };
  // The drawn icons come after all the scaled ones.
  for (const auto& [name, paint] : kDrawn) icons.push_back({name, drawn(paint)});
  return icons;
}

}  // namespace palette_icons
