/*
 * Builds every panel once, when the picker is made: one child widget per entry of picker_panels(),
 * each holding a row of icon-only buttons placed left to right, kPaletteButtonSide pixels apart.
 * show_panel sizes the pop-up to one panel, parks all the others and moves the chosen one to the
 * top. A click on a button hides the picker and emits tool_armed with that button's tool. panels_
 * keeps the widgets in picker_panels() order, which lets panel() find a number at index number -
 * 1.
 */
#include "editor/app/variant_picker.h"

#include <QToolButton>

#include "editor/app/apparatus_box.h"
#include "platform/folders.h"

namespace editor {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Panels wait below the shown area until they are needed.
constexpr int kParkedTop = 80;

}  // namespace

VariantPicker::VariantPicker(const std::filesystem::path& data_folder, QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint) {
  setObjectName("Sub_Vessel_Form");
  setAttribute(Qt::WA_AlwaysShowToolTips);
  const std::filesystem::path icons = platform::data_path(data_folder, kPaletteFolder);
  for (const PickerPanel& p : picker_panels()) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QString("Panel%1").arg(p.number));
    int left = 0;
    for (const PickerButton& b : p.buttons) {
      auto* button = new QToolButton(panel);
      button->setObjectName(q(b.name));
      button->setToolTip(q(b.hint));
      button->setText(q(b.caption));
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
      button->setAutoRaise(true);
      button->setIcon(palette_icon(icons, b.icon));
      button->setIconSize(QSize(kPaletteButtonSide - 2, b.height - 2));
      button->setGeometry(left, 0, kPaletteButtonSide, b.height);
      left += kPaletteButtonSide;
      // The tool is copied into the lambda, so each button arms its own tool without reading the
      // table again.
      connect(button, &QToolButton::clicked, this, [this, tool = b.tool] {
        hide();
        Q_EMIT tool_armed(tool);
      });
    }
    panel->resize(p.width, p.height);
    panel->move(0, kParkedTop);
    panels_.push_back(panel);
  }
}

QWidget* VariantPicker::panel(int number) const {
  // Numbers are 1-based: zero, negative numbers or numbers past the last panel built give null.
  if (number < 1 || number > static_cast<int>(panels_.size())) return nullptr;
  return panels_[static_cast<std::size_t>(number - 1)];
}

void VariantPicker::show_panel(int number, QPoint global_pos) {
  const PickerPanel* p = picker_panel(number);
  QWidget* shown = panel(number);
  // An unknown number leaves the picker as it was, hidden or showing its previous panel.
  if (!p || !shown) return;
  setFixedSize(p->width, p->height);
  // Every panel is parked first, so only the chosen one sits at the origin of the resized pop-up.
  for (QWidget* w : panels_) w->move(0, kParkedTop);
  shown->move(0, 0);
  shown_panel_ = number;
  move(global_pos);
  show();
}

}  // namespace editor
