// 编译成可执行文件 and 生成网络课件: the current lab as a compiled experiment
// (the player with the picture archive and the document appended) and as
// web courseware (the .nem file and its page).

#include <filesystem>

#include "editor/core/editor.h"
#include "editor/core/editor_texts.h"
#include "lab/package/compiled_experiment.h"
#include "platform/folders.h"
#include "platform/line_list.h"

namespace editor {
namespace {

// Builds a save-dialog request with a single filter, such as "*.exe" offering only "exe"; the user
// may still type a name without an extension, which with_extension then supplies.
platform::FileDialogRequest export_request(std::string_view title, std::string_view filter, std::string_view ext) {
  platform::FileDialogRequest request;
  request.title = std::string(title);
  request.filters.push_back({std::string(filter), {std::string(ext)}});
  return request;
}

// The chosen path with the default extension when it has none.
std::filesystem::path with_extension(const std::string& path, std::string_view ext) {
  std::filesystem::path p(path);
  if (p.extension().empty()) {
    // For ext "exe": "lab" becomes "lab.exe", while "lab.txt" keeps its own extension and is not
    // changed.
    std::string dotted(1, '.');
    dotted.append(ext);
    p += dotted;
  }
  return p;
}

}  // namespace

std::optional<std::filesystem::path> Editor::stage_document(std::string_view file_name) {
  std::error_code ec;
  const std::filesystem::path staging = platform::temp_folder() / file_name;
  // When the temp folder does not exist, the method warns and answers nothing, so the export ends
  // before anything is written.
  if (!std::filesystem::is_directory(staging.parent_path(), ec)) {
    warn(std::string(text::kCannotStage) + staging.string());
    return std::nullopt;
  }
  // A failed save shows its own notice.
  if (!lab_->save_file(staging.string(), 1)) return std::nullopt;
  return staging;
}

// The export runs in a fixed order: the save dialog, the check of the picture set, staging the
// document, and writing the player. A cancelled dialog or a failed staging ends it silently; a
// failed write ends it with a warning.
void Editor::compile_lab_exe() {
  if (running() || !files()) return;
  auto answer = files()->save_file(export_request(text::kCompileTitle, text::kCompileFilter, text::kCompileExtension));
  if (!answer || answer->path.empty()) return;
  const std::filesystem::path target = with_extension(answer->path, text::kCompileExtension);
  // Only the two picture sets have an archive.
  const int set = lab_->tietu_mode;
  // Set 0 takes the line-drawing archive and set 1 the shaded one; any other set number is
  // reported in the failure text, e.g. "编译失败：2".
  if (set != 0 && set != 1) {
    warn(std::string(text::kCompileFailed) + std::to_string(set));
    return;
  }
  const std::optional<std::filesystem::path> staged = stage_document(text::kCompileStaging);
  if (!staged) return;
  const auto& app = lab_->app_path;
  const lab::package::CompileResult result = lab::package::write_compiled_experiment(
      platform::data_path(app, text::kPlayerProgram),
      platform::data_path(app, set == 0 ? text::kLineDrawingArchive : text::kShadedArchive), *staged, target);
  switch (result.failure) {
    case lab::package::CompileFailure::none:
      // A non-empty note from the writer is added on its own line after the success text.
      notice(result.note.empty() ? std::string(text::kCompiled) : std::string(text::kCompiled) + "\n" + result.note);
      break;
    case lab::package::CompileFailure::player_copy:
      warn(std::string(text::kCannotCompile) + "\n" + result.error);
      break;
    case lab::package::CompileFailure::write:
      warn(std::string(text::kCompileFailed) + result.error);
      break;
  }
}

void Editor::make_courseware(const CoursewareSettingsDialog& settings) {
  if (running() || !files()) return;
  // The settings dialog comes before the save dialog, so cancelling the settings never asks for a
  // path.
  const std::optional<lab::package::CoursewareSettings> chosen = settings ? settings() : std::nullopt;
  if (!chosen) return;
  auto answer =
      files()->save_file(export_request(text::kCoursewareTitle, text::kCoursewareFilter, text::kCoursewareExtension));
  if (!answer || answer->path.empty()) return;
  const std::filesystem::path nem = with_extension(answer->path, text::kCoursewareExtension);
  const std::optional<std::filesystem::path> staged = stage_document(text::kCoursewareStaging);
  if (!staged) return;
  // The staged file is read back as bytes because write_courseware takes the document's contents
  // rather than its path.
  const platform::Result<std::string> document = platform::read_file_bytes(*staged);
  if (!document) {
    warn(std::string(text::kCoursewareFailed) + document.error());
    return;
  }
  const platform::Status written = lab::package::write_courseware(nem, *document, lab_->tietu_mode, *chosen);
  if (written)
    notice(text::kCoursewareWritten);
  else
    warn(std::string(text::kCoursewareFailed) + written.error());
}

}  // namespace editor
