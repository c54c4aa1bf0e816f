#pragma once
// TForm7 "打开进度": the progress form shown while large structures are
// built.

#include <QDialog>

#include "molecule/scene/progress_display.h"

class QLabel;
class QProgressBar;

namespace molecule {

class TForm7 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm7(QWidget* parent);
  void set_text(const QString& text);
  // What the structure builder drives.
  ProgressDisplay& display() { return display_; }

 private:
  class Display final : public ProgressDisplay {
   public:
    explicit Display(TForm7& form) : form_(form) {}
    void show() override;
    void set_position(int position) override;
    void close() override;

   private:
    TForm7& form_;
  };

  QLabel* label_;
  QProgressBar* bar_;
  Display display_{*this};
};

}  // namespace molecule
