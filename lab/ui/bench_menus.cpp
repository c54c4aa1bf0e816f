#include "lab/ui/bench_menus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace lab::ui {
namespace {

// Passes the length along with the data, so the whole string is converted.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// menu1 is refilled from model1_ on each popup. The band menu is either the caller's menu, left
// untouched, or built once here from popup_menu2(). Both built menus pass item names to
// commands_.run(). commands_ is held by reference and must outlive this object.
BenchMenus::BenchMenus(QWidget* owner, std::function<PopupModel()> model1, const PopupCommands& commands,
                       QMenu* band_menu)
    : QObject(owner), model1_(std::move(model1)), commands_(commands) {
  menu1_ = new QMenu(owner);
  menu1_->setObjectName("PopupMenu1");
  menu2_ = band_menu;
  // A band menu passed in keeps its own actions; nothing is added to it.
  if (menu2_) return;
  menu2_ = new QMenu(owner);
  menu2_->setObjectName("PopupMenu2");
  fill(*menu2_, popup_menu2(), [this](const std::string& name) { chosen(name); });
}

void BenchMenus::fill(QMenu& menu, const PopupModel& model,
                      const std::function<void(const std::string&)>& chosen) {
  // Clearing first keeps a refill from adding the items a second time.
  menu.clear();
  for (const PopupItem& item : model.items) {
    // The shortcut is shown beside the caption; the keys themselves belong
    // to the main menu's items.
    const std::string text = item.shortcut.empty() ? item.caption : item.caption + "\t" + item.shortcut;
    // Separators also take their name, visibility and enabled state before the loop moves on.
    QAction* action = item.separator() ? menu.addSeparator() : menu.addAction(q(text));
    action->setObjectName(q(item.name));
    action->setVisible(item.visible);
    action->setEnabled(item.enabled);
    if (item.separator()) continue;
    // Only checked items become checkable, so unchecked items show no check box.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    // The name is captured by value, so the handler does not depend on the model it came from.
    if (chosen) QObject::connect(action, &QAction::triggered, &menu, [chosen, name = item.name] { chosen(name); });
  }
}

void BenchMenus::popup(bool band, const QPoint& global) {
  QMenu* menu = band ? menu2_ : menu1_;
  // Only menu1 is rebuilt here; the band menu opens as it was built.
  if (!band && model1_) fill(*menu1_, model1_(), [this](const std::string& name) { chosen(name); });
  menu->popup(global);
}

void BenchMenus::chosen(const std::string& name) { commands_.run(name); }

}  // namespace lab::ui
