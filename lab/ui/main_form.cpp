#include "lab/ui/main_form.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace lab::ui {

void dress_main_form(QWidget& form, std::string_view caption) {
  const QColor face_3d_light(0xE3, 0xE3, 0xE3);
  form.setObjectName("Form1");
  form.setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  form.setAutoFillBackground(true);
  QPalette palette = form.palette();
  palette.setColor(QPalette::Window, face_3d_light);
  form.setPalette(palette);
}

}  // namespace lab::ui
