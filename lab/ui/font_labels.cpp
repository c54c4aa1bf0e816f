#include "lab/ui/font_labels.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

namespace lab::ui {

void add_bench_font_labels(QWidget* window) {
  struct Hidden {
    const char* name;
    const char* caption;
    const char* family;
    int pixel_size;
    bool bold;
  };
  const Hidden labels[] = {{"Label3", "注释字体", "宋体", 14, false},
                           {"Label2", "控制标记字体", "宋体", 14, false},
                           {"Label6", "函数对象的字体 1234567890", "Arial", 12, true},
                           {"Label1", "温度标签20", "MS Sans Serif", 11, false}};
  const QColor navy(0x00, 0x00, 0x80);
  for (const auto& l : labels) {
    auto* label = new QLabel(QString::fromUtf8(l.caption), window);
    label->setObjectName(l.name);
    QFont font(QString::fromUtf8(l.family));
    font.setPixelSize(l.pixel_size);
    font.setBold(l.bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, navy);
    label->setPalette(palette);
    label->hide();
  }
}

}  // namespace lab::ui
