// A right click on a widget of a real window and the choice of one item of
// the pop-up menu it opens, by the item's name, clicked as the mouse does.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace test_support {

// The item must be shown and enabled.
inline void choose_from_popup(QWidget* widget, QPoint at, const char* item) {
  QTest::mouseClick(widget, Qt::RightButton, {}, at);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu);
  QAction* action = menu->findChild<QAction*>(item);
  ASSERT_TRUE(action) << item;
  ASSERT_TRUE(action->isVisible() && action->isEnabled()) << item;
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

}  // namespace test_support
