#pragma once
// TForm11, "实验室设置": the picture set, line drawings (set 0, under
// res/white) or shaded pictures (set 1, under res), each with a sample
// picture that picks its set when clicked.

#include <QDialog>
#include <filesystem>
#include <optional>

class QRadioButton;

namespace editor::forms {

class LabSettingsForm final : public QDialog {
  Q_OBJECT
 public:
  // `shaded_allowed`: set 1 may be picked (only on a white ground).
  LabSettingsForm(const std::filesystem::path& app_path, int current, bool shaded_allowed, QWidget* parent = nullptr);
  int chosen() const;
  QRadioButton* lines() const { return lines_; }
  QRadioButton* shaded() const { return shaded_; }

 private:
  QRadioButton* lines_ = nullptr;   // RadioButton1
  QRadioButton* shaded_ = nullptr;  // RadioButton2
};

// Shows the form modally: the chosen set, or nothing when cancelled.
std::optional<int> ask_picture_set(const std::filesystem::path& app_path, int current, bool shaded_allowed,
                                   QWidget* parent);

}  // namespace editor::forms
