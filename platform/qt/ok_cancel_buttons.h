#pragma once
// 确定 and 取消, the two buttons that close a dialog, under the names the
// dialog gives them: push buttons in the lab programs, speed buttons in the
// molecule program. Most dialogs put them at the end of a row after some
// room, which add_ok_cancel builds.

#include <QBoxLayout>
#include <QString>
#include <QWidget>

namespace platform {

template <class Button>
struct OkCancel {
  Button* ok;
  Button* cancel;
};

template <class Button>
OkCancel<Button> make_ok_cancel(QWidget* parent, const char* ok_name, const char* cancel_name) {
  auto make = [parent](const char* name, const char* caption) {
    auto* button = new Button(parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setText(QString::fromUtf8(caption));
    return button;
  };
  Button* ok = make(ok_name, "确定");
  return {ok, make(cancel_name, "取消")};
}

// Room, then 确定 and 取消, at the end of `row` (which may hold other
// buttons before them).
template <class Button>
OkCancel<Button> add_ok_cancel(QBoxLayout& row, QWidget* parent, const char* ok_name, const char* cancel_name) {
  const OkCancel<Button> buttons = make_ok_cancel<Button>(parent, ok_name, cancel_name);
  row.addStretch(1);
  row.addWidget(buttons.ok);
  row.addWidget(buttons.cancel);
  return buttons;
}

}  // namespace platform
