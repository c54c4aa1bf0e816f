#pragma once
// Printing the view: one page headed "Quenvarolistex--三维分子模型" whose
// picture of the view is stretched over the full printable width and half
// the printable height from the printable area's top-left corner (the
// picture's proportions are not kept).

#include <QImage>
#include <QRect>
#include <string_view>

class QPainter;
class QPrinter;

namespace molecule {

inline constexpr std::string_view kPrintTitle = "Quenvarolistex--三维分子模型";

// Where the picture goes on a page whose printable area is `page` (in the
// painter's coordinates, origin at the printable area's corner).
QRect view_print_area(QSize page);

// Paints the picture onto the page of `painter`.
void paint_view_page(QPainter& painter, QSize page, const QImage& picture);

// Prints the picture as one page on the printer (a PDF file when the
// printer is set to one). False when the printer could not be started.
bool print_view(QPrinter& printer, const QImage& picture);

}  // namespace molecule
