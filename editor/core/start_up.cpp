// The editor's start-up sequence, run when the main window is first shown.

#include <algorithm>
#include <ctime>

#include "editor/core/editor.h"
#include "editor/core/editor_texts.h"
#include "platform/canvas/color.h"
#include "platform/folders.h"

namespace editor {
namespace {

// Gathers the notices shown while the start-up pictures are read, so that
// they reach the user as one.
class NoticeCollector final : public platform::MessageBoxes {
 public:
  platform::Answer show(const std::string& text, const std::string&, platform::Buttons buttons) override {
    add(text);
    return platform::default_answer(buttons);
  }
  const std::string& text() const { return text_; }

 private:
  // A notice whose heading line was seen already adds only its other lines.
  void add(const std::string& text) {
    const std::string heading = text.substr(0, text.find('\n'));
    const bool known = text_.rfind(heading, 0) == 0 || text_.find("\n" + heading) != std::string::npos;
    const std::string rest = known ? text.substr(std::min(text.size(), heading.size() + 1)) : text;
    if (rest.empty()) return;
    if (!text_.empty()) text_ += "\n";
    text_ += rest;
  }
  std::string text_;
};

}  // namespace

void Editor::start_up(const std::filesystem::path& app_path, const std::string& document) {
  lab::Lab& lab = *lab_;
  follow_zoom();

  lab.app_path = app_path;
  lab.file_name.clear();
  lab.set_picture_set(1);
  lab.document_lines.clear();
  lab.move_mark[lab::kRunSnapshotMark] = 0;

  lab.new_all_data();
  if (seams_.services.random) seams_.services.random->seed(static_cast<std::uint32_t>(std::time(nullptr)));

  // Both libraries and the water entry; unreadable files and skipped
  // records are reported by the lab, and the editor starts either way.
  (void)lab.load_libraries();
  engine_.invalidate_library();
  lab.allbl.clear_bl();
  lab.ground_color = platform::kWhite;

  fill_view();
  redraw();

  // Textures, balance weights and the splash; what is missing is reported
  // once and the editor works on without it.
  NoticeCollector collector;
  lab.services.messages = &collector;
  const platform::Bitmap splash =
      renderer_->load_start_pictures(lab, platform::data_path(app_path, text::kSplashPicture));
  lab.services.messages = seams_.services.messages;
  if (!collector.text().empty()) warn(collector.text());
  show_splash(splash);  // a resize before anything else is drawn shows it again

  // The program editor is created here once it exists.

  if (!document.empty() && lab.open_file(document, 1)) {
    lab.file_name = document;
    enable_bench();
    prepar();
  }
  lab.save_to_list();
  remember_saved_document();
}

}  // namespace editor
