/*
 * Builds the save prompt: a centred question above a row of three icon buttons made from one
 * table, all in one face at 19 pixels. Each button stores its answer and accepts the dialog. ask
 * resets the answer to closed before running the dialog modally. A close through the window frame
 * or Escape therefore returns closed.
 */
#include "save_file_form.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "data_files.h"
#include "molecule/scene/scene_font.h"

namespace molecule {

TSaveFileForm::TSaveFileForm(QWidget* parent, const DataFiles& files) : QDialog(parent) {
  setObjectName("SaveFileForm");
  setWindowTitle("保存");
  setFixedSize(296, 96);
  QFont font(QString::fromStdString(installed_face_for("楷体_GB2312")));
  font.setPixelSize(19);
  auto* question = new QLabel("是否保存当前文件？", this);
  question->setFont(font);
  question->setAlignment(Qt::AlignCenter);
  question->setAutoFillBackground(true);
  question->setStyleSheet("background: #f4f4ee;");
  auto* buttons = new QHBoxLayout;
  struct Button {
    const char* name;
    const char* caption;
    const char* icon;
    SaveAnswer answer;
  };
  const Button table[] = {{"SpeedButton1", "是", "prompt_yes", SaveAnswer::yes},
                          {"SpeedButton2", "否", "prompt_no", SaveAnswer::no},
                          {"SpeedButton3", "取消", "prompt_cancel", SaveAnswer::cancel}};
  for (const Button& b : table) {
    auto* button = new QToolButton(this);
    button->setObjectName(b.name);
    button->setText(b.caption);
    button->setFont(font);
    button->setIcon(files.icon(b.icon));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // The answer is copied out of the table so the lambda holds the value itself; the table is a
    // local array that is gone once the constructor returns.
    const SaveAnswer answer = b.answer;
    connect(button, &QToolButton::clicked, this, [this, answer] {
      answer_ = answer;
      accept();
    });
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(question, 1);
  layout->addLayout(buttons);
}

SaveAnswer TSaveFileForm::ask() {
  answer_ = SaveAnswer::closed;
  exec();
  return answer_;
}

}  // namespace molecule
