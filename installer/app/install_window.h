#pragma once
// TForm1: the installer's one window with its labels, picture and the
// buttons 安装, 关闭 and 帮助.

#include <QDialog>

#include "platform/program_run.h"
#include "platform/qt/qt_services.h"

namespace installer {

class InstallWindow final : public QDialog {
  Q_OBJECT
 public:
  InstallWindow();

  void BitBtn2Click();  // 安装
  void BitBtn1Click();  // 帮助

 private:
  platform::QtMessageBoxes messages_;
  platform::ProcessShell shell_;
  platform::ProcessRunner runner_;
};

}  // namespace installer
