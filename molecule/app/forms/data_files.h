#pragma once
// The pictures of the window beside the program: tool-button icons, the
// two view cursors, the save prompt's button pictures, the about picture
// and the environment preview (all drawn by the content generator).

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <filesystem>
#include <string_view>

namespace molecule {

class DataFiles {
 public:
  explicit DataFiles(std::filesystem::path program_folder) : folder_(std::move(program_folder)) {}

  // myres/icons/<name>.png; an empty icon when the file is missing.
  QIcon icon(std::string_view name) const;
  QPixmap picture(std::string_view relative) const;
  // The cursor "FLAT" (open hand) or "HOLD" (closed hand); Qt's own hands
  // when the pictures are missing.
  QCursor flat_cursor() const;
  QCursor hold_cursor() const;
  QString path(std::string_view relative) const;

 private:
  QCursor cursor(std::string_view file, Qt::CursorShape fallback) const;
  std::filesystem::path folder_;
};

}  // namespace molecule
