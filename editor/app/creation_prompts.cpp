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

namespace editor {
namespace {

QFont font_of(const lab::FontFields& f) {
  QFont font(QString::fromStdString(f.font_name));
  font.setPixelSize(std::max(1, std::abs(f.font_height)));
  font.setBold(f.font_style.bold);
  font.setItalic(f.font_style.italic);
  font.setUnderline(f.font_style.underline);
  font.setStrikeOut(f.font_style.strikeout);
  return font;
}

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

std::vector<std::string> text_lines(const QString& text) {
  std::vector<std::string> lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

}  // namespace

void CreationPrompts::notice(const std::string& text) const {
  if (services_.messages) services_.messages->notice(text);
}

void CreationPrompts::edit_annotation(lab::Lab& lab, int k) {
  lab::ZHU_SHI_S& a = lab.allzhushi[static_cast<std::size_t>(k)];
  QDialog dialog(owner_);
  dialog.setObjectName("TForm7");
  dialog.setWindowTitle(QString::fromUtf8("注释编辑"));
  auto* column = new QVBoxLayout(&dialog);
  auto* memo = new QPlainTextEdit(&dialog);
  memo->setObjectName("Memo1");
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QStringList shown;
  for (const std::string& line : a.lines) shown << QString::fromStdString(line);
  memo->setPlainText(shown.join('\n'));
  column->addWidget(memo);
  column->addWidget(ok_cancel(dialog, "BitBtn2", [&] {
    const std::vector<std::string> lines = text_lines(memo->toPlainText());
    if (std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.empty(); })) {
      notice("请填入注释。");
      return false;
    }
    const QFontMetrics metrics(font_of(a));
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
    a.in_use = 1;
    a.lines = lines;
    a.width = widest;
    a.height = metrics.height() * static_cast<int>(lines.size());
    return true;
  }));
  dialog.resize(400, 297);
  dialog.exec();
}

bool CreationPrompts::edit_button(lab::Lab& lab, int k) {
  lab::BUTTON& b = lab.allbutton[static_cast<std::size_t>(k)];
  QDialog dialog(owner_);
  dialog.setObjectName("TForm_button");
  dialog.setWindowTitle(QString::fromUtf8("按钮对象设置"));
  auto* form = new QFormLayout(&dialog);
  auto* caption = new QLineEdit(QString::fromStdString(b.caption), &dialog);
  caption->setObjectName("Edit1");
  form->addRow(QString::fromUtf8("按钮文字："), caption);
  form->addRow(ok_cancel(dialog, "BitBtn2", [&] {
    if (caption->text().isEmpty()) {
      notice("请输入按钮文字。");
      caption->setFocus();
      return false;
    }
    b.caption = caption->text().toStdString();
    const QFontMetrics metrics(font_of(b));
    b.width = metrics.horizontalAdvance(caption->text());
    b.height = metrics.height();
    b.btn_width = b.width * 2;
    b.btn_height = b.height * 2;
    return true;
  }));
  return dialog.exec() == QDialog::Accepted;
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
