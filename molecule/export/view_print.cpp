/*
 * Prints the view picture as a single page. print_view names the document, begins a painter on the
 * printer, measures the printable area in device pixels and passes it to paint_view_page, which
 * stretches the picture into view_print_area.
 */
#include "molecule/export/view_print.h"

#include <QPainter>
#include <QPrinter>

namespace molecule {

// Integer halving rounds down, so a 4800 x 6601 area gives a 4800 x 3300 rectangle.
QRect view_print_area(QSize page) { return {0, 0, page.width(), page.height() / 2}; }

void paint_view_page(QPainter& painter, QSize page, const QImage& picture) {
  // A plain stretch, pixel for pixel as the picture has them.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(view_print_area(page), picture);
}

bool print_view(QPrinter& printer, const QImage& picture) {
  printer.setDocName(QString::fromUtf8(kPrintTitle.data(), static_cast<qsizetype>(kPrintTitle.size())));
  printer.setFullPage(false);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter's origin is the corner of the printable area, because setFullPage(false) was set
  // above.
  const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
  paint_view_page(painter, page, picture);
  // The result of end() is returned, so a job that fails while finishing also reports false.
  return painter.end();
}

}  // namespace molecule
