// Arming the palette's tools and the clipboard commands of the Edit menu.

#include "editor/core/editor.h"

namespace editor {

void Editor::arm_tool(int kind, int size) {
  lab_->tool_type = kind;
  lab_->tool_size = size;
}

lab::CreationContext Editor::creation_context(lab::CreationDialogs* dialogs) {
  lab::CreationContext context;
  context.pictures = renderer_->bench_pictures();
  context.dialogs = dialogs;
  context.flavour = engine_.flavour();
  return context;
}

void Editor::copy(lab::TextClipboard& clipboard) {
  if (running()) return;
  lab::copy_selected(*lab_, clipboard);
}

void Editor::cut(lab::TextClipboard& clipboard) {
  if (running()) return;
  if (lab::cut_selected(*lab_, clipboard)) redraw();
}

void Editor::paste(lab::TextClipboard& clipboard, int last_mouse_x, int last_mouse_y) {
  if (running()) return;
  // A paste that adds something brings the bench up to date itself.
  lab::paste(*lab_, clipboard, last_mouse_x, last_mouse_y, engine_.flavour());
}

void Editor::delete_selection() {
  if (running()) return;
  if (lab::delete_selected_with_question(*lab_)) redraw();
}

}  // namespace editor
