#pragma once
// Sub_Vessel_Form, the variant picker: a borderless pop-up beside its
// palette button showing one of twelve panels (Panel1 .. Panel12) of
// variant buttons. A click on a variant arms its tool and closes the
// picker; a click anywhere else closes it without arming anything.

#include <QWidget>
#include <filesystem>
#include <vector>

#include "editor/core/palette.h"

namespace editor {

class VariantPicker final : public QWidget {
  Q_OBJECT
 public:
  VariantPicker(const std::filesystem::path& data_folder, QWidget* owner);

  // Shows panel `number` with the picker's top-left corner at `global_pos`.
  void show_panel(int number, QPoint global_pos);
  int shown_panel() const { return shown_panel_; }
  QWidget* panel(int number) const;

 Q_SIGNALS:
  void tool_armed(Tool tool);

 private:
  std::vector<QWidget*> panels_;  // index number - 1
  int shown_panel_ = 0;
};

}  // namespace editor
