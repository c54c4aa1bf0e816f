#include "editor/app/creation_prompts.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "editor/forms/annotation_form.h"
#include "editor/forms/button_form.h"

namespace editor {
namespace {

// OK ("确定") and Cancel ("取消") at the bottom of a form; OK runs `accept`,
// which closes the form only when it returns true.
QDialogButtonBox* ok_cancel(QDialog& dialog, const char* ok_name, std::function<bool()> accept) {
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(ok_name);
  buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, accept = std::move(accept)] {
    if (accept()) dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

void CreationPrompts::notice(const std::string& text) const {
  if (services_.messages) services_.messages->notice(text);
}

void CreationPrompts::edit_annotation(lab::Lab& lab, int k) {
  forms::AnnotationForm form(lab.allzhushi[static_cast<std::size_t>(k)], services_.messages, owner_);
  form.exec();
}

bool CreationPrompts::edit_button(lab::Lab& lab, int k) {
  forms::ButtonForm form(lab, k, services_.messages, edit_program, owner_);
  return form.exec() == QDialog::Accepted;
}

bool CreationPrompts::choose_alkali_metal(lab::Lab& lab, lab::RONGQI& piece) {
  piece.rq_id = 0;
  QDialog dialog(owner_);
  dialog.setObjectName("TForm15");
  dialog.setWindowTitle(QString::fromUtf8("碱金属"));
  auto* form = new QFormLayout(&dialog);
  auto* metal = new QComboBox(&dialog);
  metal->setObjectName("ComboBox1");
  for (const char* name : lab::kAlkaliMetals) metal->addItem(QString::fromUtf8(name));
  form->addRow(QString::fromUtf8("药品名称："), metal);
  auto* mass = new QLineEdit("0", &dialog);
  mass->setObjectName("Edit1");
  form->addRow(QString::fromUtf8("质        量："), mass);
  form->addRow(new QLabel("g", &dialog));
  form->addRow(ok_cancel(dialog, "Button1", [&] {
    const auto refusal =
        lab::confirm_alkali_metal(lab, piece, metal->currentText().toStdString(), mass->text().toStdString());
    if (refusal) notice(*refusal);
    return !refusal;
  }));
  return dialog.exec() == QDialog::Accepted && piece.rq_id == 1;
}

std::optional<std::string> CreationPrompts::choose_picture() {
  if (!services_.files) return std::nullopt;
  platform::FileDialogRequest request;
  request.folder = ".";
  request.filters = {{"图片文件 (*.bmp)", {"bmp"}}, {"图片文件(*.jpg)", {"jpg"}}};
  auto answer = services_.files->open_file(request);
  if (!answer) return std::nullopt;
  return answer->path;
}

}  // namespace editor
