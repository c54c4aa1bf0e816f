#include "editor/app/courseware_settings_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/core/courseware_settings.h"
#include "platform/qt/ok_cancel_buttons.h"

namespace editor {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLineEdit* line_edit(const char* name, const QString& text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

QWidget* sized(QLineEdit* edit, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  edit->setFixedWidth(60);
  layout->addWidget(edit);
  layout->addWidget(new QLabel(QString::fromUtf8("像素"), row));
  layout->addStretch(1);
  return row;
}

}  // namespace

CoursewareSettingsDialog::CoursewareSettingsDialog(platform::MessageBoxes* messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
  setObjectName("Tnetbuilder_set");
  setWindowTitle(QString::fromUtf8("网络课件设置"));
  const lab::package::CoursewareSettings defaults;
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  title_ = line_edit("Edit1", q(defaults.title), this);
  intro_ = new QPlainTextEdit(QString::fromUtf8("课件简介:"), this);
  intro_->setObjectName("Memo1");
  intro_->setFixedHeight(80);
  author_ = line_edit("Edit2", q(defaults.author), this);
  width_ = line_edit("Edit3", q(defaults.width), this);
  height_ = line_edit("Edit4", q(defaults.height), this);
  form->addRow(QString::fromUtf8("网页标题:"), title_);
  form->addRow(QString::fromUtf8("课件简介:"), intro_);
  form->addRow(QString::fromUtf8("课件作者:"), author_);
  form->addRow(QString::fromUtf8("课件尺寸:"), new QWidget(this));
  form->addRow(QString::fromUtf8("宽度:"), sized(width_, this));
  form->addRow(QString::fromUtf8("高度:"), sized(height_, this));
  column->addLayout(form);
  auto* buttons = new QHBoxLayout;
  const auto [ok, cancel] = platform::add_ok_cancel<QPushButton>(*buttons, this, "Button1", "Button2");
  ok->setDefault(true);
  column->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CoursewareSettingsDialog::confirm() {
  // The introduction's lines joined with nothing between them.
  settings_.introduction = intro_->toPlainText().remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).toStdString();
  settings_.title = title_->text().toStdString();
  settings_.author = author_->text().toStdString();
  settings_.width = width_->text().toStdString();
  settings_.height = height_->text().toStdString();
  if (auto refused = courseware_size_refusal(settings_.width, settings_.height)) {
    if (messages_) messages_->notice(refused->message);
    (refused->width ? width_ : height_)->setFocus();
    return;
  }
  accept();
}

std::optional<lab::package::CoursewareSettings> ask_courseware_settings(QWidget* parent,
                                                                        platform::MessageBoxes* messages) {
  CoursewareSettingsDialog dialog(messages, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.settings();
}

}  // namespace editor
