// The main window's exports: the VRML world, the picture of the view, the
// printed page, the viewer executable and the recording of animation frames.

#include <system_error>

#include "molecule/app/app_texts.h"
#include "molecule/app/main_controller.h"
#include "molecule/export/view_picture.h"
#include "molecule/export/viewer_executable.h"
#include "molecule/export/vrml_writer.h"
#include "molecule/model/model_file.h"
#include "platform/line_list.h"

namespace molecule {
namespace {

constexpr int kFrameInterval = 500;    // ms between two frames of a recording
constexpr int kRotationInterval = 50;  // ms between two steps of a continuous rotation

// The dialog's answer with the filter's extension when the name has none.
std::string with_extension(std::string path, std::string_view extension) {
  if (std::filesystem::path(path).extension().empty()) path += "." + std::string(extension);
  return path;
}

}  // namespace

// --- VRML ---------------------------------------------------------------------------

void MainController::write_vrml_file() {
  // The text is complete before the dialog opens: nothing that runs while
  // it is open reaches the file.
  const platform::LineList lines = vrml_lines(*scene_);
  platform::FileDialogRequest request;
  request.title = std::string(kVrmlDialogTitle);
  request.folder = folders_.program.string();
  request.file_name = last_vrml_name_;
  request.filters = {{std::string(kVrmlFilterCaption), {std::string(kVrmlExtension)}}};
  std::optional<platform::FileDialogAnswer> answer = services_.files->save_file(request);
  if (!answer) return;
  last_vrml_name_ = with_extension(answer->path, kVrmlExtension);
  platform::Status written = save_vrml_file(last_vrml_name_, lines);
  if (!written) services_.messages->warn(written.error());
}

// --- Picture and print -------------------------------------------------------------

// A continuous rotation pauses where it is (its axis flag stays, so a later
// stop still puts the saved angles back); a pending placement is dropped.
void MainController::pause_for_capture() {
  clear_placement();
  timer_.stop();
}

void MainController::SpeedButton17Click() {
  pause_for_capture();
  std::optional<platform::Bitmap> picture = port_.capture_view();
  if (!picture) return;
  platform::FileDialogRequest request;
  request.title = std::string(kPictureDialogTitle);
  request.folder = folders_.program.string();
  request.file_name = last_picture_name_;
  request.filters = view_picture_filters();
  std::optional<platform::FileDialogAnswer> answer = services_.files->save_file(request);
  if (!answer) return;
  const ViewPictureTarget target = view_picture_target(answer->path, answer->filter_index);
  if (!picture_name_confirmed(answer->path, target)) return;
  last_picture_name_ = target.path.string();
  platform::Status written = save_view_picture(*picture, target);
  if (!written) {
    services_.messages->warn(std::string(kMessageCannotSavePicture) + written.error());
    return;
  }
  status_text_ = std::string(kPictureSaved) + std::string(view_picture_format_name(target.format)) +
                 std::string(kFormatSavedAs) + " " + target.path.string();
}

// The dialog asked about the name as typed. A name whose own extension is
// no picture format's ("mol.png") is told which format it gets and under
// which name; a name that got an extension added is asked about before a
// file of that name is replaced.
bool MainController::picture_name_confirmed(const std::filesystem::path& typed, const ViewPictureTarget& target) {
  if (target.path == typed) return true;
  std::string question;
  if (typed.has_extension())
    question = "“" + typed.filename().string() + "”" + std::string(kNotAPictureName) +
               std::string(view_picture_format_name(target.format)) + std::string(kFormatSavedAs) + "“" +
               target.path.filename().string() + "”。";
  std::error_code ec;
  if (std::filesystem::exists(target.path, ec))
    question += target.path.string() + std::string(kQuestionReplacePicture);
  else if (!question.empty())
    question += std::string(kQuestionSavePicture);
  return question.empty() || services_.messages->ask(question, platform::Buttons::YesNo) == platform::Answer::Yes;
}

void MainController::N7Click() { port_.show_printer_setup(); }

void MainController::SpeedButton9Click() {
  if (!port_.choose_printer()) return;
  pause_for_capture();
  std::optional<platform::Bitmap> picture = port_.capture_view();
  if (!picture || !port_.print_picture(*picture)) services_.messages->warn(std::string(kMessageCannotPrint));
}

// --- Viewer executable --------------------------------------------------------------

void MainController::compile_exe() {
  platform::FileDialogRequest request;
  request.title = std::string(kCompileDialogTitle);
  request.folder = folders_.program.string();
  request.file_name = last_compile_name_;
  request.filters = {{std::string(kCompileFilterCaption), {"exe"}}};
  std::optional<platform::FileDialogAnswer> answer = services_.files->save_file(request);
  if (!answer) return;
  last_compile_name_ = with_extension(answer->path, "exe");
  HourglassCursor busy(port_);
  // The model text goes through the staging file, as a model file is written.
  store_view_in_model();
  const std::filesystem::path staging = staging_file_path();
  std::error_code ec;
  std::filesystem::remove(staging, ec);
  platform::Status compiled = save_model_file(*model_, staging);
  if (compiled) {
    platform::Result<std::string> text = platform::read_file_bytes(staging);
    compiled = text ? compile_viewer(folders_.program / std::string(kViewerStub), *text, last_compile_name_)
                    : platform::Status(platform::Error{text.error()});
  }
  if (compiled)
    services_.messages->notice(std::string(kMessageCompiled));
  else
    services_.messages->warn(std::string(kMessageCompileFailed));
}

// --- Recording ----------------------------------------------------------------------

void MainController::SpeedButton28Click() {
  board_.set_enabled("SpeedButton27", true);
  board_.set_enabled("SpeedButton28", false);
  recorder_.start();
  frame_timer_.start(kFrameInterval);
}

void MainController::Timer2Timer() {
  if (!timer_.active()) {
    capture_frame();
    return;
  }
  // No rotation step comes between this one and the frame.
  timer_.stop();
  rotation_step();
  capture_frame();
  timer_.start(kRotationInterval);
}

void MainController::capture_frame() {
  std::optional<platform::Bitmap> picture = port_.capture_view();
  platform::Status written = picture ? recorder_.write_frame(*picture)
                                     : platform::Status(platform::Error{"不能读取视图的图像"});
  if (written) return;
  // One message, not one every tick: the recording ends here.
  const std::filesystem::path frame = recorder_.frame_path(recorder_.frame_counter());
  stop_recording();
  recorder_.stop();
  services_.messages->warn(std::string(kMessageFrameNotWritten) + frame.string());
}

void MainController::stop_recording() {
  board_.set_enabled("SpeedButton27", false);
  board_.set_enabled("SpeedButton28", true);
  frame_timer_.stop();
}

void MainController::SpeedButton27Click() {
  stop_recording();
  const int frames = recorder_.frame_counter();
  recorder_.stop();
  const bool started = services_.shell->start_program((folders_.program / std::string(kVideoTool)).string(), {});
  // The video tool works on its own; the status bar says where its video goes.
  const std::string video = (recorder_.folder() / std::string(kVideoFile)).string();
  status_text_ = started ? std::string(kRecordingStopped) + std::to_string(frames) + std::string(kFramesVideoAt) + video
                         : std::string(kVideoToolNotStarted) + (folders_.program / std::string(kVideoTool)).string();
}

}  // namespace molecule
