#include "editor/forms/annotation_form.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "editor/dialogs/annotation_model.h"
#include "editor/forms/font_dialog.h"
#include "editor/forms/form_widgets.h"
#include "platform/message_box.h"

namespace editor::forms {

AnnotationForm::AnnotationForm(lab::ZHU_SHI_S& annotation, platform::MessageBoxes* messages, QWidget* parent)
    : QDialog(parent), annotation_(annotation), messages_(messages) {
  setObjectName("TForm7");
  setWindowTitle(q("注释编辑"));
  resize(400, 297);
  font_.set_font(annotation);
  auto* column = new QVBoxLayout(this);
  auto* inserts = new QHBoxLayout;
  inserts->setSpacing(0);
  for (const InsertButton& b : kAnnotationInserts) {
    QPushButton* button = make_button(this, b.name, b.caption);
    button->setFlat(true);
    button->setFixedSize(std::string_view(b.caption) == "变量" ? 40 : 30, 30);
    button->setFocusPolicy(Qt::NoFocus);
    const bool braces = std::string_view(b.text) == "{}";
    connect(button, &QPushButton::clicked, this, [this, text = b.text, braces] { insert(text, braces); });
    inserts->addWidget(button);
  }
  inserts->addStretch(1);
  column->addLayout(inserts);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName("Memo1");
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList shown;
  for (const std::string& line : annotation.lines) shown << q(line);
  memo_->setPlainText(shown.join('\n'));
  column->addWidget(memo_, 1);
  QPushButton* font = make_button(this, "BitBtn1", "选择字体");
  const auto [buttons, ok, cancel] = make_ok_cancel_row(this, "BitBtn2", "BitBtn3");
  buttons->insertWidget(0, font);
  column->addLayout(buttons);
  connect(font, &QPushButton::clicked, this, [this] { choose_font(); });
  connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AnnotationForm::insert(const char* text, bool between_braces) {
  memo_->insertPlainText(q(text));
  if (between_braces) memo_->moveCursor(QTextCursor::PreviousCharacter);
  memo_->setFocus();
}

void AnnotationForm::choose_font() { forms::choose_font(font_, this); }

void AnnotationForm::confirm() {
  std::vector<std::string> lines;
  for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next()) lines.push_back(s(b.text()));
  if (memo_->document()->isEmpty()) lines.clear();
  const lab::FontFields font = font_;
  const auto refused =
      confirm_annotation(annotation_, lines, font, [&font](const std::string& line) { return text_width(font, line); });
  if (refused) {
    if (messages_) messages_->notice(*refused);
    memo_->setFocus();
    return;
  }
  accept();
}

}  // namespace editor::forms
