#pragma once
// Tnetbuilder_set, the courseware settings: page title, introduction,
// author and the control's width and height on the page.

#include <QDialog>
#include <optional>

#include "lab/package/courseware.h"
#include "platform/message_box.h"

class QLineEdit;
class QPlainTextEdit;

namespace editor {

class CoursewareSettingsDialog final : public QDialog {
  Q_OBJECT
 public:
  CoursewareSettingsDialog(platform::MessageBoxes* messages, QWidget* parent = nullptr);
  // The texts after a valid 确定.
  const lab::package::CoursewareSettings& settings() const { return settings_; }

 private:
  void confirm();  // Button1Click

  platform::MessageBoxes* messages_;
  lab::package::CoursewareSettings settings_;
  QLineEdit* title_ = nullptr;        // Edit1
  QPlainTextEdit* intro_ = nullptr;   // Memo1
  QLineEdit* author_ = nullptr;       // Edit2
  QLineEdit* width_ = nullptr;        // Edit3
  QLineEdit* height_ = nullptr;       // Edit4
};

// Shows the dialog modally: its texts, or nothing when cancelled.
std::optional<lab::package::CoursewareSettings> ask_courseware_settings(QWidget* parent,
                                                                        platform::MessageBoxes* messages);

}  // namespace editor
