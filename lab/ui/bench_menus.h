#pragma once
// The bench's pop-up menus as Qt menus: PopupMenu1 (object commands) and
// PopupMenu2 (band pictures), rebuilt from their model each time they open,
// with each action named after its item ("N18", "PopupMenu_copy", ...).
// A chosen item is run through the program's handler table.

#include <QObject>
#include <QPoint>
#include <functional>

#include "lab/bench/popup_menu.h"

class QMenu;
class QWidget;

namespace lab::ui {

class BenchMenus : public QObject {
  Q_OBJECT
 public:
  // `model1` gives PopupMenu1's model when it opens; `commands` runs the
  // chosen item. A program that already has its band menu passes it as
  // `band_menu` (its actions keep their own handlers); otherwise the band
  // menu is made from its model and dispatched through `commands`.
  BenchMenus(QWidget* owner, std::function<PopupModel()> model1, const PopupCommands& commands,
             QMenu* band_menu = nullptr);

  QMenu* menu1() const { return menu1_; }
  QMenu* menu2() const { return menu2_; }

  // Fills the menu from the model (actions named after the items); a
  // triggered action calls `chosen` with its item name.
  static void fill(QMenu& menu, const PopupModel& model, const std::function<void(const std::string&)>& chosen);

  // Rebuilds and opens a menu at a global position; returns at once (the
  // chosen item runs when the menu closes). `band` picks PopupMenu2.
  void popup(bool band, const QPoint& global);

 private:
  void chosen(const std::string& name);

  std::function<PopupModel()> model1_;
  const PopupCommands& commands_;
  QMenu* menu1_;
  QMenu* menu2_;
};

}  // namespace lab::ui
