// Saving the canvas or the band's inside as a picture file.

#include <array>
#include <utility>
#include <vector>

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

// Clears the selection, the rubber-band marks and the band for as long as
// it lives, and puts them back afterwards.
class SelectionMarksHidden {
 public:
  explicit SelectionMarksHidden(lab::Lab& lab)
      : lab_(lab), sel_type_(lab.sel_type), sel_index_(lab.sel_index), band_(lab.select_band) {
    for (int i = 0; i < lab.rq_count(); ++i) objects_.push_back(std::exchange(lab.allrq[static_cast<std::size_t>(i)].selected, 0));
    for (int i = 0; i < lab.dg_count(); ++i) tubes_.push_back(std::exchange(lab.alldg[static_cast<std::size_t>(i)].selected, 0));
    lab.sel_type = 0;
    lab.sel_index = 0;
    lab.select_band = {0, 0, 0, 0};
  }
  ~SelectionMarksHidden() {
    for (std::size_t i = 0; i < objects_.size(); ++i) lab_.allrq[i].selected = objects_[i];
    for (std::size_t i = 0; i < tubes_.size(); ++i) lab_.alldg[i].selected = tubes_[i];
    lab_.sel_type = sel_type_;
    lab_.sel_index = sel_index_;
    lab_.select_band = band_;
  }
  SelectionMarksHidden(const SelectionMarksHidden&) = delete;
  SelectionMarksHidden& operator=(const SelectionMarksHidden&) = delete;

 private:
  lab::Lab& lab_;
  int sel_type_;
  int sel_index_;
  std::array<int, 4> band_;
  std::vector<int> objects_;
  std::vector<int> tubes_;
};

}  // namespace

// The bench drawn again without the red frames of the selection and the
// band: a picture of the experiment, not of the editing.
platform::Bitmap Editor::bench_picture() {
  if (splash_shown()) return bench_;
  platform::Bitmap picture(bench_.width(), bench_.height());
  SelectionMarksHidden hidden(*lab_);
  renderer_->redraw(*lab_, picture);
  return picture;
}

void Editor::save_picture() {
  auto choice = ask_picture_path(files());
  if (!choice) return;
  auto saved = save_picture_file(bench_picture(), *choice);
  if (!saved) warn(std::string(text::kCannotSavePicture) + saved.error());
  if (!saved.note().empty()) notice(saved.note());
}

std::optional<platform::Bitmap> Editor::band_picture() {
  const platform::Bitmap picture = bench_picture();
  return band_inside(picture, lab_->select_band);
}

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
