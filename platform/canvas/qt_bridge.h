#pragma once
// The Qt side of the canvas, for the programs' windows, printing and tests.
// Lower layers use the Qt-free headers only.

#include <QFont>
#include <QImage>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/font.h"

namespace platform {

// Creates a QGuiApplication when none exists (on the offscreen platform
// unless QT_QPA_PLATFORM names another) and installs the font substitutes.
// Text drawing calls it; programs that make their own application first
// need not.
void ensure_gui_application();

// The Qt font for a canvas font: the document's face names map to installed
// faces, one per name at every size (宋体 to Noto Serif CJK SC; 楷体_GB2312
// to AR PL UKai CN; 黑体 to WenQuanYi Zen Hei; Arial and MS Sans
// Serif to Liberation Sans, Arial Narrow to Liberation Sans Narrow, Times
// New Roman to Liberation Serif), with a CJK face for Chinese text in every
// font. Hinted, not antialiased, sized in pixels.
QFont to_qfont(const Font& font);

// The cell text is placed by: its top is the y given to the canvas, the
// baseline lies `ascent` below it, and a solid brush fills `height` rows.
// The Chinese document faces have a cell exactly one em tall, whatever the
// line metrics of the installed face that stands in for them; the others
// take the installed face's ascent and descent.
struct TextCell {
  int ascent = 0;
  int height = 0;
};
TextCell text_cell(const Font& font, const QFont& realized);

// An image over the bitmap's pixels, without copying: valid until the bitmap
// is resized or destroyed; painting into it changes the bitmap.
QImage image_view(Bitmap& bitmap);
// The same for a painter clipped to `box`: only the box counts as written.
QImage image_view(Bitmap& bitmap, const Rect& box);
// A read-only image over the pixels, for drawing the bitmap elsewhere.
QImage image_view(const Bitmap& bitmap);
// A deep copy in QImage::Format_RGB32.
QImage to_qimage(const Bitmap& bitmap);
Bitmap from_qimage(const QImage& image);

}  // namespace platform
