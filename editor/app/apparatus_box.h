#pragma once
// dxfOutlookBar1, the apparatus box: the groups "反应器件" and "辅助器件",
// one open at a time under its caption bar, each with its buttons in two
// columns. A button arms a tool or opens its panel of the variant picker
// beside it. Inside a group at most one button is down.

#include <QWidget>
#include <filesystem>
#include <vector>

#include "editor/core/palette.h"

class QImage;
class QToolButton;

namespace editor {

class ApparatusBox final : public QWidget {
  Q_OBJECT
 public:
  // Icons are read from the palette folder under `data_folder`.
  ApparatusBox(const std::filesystem::path& data_folder, QWidget* parent = nullptr);

  // Opens group 0 ("反应器件") or 1 ("辅助器件").
  void open_group(int group);
  int open_group_index() const { return open_group_; }
  // Releases every button of both groups.
  void release_buttons();
  QToolButton* button(std::string_view name) const;

 Q_SIGNALS:
  // A button that arms at once was clicked.
  void tool_armed(Tool tool);
  // A button that opens the picker was clicked.
  void picker_requested(int panel, QToolButton* button);

 private:
  struct GroupWidgets {
    QToolButton* caption = nullptr;
    QWidget* page = nullptr;
    std::vector<QToolButton*> buttons;
  };
  QWidget* make_page(const PaletteGroup& group, GroupWidgets& widgets, const std::filesystem::path& icons);
  void press(GroupWidgets& group, QToolButton* pressed);

  std::vector<GroupWidgets> groups_;
  int open_group_ = 0;
};

// The icon of a palette or picker button from the palette folder; white is
// transparent. A button that opens the variant picker carries a small
// triangle in its lower right corner. A null icon when the file is missing.
class QIcon palette_icon(const std::filesystem::path& icon_folder, std::string_view name, bool opens_picker = false);
// The triangle that marks a button with variants, drawn into its icon.
void draw_variant_mark(QImage& icon);
inline constexpr unsigned kVariantMarkColor = 0xFF202020;

}  // namespace editor
