#include "editor/app/apparatus_box.h"

#include <algorithm>

#include <QBitmap>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/folders.h"

namespace editor {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr int kColumns = 2;

// Row-major cells of the two columns; a tall button takes two rows.
class CellFlow {
 public:
  // The next free cell for a button `rows` high.
  std::pair<int, int> place(int rows) {
    while (taken(row_, column_)) advance();
    const auto cell = std::pair(row_, column_);
    for (int r = 0; r < rows; ++r) taken_.push_back({row_ + r, column_});
    advance();
    return cell;
  }

 private:
  bool taken(int r, int c) const {
    for (auto [tr, tc] : taken_)
      if (tr == r && tc == c) return true;
    return false;
  }
  void advance() {
    if (++column_ == kColumns) {
      column_ = 0;
      ++row_;
    }
  }
  int row_ = 0;
  int column_ = 0;
  std::vector<std::pair<int, int>> taken_;
};

}  // namespace

QIcon palette_icon(const std::filesystem::path& icon_folder, std::string_view name, bool opens_picker) {
  const std::filesystem::path file = icon_folder / (std::string(name) + ".bmp");
  QImage image(QString::fromStdString(file.string()));
  if (image.isNull()) return {};
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu) row[x] = 0;
  }
  if (opens_picker) draw_variant_mark(image);
  return QIcon(QPixmap::fromImage(image));
}

void draw_variant_mark(QImage& icon) {
  const int w = icon.width(), h = icon.height();
  const int side = std::max(5, std::min(w, h) / 4);
  QPainter painter(&icon);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(kVariantMarkColor));
  painter.drawPolygon(QPolygon({{w, h - side - 1}, {w, h}, {w - side - 1, h}}));
}

ApparatusBox::ApparatusBox(const std::filesystem::path& data_folder, QWidget* parent) : QWidget(parent) {
  setObjectName("dxfOutlookBar1");
  const std::filesystem::path icons = platform::data_path(data_folder, kPaletteFolder);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const auto palette = palette_groups();
  groups_.resize(palette.size());
  for (std::size_t g = 0; g < palette.size(); ++g) {
    GroupWidgets& widgets = groups_[g];
    widgets.caption = new QToolButton(this);
    widgets.caption->setObjectName(q(palette[g].name));
    widgets.caption->setText(q(palette[g].caption));
    widgets.caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    widgets.caption->setFixedHeight(22);
    connect(widgets.caption, &QToolButton::clicked, this, [this, g] { open_group(static_cast<int>(g)); });
    column->addWidget(widgets.caption);
    widgets.page = make_page(palette[g], widgets, icons);
    column->addWidget(widgets.page);
  }
  column->addStretch(1);
  open_group(0);
}

QWidget* ApparatusBox::make_page(const PaletteGroup& group, GroupWidgets& widgets,
                                 const std::filesystem::path& icons) {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(0);
  CellFlow flow;
  for (const PaletteButton& b : group.buttons) {
    auto* button = new QToolButton(page);
    button->setObjectName(q(b.name));
    button->setToolTip(q(b.hint));
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setFixedSize(kPaletteButtonSide, b.height);
    button->setIcon(palette_icon(icons, b.icon, b.panel != 0));
    button->setIconSize(QSize(kPaletteButtonSide - 2, b.height - 2));
    const int rows = b.height / kPaletteButtonSide;
    const auto [row, col] = flow.place(rows);
    grid->addWidget(button, row, col, rows, 1);
    widgets.buttons.push_back(button);
    if (b.panel == 0) {
      connect(button, &QToolButton::clicked, this, [this, &widgets, button, tool = b.tool] {
        press(widgets, button);
        Q_EMIT tool_armed(tool);
      });
    } else {
      // Opens the picker when the click is complete, so the pop-up does not
      // swallow the button's own release.
      connect(button, &QToolButton::clicked, this, [this, &widgets, button, panel = b.panel] {
        press(widgets, button);
        Q_EMIT picker_requested(panel, button);
      });
    }
  }
  return page;
}

void ApparatusBox::press(GroupWidgets& group, QToolButton* pressed) {
  for (QToolButton* b : group.buttons) b->setChecked(b == pressed);
}

void ApparatusBox::open_group(int group) {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return;
  open_group_ = group;
  for (std::size_t g = 0; g < groups_.size(); ++g) groups_[g].page->setVisible(static_cast<int>(g) == group);
}

void ApparatusBox::release_buttons() {
  for (GroupWidgets& g : groups_)
    for (QToolButton* b : g.buttons) b->setChecked(false);
}

QToolButton* ApparatusBox::button(std::string_view name) const {
  for (const GroupWidgets& g : groups_)
    for (QToolButton* b : g.buttons)
      if (b->objectName() == q(name)) return b;
  return nullptr;
}

}  // namespace editor
