#pragma once
// TForm9, "关于TovaskQuenvarolistex": a picture across the top, the brand,
// the maker, the version, the maker's address as a link and 确定. A click on
// the link opens the address through the shell seam; 确定, the picture and
// the free area of the box close it.

#include <QDialog>
#include <string_view>

namespace platform {
class Shell;
}

namespace lab::ui {

inline constexpr std::string_view kMakerAddress = "http://www.tovasksoft.com";

class AboutBox final : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(platform::Shell* shell, QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;  // the free area
};

}  // namespace lab::ui
