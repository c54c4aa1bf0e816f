#pragma once
// The player's about box TForm9, in the player's own layout.

#include <QDialog>

namespace platform {
class Shell;
}

namespace player {

class AboutBox final : public QDialog {
  Q_OBJECT
 public:
  AboutBox(platform::Shell* shell, QWidget* parent = nullptr);
};

}  // namespace player
