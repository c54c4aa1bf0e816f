#pragma once
// The environment dialog "环境设置" (TForm2): background colour, ambient
// light, light colour and direction, atom and bond colours, with a preview
// of the background behind the picture "myres\chem.bmp". The widgets only
// forward to EnvironmentDialogModel.

#include <QDialog>
#include <QImage>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "molecule/scene/environment_dialog_model.h"

class QAbstractSlider;
class QLabel;
class QPushButton;

namespace platform {
class MessageBoxes;
}

namespace molecule {

class EnvironmentDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens the colour dialog with the current colour (Windows colour values);
  // nothing when it was cancelled.
  using ColourChooser = std::function<std::optional<std::uint32_t>(std::uint32_t current)>;

  // Made once when the program starts: loads the preview picture from
  // "myres\chem.bmp" in `program_folder` (a message when that fails).
  EnvironmentDialog(EnvironmentDialogModel& model, const std::filesystem::path& program_folder,
                    platform::MessageBoxes* messages, ColourChooser choose_colour, QWidget* parent = nullptr);

  QAbstractSlider* bar(EnvironmentDialogModel::Bar bar) const { return bars_[bar]; }
  QLabel* swatch(EnvironmentDialogModel::Swatch swatch) const { return swatches_[swatch]; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }
  // The preview as painted last: the background colour behind the picture.
  const QImage& preview() const { return preview_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show_model();  // every control as the model has it
  void paint_preview();

  EnvironmentDialogModel& model_;
  ColourChooser choose_colour_;
  std::array<QAbstractSlider*, EnvironmentDialogModel::bar_count> bars_{};
  std::array<QLabel*, EnvironmentDialogModel::swatch_count> swatches_{};
  QLabel* image_ = nullptr;
  QImage picture_;
  QImage preview_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool showing_model_ = false;
};

}  // namespace molecule
