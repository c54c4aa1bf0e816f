#pragma once
// TSaveFileForm: the save prompt "是否保存当前文件？" with "是", "否" and
// "取消". Closing it any other way counts as "取消".

#include <QDialog>

#include "molecule/app/main_window_port.h"

namespace molecule {

class DataFiles;

class TSaveFileForm : public QDialog {
  Q_OBJECT

 public:
  TSaveFileForm(QWidget* parent, const DataFiles& files);
  // Shows the prompt modally and tells which button closed it.
  SaveAnswer ask();

 private:
  SaveAnswer answer_ = SaveAnswer::closed;
};

}  // namespace molecule
