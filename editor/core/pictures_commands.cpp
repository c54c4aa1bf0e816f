// Saving the canvas or the band's inside as a picture file.

#include "editor/core/bench_output.h"
#include "editor/core/editor.h"
#include "editor/core/editor_texts.h"

namespace editor {
namespace {

std::optional<PictureChoice> ask_picture_path(platform::FileDialogs* files) {
  if (!files) return std::nullopt;
  auto answer = files->save_file(picture_request());
  if (!answer || answer->path.empty()) return std::nullopt;
  return choose_picture_format(answer->path, answer->filter_index);
}

}  // namespace

void Editor::save_picture() {
  auto choice = ask_picture_path(files());
  if (!choice) return;
  auto saved = save_picture_file(bench_, *choice);
  if (!saved) warn(std::string(text::kCannotSavePicture) + saved.error());
  if (!saved.note().empty()) notice(saved.note());
}

std::optional<platform::Bitmap> Editor::band_picture() { return band_inside(bench_, lab_->select_band); }

void Editor::save_band_picture() {
  auto choice = ask_picture_path(files());
  if (!choice) return;
  auto picture = band_picture();
  if (!picture) return;
  auto saved = save_picture_file(*picture, *choice);
  if (!saved) warn(std::string(text::kCannotSavePicture) + saved.error());
  if (!saved.note().empty()) notice(saved.note());
}

}  // namespace editor
