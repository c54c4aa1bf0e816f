#include "platform/canvas/qt_bridge.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

// Installed faces standing in for the face names the documents use. The
// Song face's small sizes come from a face with hand-tuned bitmaps for 12 to
// 16 pixels, which draws crisp glyphs without antialiasing.
struct FaceMapping {
  std::string_view name;
  const char* family;
  const char* small_family = nullptr;
};

constexpr int kSmallFamilyFrom = 12;
constexpr int kSmallFamilyTo = 16;

constexpr std::array kFaceMappings = {
    FaceMapping{"宋体", "Noto Serif CJK SC", "WenQuanYi Zen Hei Sharp"},
    FaceMapping{"新宋体", "Noto Serif CJK SC", "WenQuanYi Zen Hei Sharp"},
    FaceMapping{"楷体_GB2312", "AR PL UKai CN"},
    FaceMapping{"楷体", "AR PL UKai CN"},
    FaceMapping{"黑体", "WenQuanYi Zen Hei"},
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
    q.setPixelSize(pixel_size_for_cell(q, height));
  } else {
    q.setPixelSize(kDefaultPixelSize);
  }
  if (mapping && mapping->small_family && q.pixelSize() >= kSmallFamilyFrom &&
      q.pixelSize() <= kSmallFamilyTo) {
    families.prepend(QString::fromUtf8(mapping->small_family));
    q.setFamilies(families);
  }
  return q;
}

QImage image_view(Bitmap& bitmap) {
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
