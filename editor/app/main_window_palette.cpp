// The apparatus box, the variant picker, the Edit menu's clipboard items
// and creating objects with a click on the bench.

#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "editor/app/apparatus_box.h"
#include "editor/app/bench_view.h"
#include "editor/app/creation_prompts.h"
#include "editor/app/main_window.h"
#include "editor/app/variant_picker.h"
#include "lab/bench/tube_drawing.h"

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

void MainWindow::paste() {
  lab::BenchMouse& mouse = editor_->mouse();
  editor_->paste(clipboard_, mouse.last_x(), mouse.last_y());
}

// The bench's mouse handling creates with the armed tool, lets a pending
// tube follow the pointer, cancels it with a right press and releases the
// palette at every press; the pop-up menu's clipboard items run the Edit
// menu's commands.
void MainWindow::wire_creation() {
  lab::BenchCreation& creation = editor_->mouse().creation();
  creation.create = [this](int x, int y) {
    lab::Lab& lab = editor_->lab();
    const bool opens_dialog = lab::opens_dialog(lab.tool_type);
    lab::CreationContext context = editor_->creation_context(prompts_.get());
    lab::mousedown_left_create(lab, context, x, y);
    // A modal dialog swallows the button's release: end the press once the
    // bench's handler has returned, unless the release did arrive.
    if (opens_dialog) {
      QTimer::singleShot(0, this, [this, x, y] {
        if (editor_->lab().dragging == 1) editor_->mouse().mouse_up(lab::BenchButton::left, x, y);
      });
    }
  };
  creation.pointer_moved = [this](int x, int y) {
    if (lab::tube_follow_mouse(editor_->lab(), x, y)) editor_->redraw();
  };
  creation.cancel_pending = [this] {
    if (!lab::cancel_pending_tube(editor_->lab())) return false;
    editor_->redraw();
    return true;
  };
  creation.release_palette = [this] { all_speedbutton_up(); };
  lab::PopupCommands& popup = editor_->popup_commands();
  popup.set("PopupMenu_copy", [this] { editor_->copy(clipboard_); });
  popup.set("PopupMenu_cut", [this] { editor_->cut(clipboard_); });
  popup.set("PopupMenu_paste", [this] { paste(); });
  popup.set("PopupMenu_delete", [this] { editor_->delete_selection(); });
}

}  // namespace editor
