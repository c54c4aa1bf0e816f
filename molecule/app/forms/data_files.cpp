/*
 * Resolves file names against the program folder given at construction and loads them as Qt icons,
 * pixmaps and cursors. A file that cannot be loaded gives an empty icon or one of Qt's own cursor
 * shapes.
 */
#include "data_files.h"

namespace molecule {

QString DataFiles::path(std::string_view relative) const {
  return QString::fromStdString((folder_ / std::string(relative)).string());
}

QIcon DataFiles::icon(std::string_view name) const {
  // An empty name returns an empty icon without touching the disk.
  if (name.empty()) return {};
  QPixmap pixmap(path("myres/icons/" + std::string(name) + ".png"));
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QPixmap DataFiles::picture(std::string_view relative) const { return QPixmap(path(relative)); }

QCursor DataFiles::cursor(std::string_view file, Qt::CursorShape fallback) const {
  QPixmap pixmap(path("myres/cursors/" + std::string(file)));
  if (pixmap.isNull()) return QCursor(fallback);
  // The hotspot is the picture's centre, for example (16, 16) for a 32×32 picture.
  return QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
}

QCursor DataFiles::flat_cursor() const { return cursor("flat.png", Qt::OpenHandCursor); }
QCursor DataFiles::hold_cursor() const { return cursor("hold.png", Qt::ClosedHandCursor); }

}  // namespace molecule
