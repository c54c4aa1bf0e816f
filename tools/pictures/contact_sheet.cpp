#include "tools/pictures/contact_sheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pictures {
namespace {

const QColor kBench(168, 168, 168);
const QColor kLiquid(84, 150, 228);

bool is_white(QRgb p) { return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255; }

// The picture laid on the bench: white lets the bench through.
QImage on_bench(const QImage& picture) {
  QImage out(picture.size(), QImage::Format_RGB32);
  const QRgb bench = kBench.rgb();
  for (int y = 0; y < picture.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) o[x] = is_white(in[x]) ? bench : in[x];
  }
  return out;
}

// How the lab fills a vessel holding half its capacity of liquid: a column
// (rows from the bottom, optionally limited in width or ending above the
// bottom), a column hanging from the top, a wedge on a tilted vessel's base
// line, or a level layer.
struct Fill {
  enum Kind { Column, Hanging, Wedge, Layer } kind = Column;
  double level = 0;  // column or layer height in px; wedge height at the far end
  int right = -1;    // column: last column + 1 (-1: the whole width)
  int stop = 0;      // column: rows left empty above the bottom
};

double cube_root_column(double h, double part) { return h - h * std::cbrt(1.0 - part); }

bool fill_of(const DrawnFile& file, Fill& fill) {
  const std::string n(file.row->name);
  const double h = file.row->height;
  if (n.size() > 2 && n.compare(n.size() - 2, 2, "_z") == 0) return false;  // brown glass hides them
  if (n.rfind("d", 0) == 0 && file.row->anchor("wedge_right")) {
    static const std::map<std::string, double> wedge_per_half{
        {"dsg", 13.0},     {"dsb100", 35.0},  {"dsb200", 45.0},   {"dsb500", 68.0},
        {"dzxp100", 18.5}, {"dzxp250", 25.5}, {"dydsp100", 20.0}, {"dpdsp100", 19.5},
        {"dblg", 46.5},    {"djqp", 35.0},    {"dzfm_50", 19.5},  {"dgkp", 30.0},
        {"dxkp", 30.0},    {"dlt50", 16.95},  {"dlt100", 18.46},  {"dlt250", 22.3}};
    const auto it = wedge_per_half.find(n);
    if (it == wedge_per_half.end()) return false;
    fill = {Fill::Wedge, it->second};
    return true;
  }
  if (n.rfind("drlp", 0) == 0) {
    fill = {Fill::Layer, (h - 3) * std::cbrt(0.5)};
    return true;
  }
  if (n == "ssddg" || n == "jsddg")
    fill = {Fill::Column, 0.5 * 221 + 16, 15, 16};
  else if (n == "ld")
    fill = {Fill::Column, std::cbrt(0.5) * 25 + 30, -1, 30};
  else if (n == "cjld")
    fill = {Fill::Column, 86, -1, 77};
  else if (n == "fyld")
    fill = {Fill::Column, 89.5, -1, 77};
  else if (n == "jtdg_2")
    fill = {Fill::Column, 54};
  else if (n == "dzjtdg_2")
    fill = {Fill::Hanging, 54};
  else if (n == "ydsp100")
    fill = {Fill::Column, 50.0 / 75.0 * 44};
  else if (n == "dzydsp100")
    fill = {Fill::Column, 25.0 / 75.0 * 43 + 39};
  else if (n.rfind("dzrlp", 0) == 0)
    fill = {Fill::Column, (h - 17) * std::cbrt(0.5) + 17};
  else if (n.rfind("zxp", 0) == 0 || n == "pdsp100" || n.rfind("rlp", 0) == 0 || n.rfind("grlp", 0) == 0)
    fill = {Fill::Column, cube_root_column(h, 0.5)};
  else if (n.rfind("lt", 0) == 0)
    fill = {Fill::Column, (h - 8) * 0.5 + 5};
  else if (n == "qpfsq_1")
    fill = {Fill::Column, (h - 36) * 0.5 + 36};
  else if (n == "qpfsq_2")
    fill = {Fill::Column, 60.0 / 135.0 * 50 + 100};
  else if (n == "filter_paper" || n == "dfilter_paper")
    return false;
  else
    fill = {Fill::Column, h * 0.5 + 0.5};
  return true;
}

void paint_fill(QImage& contents, const DrawnFile& file, const Fill& fill) {
  QPainter p(&contents);
  const QColor edge(kLiquid.red() * 6 / 7, kLiquid.green() * 6 / 7, kLiquid.blue() * 6 / 7);
  p.setPen(edge);
  p.setBrush(kLiquid);
  const int w = contents.width(), h = contents.height();
  switch (fill.kind) {
    case Fill::Column: {
      const int right = fill.right < 0 ? w : fill.right;
      p.drawRect(QRect(QPoint(0, static_cast<int>(h - fill.level)), QPoint(right - 1, h - fill.stop - 1)));
      break;
    }
    case Fill::Hanging:
      p.drawRect(QRect(QPoint(0, 0), QPoint(w - 1, static_cast<int>(fill.level) - 1)));
      break;
    case Fill::Layer:
      p.drawRect(QRect(QPoint(0, static_cast<int>(h - fill.level)), QPoint(w - 1, h - 1)));
      break;
    case Fill::Wedge: {
      const int xl = file.row->ax("wedge_left"), xr = file.row->ax("wedge_right"), yb = file.row->ay("wedge_left");
      const QPoint corner[3] = {{xl, yb}, {xr, yb}, {xr, static_cast<int>(yb - fill.level)}};
      p.setPen(Qt::white);
      p.drawPolygon(corner, 3);
      p.setPen(edge);
      p.drawLine(corner[0], corner[2]);
      break;
    }
  }
}

// The lab's glass-over-contents blend: where the contents are white the
// picture shows; elsewhere they cover dark glass fully and light glass at
// 65 %.
QImage contents_in_glass(const QImage& picture, const QImage& mask, const QImage& contents) {
  QImage out = picture.copy();
  for (int y = 0; y < picture.height(); ++y) {
    const auto* g = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    const auto* c = reinterpret_cast<const QRgb*>(contents.constScanLine(y));
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb inside = c[x] | m[x];
      if (is_white(inside)) continue;
      const double e = std::min(1.0, 1.0 - 0.00392 * qRed(g[x]) + 0.65);
      o[x] = qRgb(static_cast<int>(qRed(g[x]) * (1 - e) + qRed(inside) * e),
                  static_cast<int>(qGreen(g[x]) * (1 - e) + qGreen(inside) * e),
                  static_cast<int>(qBlue(g[x]) * (1 - e) + qBlue(inside) * e));
    }
  }
  return out;
}

const DrawnFile* mask_for(const std::vector<DrawnFile>& files, const DrawnFile& picture) {
  std::string_view name = picture.row->mask == MaskRule::Borrowed ? picture.row->mask_of : picture.row->name;
  for (const DrawnFile& f : files)
    if (f.is_mask && f.style == picture.style && f.row->name == name) return &f;
  return nullptr;
}

// The picture holding the fill's liquid, seen through its glass.
QImage filled_picture(const DrawnFile& file, const DrawnFile& mask, const Fill& fill) {
  QImage contents(file.image.size(), QImage::Format_RGB32);
  contents.fill(Qt::white);
  paint_fill(contents, file, fill);
  return contents_in_glass(file.image, mask.image, contents);
}

QImage filled_sheet(const std::vector<DrawnFile>& files) {
  std::vector<DrawnFile> filled;
  for (const DrawnFile& file : files) {
    if (file.is_mask || file.row->folder != Folder::Sets) continue;
    const DrawnFile* mask = mask_for(files, file);
    Fill fill;
    if (!mask || !fill_of(file, fill)) continue;
    DrawnFile shown = file;
    shown.image = filled_picture(file, *mask, fill);
    filled.push_back(std::move(shown));
  }
  std::vector<const DrawnFile*> pointers;
  for (const DrawnFile& f : filled) pointers.push_back(&f);
  return contact_sheet(pointers, "half full, as the lab draws them (seen through on the bench)");
}

// A bench of assembled apparatus, each part placed by the rules the lab
// places it by, to see that the parts meet where they should.
class Bench {
 public:
  Bench(const std::vector<DrawnFile>& files, Style style, QSize size) : files_(files), style_(style) {
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(QColor(236, 232, 224));
  }

  const DrawnFile& file(std::string_view name) const {
    for (const DrawnFile& f : files_)
      if (!f.is_mask && f.row->name == name && (f.style == style_ || f.row->folder != Folder::Sets)) return f;
    throw std::runtime_error("no picture " + std::string(name));
  }

  // Glass: laid over the bench half and half, centred; optionally half full.
  void glass(std::string_view name, double cx, double cy, bool half_full = false) {
    const DrawnFile& f = file(name);
    QImage picture = f.image;
    Fill fill;
    if (half_full && fill_of(f, fill)) picture = filled_picture(f, *mask_for(files_, f), fill);
    lay(picture, static_cast<int>(cx - picture.width() / 2), static_cast<int>(cy - picture.height() / 2), 0.5);
  }

  // Opaque parts (stands, lamps, balance): only white lets the bench show.
  void part(std::string_view name, double left, double top) { part(file(name).image, left, top); }
  void part(const QImage& picture, double left, double top) {
    lay(picture, static_cast<int>(left), static_cast<int>(top), 1.0);
  }
  void part_centred(std::string_view name, double cx, double cy) {
    const QImage& p = file(name).image;
    part(p, cx - p.width() / 2, cy - p.height() / 2);
  }

  QImage& image() { return image_; }

 private:
  void lay(const QImage& picture, int left, int top, double k) {
    for (int y = 0; y < picture.height(); ++y) {
      if (top + y < 0 || top + y >= image_.height()) continue;
      const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      auto* out = reinterpret_cast<QRgb*>(image_.scanLine(top + y));
      for (int x = 0; x < picture.width(); ++x) {
        if (left + x < 0 || left + x >= image_.width() || is_white(in[x])) continue;
        const QRgb b = out[left + x], p = in[x];
        out[left + x] = qRgb(static_cast<int>(qRed(b) * (1 - k) + qRed(p) * k),
                             static_cast<int>(qGreen(b) * (1 - k) + qGreen(p) * k),
                             static_cast<int>(qBlue(b) * (1 - k) + qBlue(p) * k));
      }
    }
  }

  const std::vector<DrawnFile>& files_;
  Style style_;
  QImage image_;
};

QImage bench_sheet(const std::vector<DrawnFile>& files, Style style) {
  Bench b(files, style, QSize(1160, 470));
  // Stand with ring and gauze: a beaker on the gauze, an alcohol lamp under
  // it on the foot plate, a thermometer in the beaker.
  const double ax = 110, ay = 250, aw = 100, ah = 260;
  b.part("tiejt0", ax - aw / 2, ay - ah / 2);
  b.glass("jjd", ax + 7, ay + ah / 2 - 7 - 22);
  b.part("jjd_g", ax + 7 - 28 + 16, ay + ah / 2 - 7 - 44);
  const double ring_a = ay + ah / 2 - 72;
  b.glass("sb200", ax + 7, ring_a + 4 - 29.5, true);
  b.glass("wendj", ax + 12, ring_a + 4 - 4 - 70);
  b.part("tiej0", ax - aw / 2, ay + ah / 2 - 140);
  b.part("tieq0", ax - aw / 2, ring_a);
  b.part("shimm", ax - aw / 2 + 25, ring_a + 4);
  // Stand with a bare ring holding a funnel over a beaker on the foot plate,
  // and a round-bottom flask in the clamp.
  const double bx = 290, by = 250;
  b.part("tiejt0", bx - aw / 2, by - ah / 2);
  const double ring_b = by + ah / 2 - 72, clamp_b = by + ah / 2 - 200;
  b.glass("sb100", bx + 7, by + ah / 2 - 7 - 23.5, true);
  b.glass("ld_lz", bx + 7, ring_b + 54 - 30);
  b.glass("ydsp100", bx + 7, clamp_b - 10 + 45, true);
  b.part("tiej0", bx - aw / 2, clamp_b);
  b.part("tieq0", bx - aw / 2, ring_b);
  // Variant-1 stand: an upright test tube in the turned clamp.
  const double cx = 450, cy = 250, cw = 52, ch = 250;
  b.part("tiejt1", cx - cw / 2, cy - ch / 2);
  const double clamp_c = cy + ch / 2 - 150;
  b.glass("sg0", cx - 1, clamp_c - 20 + 48, true);
  const QImage turned_clamp = b.file("tiej1").image.transformed(QTransform(0, 1, 1, 0, 0, 0));
  b.part(turned_clamp, cx - cw / 2 + 14, clamp_c);
  // Variant-1 stand: the lying test tube in the 97-degree clamp.
  const double dx = 600, dy = 250;
  b.part("tiejt1", dx - cw / 2, dy - ch / 2);
  const double clamp_d = dy + ch / 2 - 120;
  b.glass("sg97", dx - 18, dy + (ch / 2 - 120 + 12) + (-18 + 2) * 0.0523);
  b.part("tiej1_97", dx - cw / 2 + 18, clamp_d);
  b.glass("jjpd", dx - 30, dy + ch / 2 - 7 - 48);
  // A tilted beaker pouring into a beaker.
  b.glass("dsb100", 720, 60, true);
  b.glass("sb200", 712, 140, true);
  // The Kipp generator put together.
  const double kx = 800, ky = 330;
  b.glass("qpfsq_1", kx, ky, true);
  b.glass("qpfsq_2", kx + 4, ky - (65 - 17), true);
  b.glass("qpfsq_3", kx + 34, ky - 27);
  // The balance at rest with a beaker on the left pan, a weight on the
  // right, and its weight box.
  const double lx = 1000, ly = 250;
  QImage base = b.file("b_base").image;
  {
    QPainter p(&base);
    p.setPen(QColor(150, 20, 20));
    p.drawLine(141, 116, 141, 6);
  }
  b.part(base, lx - 148, ly - 94);
  b.glass("sb100", lx - 99, ly + 22 - (22 + 23.5 - 8), true);
  b.part_centred("b_weight_10", lx + 85 + 10, ly + 22 - (22 + 7.5 - 8));
  b.part_centred("b_horizontal", lx + 11, ly + 22);
  b.part_centred("b_tray", lx - 99, ly + 22);
  b.part_centred("b_tray", lx + 85, ly + 22);
  b.part_centred("b_vernier", lx - 58, ly + 35);
  const double wx = 1040, wy = 420;
  b.part_centred("b_weight_box", wx, wy);
  const struct {
    const char* name;
    double dx, dy;
  } homes[] = {{"b_weight_box_100", -39, -21},
               {"b_weight_box_50", 7, -26},
               {"b_weight_box_20", 48, -27},
               {"b_weight_box_20", 50, -10},
               {"b_weight_box_5", -10, -11}};
  for (const auto& h : homes) b.part_centred(h.name, wx + h.dx, wy + h.dy);
  // A burette over a conical flask, a gas jar with a spoon, a measuring
  // cylinder and a volumetric flask on the bench.
  b.glass("ssddg", 40 + 13, 90 + 0, true);
  b.glass("zxp100", 40, 90 + 125 + 30);
  b.glass("jqp", 560, 420, true);
  b.part("rshch", 560 - 7, 420 - 31 - 30);
  b.glass("lt100", 640, 385, true);
  b.glass("rlp_100", 700, 400, true);
  return b.image();
}

}  // namespace

QImage contact_sheet(const std::vector<const DrawnFile*>& files, const QString& title, int width) {
  constexpr int kGap = 10, kLabel = 12, kTop = 24;
  QFont font("DejaVu Sans");
  font.setPixelSize(9);
  // Lay the tiles out in rows first to know the height.
  struct Tile {
    const DrawnFile* file;
    QString name;
    int x, y;
  };
  std::vector<Tile> tiles;
  int x = kGap, y = kTop, row_height = 0;
  const QFontMetrics metrics(font);
  for (const DrawnFile* f : files) {
    const QString name = QString::fromStdString(f->path.substr(f->path.find_last_of('/') + 1));
    const int w = std::max(f->image.width(), metrics.horizontalAdvance(name));
    if (x + w + kGap > width && x > kGap) {
      x = kGap;
      y += row_height + kLabel + kGap;
      row_height = 0;
    }
    tiles.push_back({f, name, x, y});
    x += w + kGap;
    row_height = std::max(row_height, f->image.height());
  }
  QImage sheet(width, y + row_height + kLabel + kGap, QImage::Format_RGB32);
  sheet.fill(QColor(120, 120, 124));
  QPainter p(&sheet);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(kGap, 16, title);
  for (const Tile& t : tiles) {
    const QImage& image = t.file->image;
    p.drawImage(t.x, t.y, t.file->is_mask ? image : on_bench(image));
    if (t.file->is_mask) {
      p.setPen(QColor(255, 220, 0));
      p.setBrush(Qt::NoBrush);
      p.drawRect(t.x - 1, t.y - 1, image.width() + 1, image.height() + 1);
    }
    p.setPen(Qt::white);
    p.drawText(t.x, t.y + image.height() + kLabel - 2, t.name);
  }
  return sheet;
}

void write_contact_sheets(const std::vector<DrawnFile>& files, const std::filesystem::path& stem) {
  std::vector<const DrawnFile*> shaded, lines, fixed;
  for (const DrawnFile& f : files) {
    if (f.row->folder != Folder::Sets)
      fixed.push_back(&f);
    else if (f.style == Style::Shaded)
      shaded.push_back(&f);
    else
      lines.push_back(&f);
  }
  const std::string base = stem.string();
  const std::pair<QImage, std::string> sheets[] = {
      {contact_sheet(shaded, "picture set 1: res"), base + ".png"},
      {contact_sheet(lines, "picture set 0: res/white"), base + "-white.png"},
      {contact_sheet(fixed, "fixed pictures: res, res/balance"), base + "-fixed.png"},
      {filled_sheet(files), base + "-filled.png"},
      {bench_sheet(files, Style::Shaded), base + "-bench.png"},
      {bench_sheet(files, Style::Line), base + "-bench-white.png"},
  };
  for (const auto& [image, path] : sheets)
    if (!image.save(QString::fromStdString(path), "PNG")) throw std::runtime_error("cannot write " + path);
}

}  // namespace pictures
