#pragma once
// What every program does around its QApplication: the font aliases before
// it exists, then Qt's own texts (standard dialogs, message-box buttons) in
// Chinese whatever the desktop's locale, since all the programs' own texts
// are Chinese, and the program's window icon.

#include <QCoreApplication>
#include <span>

namespace platform {

// Before the QApplication is made.
void prepare_program_start();

// Loads Qt's Chinese translations into the application; false, with Qt's
// texts left as they are, when the translation file is missing.
bool load_chinese_qt_texts(QCoreApplication& app);

// Once the QApplication exists: the Chinese texts and the window icon of
// every window (PNG bytes; none when empty).
void finish_program_start(QCoreApplication& app, std::span<const unsigned char> icon_png);

}  // namespace platform
