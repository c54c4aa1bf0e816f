/*
 * Builds the halogen picker strip: one raised panel fills the fixed 169 by 44 frame and holds four
 * 40-pixel buttons made from kButtons. A click hides the strip first and then passes the button's
 * table index to `chosen`, so the callback runs with the picker already closed. show_at only
 * moves, shows and raises it.
 */
#include "halogen_picker_form.h"

#include <QToolButton>

#include "data_files.h"

namespace molecule {
namespace {

struct PickerButton {
  const char* name;
  const char* hint;
  const char* icon;
  int left;
};

// Row order is the index given to `chosen`, so row 0 gives 0 and row 3 gives 3. Each button sits
// 42 pixels right of the one before, so the last spans 127 to 167 inside the 169-wide frame.
constexpr PickerButton kButtons[] = {
    {"SpeedButton1", "连接氟原子", "fluorine", 1},
    {"SpeedButton2", "连接氯原子", "chlorine", 43},
    {"SpeedButton3", "连接溴原子", "bromine", 85},
    {"SpeedButton4", "连接碘原子", "iodine", 127},
};

}  // namespace

TForm6::TForm6(QWidget* parent, const DataFiles& files, std::function<void(int)> chosen)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint), chosen_(std::move(chosen)) {
  setObjectName("Form6");
  setFixedSize(169, 44);
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setGeometry(0, 0, 169, 44);
  panel->setCursor(Qt::PointingHandCursor);
  for (int k = 0; k < 4; ++k) {
    const PickerButton& spec = kButtons[k];
    auto* button = new QToolButton(panel);
    button->setObjectName(spec.name);
    button->setToolTip(QString::fromUtf8(spec.hint));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(files.icon(spec.icon));
    button->setIconSize(QSize(32, 32));
    button->setGeometry(spec.left, 2, 40, 40);
    connect(button, &QToolButton::clicked, this, [this, k] {
      hide();
      if (chosen_) chosen_(k);
    });
  }
}

void TForm6::show_at(const QPoint& screen_point) {
  move(screen_point);
  show();
  raise();
}

}  // namespace molecule
