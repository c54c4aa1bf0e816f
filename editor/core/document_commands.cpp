// New, Open, browse-open, Save, Save As, undo, redo, the reloads with
// another picture set and the close query.

#include <algorithm>
#include <filesystem>

#include "editor/core/editor.h"
#include "editor/core/editor_texts.h"
#include "lab/model/document.h"
#include "platform/canvas/color.h"
#include "platform/folders.h"

namespace editor {
namespace {

bool has_document_extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".cvn";
}

}  // namespace

bool Editor::has_unsaved_changes() const {
  if (modified_) return true;
  // While an experiment runs the document is the one from before Run.
  if (running()) return lab_->document_lines != saved_document_;
  return lab::write_lab_document(*lab_) != saved_document_;
}

void Editor::remember_saved_document() {
  saved_document_ = lab_->document_lines;
  disk_stamp_ = platform::FileStamp::of(lab_->file_name);
}

platform::FileDialogRequest Editor::document_request() const {
  platform::FileDialogRequest request;
  request.folder = platform::data_path(lab_->app_path, text::kDocumentFolder).string();
  request.filters.push_back({std::string(text::kDocumentFilter), {std::string(text::kDocumentExtension)}});
  return request;
}

// Asks about unsaved work. Yes saves first; a save that fails or is
// cancelled ends the command, so nothing is lost.
bool Editor::save_prompt() {
  if (!has_unsaved_changes()) return true;
  switch (ask(text::kSavePrompt, platform::Buttons::YesNoCancel)) {
    case platform::Answer::Yes:
      // Paused (only the close query asks then): what is saved is the
      // bench from before Run.
      if (running()) run_loop_->stop();
      return save();
    case platform::Answer::No:
      return true;
    default:
      return false;
  }
}

void Editor::restart_history() {
  lab_->undo_list.clear();
  lab_->save_to_list();
}

void Editor::new_document() {
  if (running() || !save_prompt()) return;
  enable_bench();
  modified_ = false;
  fill_view();
  lab_->new_all_data();
  lab_->file_name.clear();
  redraw();
  restart_history();
  remember_saved_document();
}

void Editor::open_document() {
  if (running() || !save_prompt()) return;
  bool opened = false;
  if (files()) {
    if (auto answer = files()->open_file(document_request())) {
      // A file that cannot be read leaves the bench and its name as they were.
      if (lab_->open_file(answer->path, 1)) {
        opened = true;
        lab_->file_name = answer->path;
        fill_view();
        enable_bench();
        prepar();
      }
    }
  }
  modified_ = false;
  restart_history();
  if (opened) remember_saved_document();
}

void Editor::browse_open() {
  if (running() || !seams_.browse || !save_prompt()) return;
  (void)lab_->save_file("", 0);  // in memory only: nothing can fail
  const platform::LineList before = lab_->document_lines;

  auto preview = [this](const std::string& path) {
    std::error_code ec;
    if (!has_document_extension(path) || !std::filesystem::is_regular_file(path, ec)) return;
    if (!lab_->open_file(path, 1)) return;
    enable_bench();
    prepar();
  };
  std::optional<std::string> chosen = seams_.browse->browse(document_request(), preview);

  if (chosen && lab_->open_file(*chosen, 1)) {
    lab_->file_name = *chosen;
    fill_view();
    prepar();
    restart_history();
    remember_saved_document();
  } else {
    // Cancelled (or the chosen file could not be read): the document from
    // before the browse comes back, zoom included.
    lab_->document_lines = before;
    fill_view();
    // The editor's own lines read back; were they refused, the reader has
    // said why.
    (void)lab_->open_file("", 0);
    prepar();
  }
  modified_ = false;
}

bool Editor::write_document(const std::string& path) { return static_cast<bool>(lab_->save_file(path, 1)); }

bool Editor::save() {
  if (running()) return false;
  if (lab_->file_name.empty()) return save_as();
  // Another program (another editor) saved the file since it was read
  // here: its work is not overwritten unasked.
  if (platform::changed_since(lab_->file_name, disk_stamp_)) {
    const std::string question =
        std::string(text::kChangedOnDiskBefore) + lab_->file_name + std::string(text::kChangedOnDiskAfter);
    switch (ask(question, platform::Buttons::YesNoCancel)) {
      case platform::Answer::Yes:
        break;
      case platform::Answer::No:
        return save_as();
      default:
        return false;
    }
  }
  if (!write_document(lab_->file_name)) return false;
  modified_ = false;
  remember_saved_document();
  return true;
}

bool Editor::save_as() {
  if (running() || !files()) return false;
  platform::FileDialogRequest request = document_request();
  request.file_name = lab_->file_name;
  auto answer = files()->save_file(request);
  if (!answer || answer->path.empty()) return false;
  std::string path = answer->path;
  if (std::filesystem::path(path).extension().empty()) path += "." + std::string(text::kDocumentExtension);
  // The name changes only when the document was written.
  if (!write_document(path)) return false;
  lab_->file_name = path;
  modified_ = false;
  remember_saved_document();
  return true;
}

void Editor::undo() {
  if (running() || !lab_->undo_list.can_undo()) return;
  // A snapshot that does not read back has said why and left the bench.
  (void)lab_->apply_undo();
}

void Editor::redo() {
  if (running() || !lab_->undo_list.can_redo()) return;
  (void)lab_->apply_redo();  // as undo: a refused snapshot has said why
}

void Editor::reload_from_memory() {
  (void)lab_->save_file("", 0);  // in memory only: nothing can fail
  // The lines just written read back; were they refused, the reader has
  // said why and the lab is as it was.
  (void)lab_->open_file("", 0);
}

void Editor::reload_with_picture_set(int mode) {
  if (running()) return;
  lab_->set_picture_set(mode);
  reload_from_memory();
  prepar();
}

void Editor::lab_settings(const PictureSetChooser& choose) {
  if (running()) return;
  const int current = lab_->tietu_mode;
  const bool shaded_allowed = lab_->ground_color == platform::kWhite;
  std::optional<int> chosen = choose ? choose(current, shaded_allowed) : std::nullopt;
  const bool valid = chosen && (*chosen == 0 || (*chosen == 1 && shaded_allowed));
  reload_with_picture_set(valid ? *chosen : current);
}

void Editor::set_ground_color(int color) {
  // A reload while running would overwrite the document kept for Stop.
  if (running()) return;
  lab_->ground_color = color;
  const int mode = color == platform::kWhite ? 1 : 0;
  if (mode == lab_->tietu_mode) {
    redraw();
    return;
  }
  reload_with_picture_set(mode);
}

bool Editor::close_query() {
  if (lab_->run_state == lab::kRunning) {
    if (ask(text::kCloseWhileRunning, platform::Buttons::YesNoCancel) != platform::Answer::Yes) return false;
  } else if (!save_prompt()) {
    return false;
  }
  if (seams_.run_timer) seams_.run_timer->stop();
  if (seams_.services.sound) seams_.services.sound->stop_all();
  lab_->new_all_data();
  return true;
}

}  // namespace editor
