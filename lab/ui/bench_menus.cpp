#include "lab/ui/bench_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace lab::ui {
namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

BenchMenus::BenchMenus(QWidget* owner, std::function<PopupModel()> model1, const PopupCommands& commands,
                       QMenu* band_menu)
    : QObject(owner), model1_(std::move(model1)), commands_(commands) {
  menu1_ = new QMenu(owner);
  menu1_->setObjectName("PopupMenu1");
  connect(menu1_, &QMenu::triggered, this, [this](QAction* action) { chosen(action->objectName()); });
  menu2_ = band_menu;
  if (menu2_) return;
  menu2_ = new QMenu(owner);
  menu2_->setObjectName("PopupMenu2");
  fill(*menu2_, popup_menu2());
  connect(menu2_, &QMenu::triggered, this, [this](QAction* action) { chosen(action->objectName()); });
}

void BenchMenus::fill(QMenu& menu, const PopupModel& model) {
  menu.clear();
  for (const PopupItem& item : model.items) {
    QAction* action = item.separator() ? menu.addSeparator() : menu.addAction(q(item.caption));
    action->setObjectName(q(item.name));
    action->setVisible(item.visible);
    action->setEnabled(item.enabled);
    if (item.separator()) continue;
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    if (!item.shortcut.empty()) action->setShortcut(QKeySequence(q(item.shortcut)));
  }
}

void BenchMenus::popup(bool band, const QPoint& global) {
  QMenu* menu = band ? menu2_ : menu1_;
  if (!band && model1_) fill(*menu1_, model1_());
  menu->popup(global);
}

void BenchMenus::chosen(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  commands_.run(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace lab::ui
