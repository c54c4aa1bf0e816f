#include "platform/canvas/qt_bridge.h"

#include "platform/canvas/font_aliases.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

// Installed faces standing in for the face names the documents use: one
// outline face per name at every size, as the shipped font aliases say.
//
// The Chinese faces the documents name have a cell exactly one em tall, so
// text placed at a top y starts right at y. Their stand-ins' own line
// metrics differ (up to 1.44 em for the outline faces, most of it above the
// glyphs; the bitmap strikes let the ideographs rise above the ascent), so
// for them the cell is one em with `em_ascent` of it above the baseline:
// the share that seats the stand-in's ideographs inside the em.
struct FaceMapping {
  std::string_view name;
  const char* family;
  double em_ascent = 0;  // 0: the installed face's own ascent and descent
};

// The outline Song face's ideographic em box runs from -0.12 to 0.88 em.
constexpr double kSongEmAscent = 0.88;
constexpr double kKaiEmAscent = 0.88;
constexpr double kHeiEmAscent = 0.84;

constexpr std::array kFaceMappings = {
    FaceMapping{"宋体", "Noto Serif CJK SC", kSongEmAscent},
    FaceMapping{"新宋体", "Noto Serif CJK SC", kSongEmAscent},
    FaceMapping{"楷体_GB2312", "AR PL UKai CN", kKaiEmAscent},
    FaceMapping{"楷体", "AR PL UKai CN", kKaiEmAscent},
    FaceMapping{"黑体", "WenQuanYi Zen Hei", kHeiEmAscent},
    FaceMapping{"MS Sans Serif", "Liberation Sans"},
    FaceMapping{"Arial", "Liberation Sans"},
    FaceMapping{"Arial Narrow", "Liberation Sans Narrow"},
    FaceMapping{"Times New Roman", "Liberation Serif"},
};

// Chinese characters in a Latin face come from these.
const QStringList& cjk_fallbacks() {
  static const QStringList list{"Noto Sans CJK SC", "WenQuanYi Zen Hei"};
  return list;
}

const FaceMapping* mapping_for(std::string_view name) {
  for (const FaceMapping& m : kFaceMappings) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

void install_substitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const FaceMapping& m : kFaceMappings) {
    QStringList subs{QString::fromUtf8(m.family)};
    subs += cjk_fallbacks();
    QFont::insertSubstitutions(QString::fromUtf8(m.name.data(), static_cast<qsizetype>(m.name.size())), subs);
  }
}

constexpr int kDefaultPixelSize = 16;

// Pixel size whose cell (ascent + descent) is the given height.
int pixel_size_for_cell(const QFont& font, int cell_height) {
  QFont probe(font);
  probe.setPixelSize(1000);
  double cell = QFontMetricsF(probe).height();
  if (cell <= 0) return cell_height;
  return std::max(1, static_cast<int>(cell_height * 1000.0 / cell + 0.5));
}

}  // namespace

void ensure_gui_application() {
  if (!QCoreApplication::instance()) {
    install_font_aliases();
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "corvane";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
  }
  install_substitutions();
}

QFont to_qfont(const Font& font) {
  ensure_gui_application();
  QStringList families;
  const FaceMapping* mapping = mapping_for(font.name());
  if (mapping) {
    families << QString::fromUtf8(mapping->family);
  } else if (!font.name().empty()) {
    families << QString::fromStdString(font.name());
    families << (font.charset() == kGb2312Charset ? QStringLiteral("Noto Serif CJK SC")
                                                  : QStringLiteral("Liberation Sans"));
  }
  families += cjk_fallbacks();
  QFont q;
  q.setFamilies(families);
  q.setStyleStrategy(QFont::NoAntialias);
  q.setHintingPreference(QFont::PreferFullHinting);
  q.setKerning(false);
  q.setBold(font.style() & kBold);
  q.setItalic(font.style() & kItalic);
  q.setUnderline(font.style() & kUnderline);
  q.setStrikeOut(font.style() & kStrikeOut);
  int height = font.height();
  if (height < 0) {
    q.setPixelSize(-height);
  } else if (height > 0) {
    // A one-em cell (the Chinese faces) is as tall as the pixel size.
    q.setPixelSize(mapping && mapping->em_ascent > 0 ? height : pixel_size_for_cell(q, height));
  } else {
    q.setPixelSize(kDefaultPixelSize);
  }
  return q;
}

TextCell text_cell(const Font& font, const QFont& realized) {
  const int em = realized.pixelSize();
  const FaceMapping* mapping = mapping_for(font.name());
  if (mapping && mapping->em_ascent > 0) return {static_cast<int>(em * mapping->em_ascent + 0.5), em};
  QFontMetrics metrics(realized);
  return {metrics.ascent(), metrics.height()};
}

QImage image_view(Bitmap& bitmap) {
  if (bitmap.empty()) return QImage();
  return QImage(bitmap.pixels_to_write(), bitmap.width(), bitmap.height(), bitmap.bytes_per_line(),
                QImage::Format_RGB32);
}

QImage image_view(Bitmap& bitmap, const Rect& box) {
  if (bitmap.empty()) return QImage();
  return QImage(bitmap.pixels_to_write(box), bitmap.width(), bitmap.height(), bitmap.bytes_per_line(),
                QImage::Format_RGB32);
}

QImage image_view(const Bitmap& bitmap) {
  if (bitmap.empty()) return QImage();
  return QImage(bitmap.row(0), bitmap.width(), bitmap.height(), bitmap.bytes_per_line(),
                QImage::Format_RGB32);
}

QImage to_qimage(const Bitmap& bitmap) {
  if (bitmap.empty()) return QImage();
  QImage view(bitmap.row(0), bitmap.width(), bitmap.height(), bitmap.bytes_per_line(),
              QImage::Format_RGB32);
  return view.copy();
}

Bitmap from_qimage(const QImage& image) {
  QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Bitmap bitmap;
  if (rgb.isNull() || !bitmap.set_size(rgb.width(), rgb.height())) return bitmap;
  for (int y = 0; y < rgb.height(); ++y) {
    std::memcpy(bitmap.row(y), rgb.constScanLine(y), static_cast<std::size_t>(bitmap.bytes_per_line()));
  }
  return bitmap;
}

}  // namespace platform
