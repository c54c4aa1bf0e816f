// The apparatus box, the variant picker, the Edit menu's clipboard items
// and creating objects with a click on the bench.

#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "editor/app/apparatus_box.h"
#include "editor/app/bench_view.h"
#include "editor/app/creation_prompts.h"
#include "editor/app/main_window.h"
#include "editor/app/variant_picker.h"
#include "lab/bench/tube_drawing.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_links.h"

namespace editor {

QWidget* MainWindow::build_apparatus_box(QToolButton* pointer) {
  pointer_ = pointer;
  pointer_->setFixedSize(kPointerButtonWidth, kPaletteButtonSide);
  pointer_->setToolTip(QString::fromUtf8("指针"));
  connect(pointer_, &QToolButton::clicked, this, [this] {
    editor_->arm_tool(0, 0);
    all_speedbutton_up();
  });
  apparatus_box_ = new ApparatusBox(app_path_, panel2_);
  connect(apparatus_box_, &ApparatusBox::tool_armed, this, [this](Tool tool) { arm(tool); });
  connect(apparatus_box_, &ApparatusBox::picker_requested, this,
          [this](int panel, QToolButton* button) { show_picker(panel, button); });
  prompts_ = std::make_unique<CreationPrompts>(this, editor_->lab().services);
  return apparatus_box_;
}

void MainWindow::arm(Tool tool) {
  editor_->arm_tool(tool.kind, tool.size);
  pointer_->setChecked(false);
}

void MainWindow::show_picker(int panel, QToolButton* button) {
  if (!picker_) {
    picker_ = new VariantPicker(app_path_, this);
    connect(picker_, &VariantPicker::tool_armed, this, [this](Tool tool) { arm(tool); });
  }
  // Beside the button, level with its top.
  picker_->show_panel(panel, button->mapToGlobal(QPoint(button->width() + 6, 0)));
}

void MainWindow::all_speedbutton_up() {
  apparatus_box_->release_buttons();
  pointer_->setChecked(false);
}

void MainWindow::set_edit_items() {
  const Editor::EditItems items = editor_->edit_items();
  set_enabled("Menu_copy", items.copy);
  set_enabled("Menu_cut", items.cut);
  set_enabled("Menu_paste", items.paste);
  set_enabled("Menu_delete", items.remove);
}

// The mouse over the bench: the last position (where paste puts things),
// the pending tube's end following the mouse, and a left click with an
// armed tool creating an object. Every press releases the palette buttons.
bool MainWindow::bench_mouse_event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const int x = static_cast<int>(mouse->position().x());
  const int y = static_cast<int>(mouse->position().y());
  last_mouse_x_ = x;
  last_mouse_y_ = y;
  lab::Lab& lab = editor_->lab();
  const bool editing = lab.run_state == lab::kStopped;
  if (type == QEvent::MouseMove) {
    if (editing && lab::tube_follow_mouse(lab, x, y)) editor_->redraw();
    return false;
  }
  all_speedbutton_up();
  if (!editing) return false;
  if (mouse->button() == Qt::RightButton) {
    if (!lab::cancel_pending_tube(lab)) return false;
    editor_->redraw();
    return true;
  }
  if (mouse->button() != Qt::LeftButton || lab.tool_type == 0) return false;
  editor_->set_modified(true);
  lab::CreationContext context = editor_->creation_context(prompts_.get());
  lab::mousedown_left_create(lab, context, x, y);
  lab.undo_list.set_changed(1);
  lab::set_rq_support(lab);
  lab::set_dg_link(lab);
  // A tube segment is one edit: the snapshot waits for its second click.
  if (!lab::tube_is_pending(lab)) lab.save_to_list();
  editor_->redraw();
  return true;
}

}  // namespace editor
