// Open, Save, Save As and the save prompt; reading a model file into the
// window and writing the window's model.

#include "molecule/app/app_texts.h"
#include "molecule/app/command_table.h"
#include "molecule/app/main_controller.h"
#include "molecule/app/view_geometry.h"
#include "molecule/model/model_file.h"

namespace molecule {
namespace {

// A name of "0" counts as no name, as an empty one does, so such a model is saved through the
// dialog.
bool unnamed(const std::string& file_name) { return file_name.empty() || file_name == "0"; }

// The open and save dialogs both get the folder they are given, the last name used as the
// suggestion, and the single model-file filter.
platform::FileDialogRequest model_file_request(const std::filesystem::path& folder, const std::string& title,
                                               const std::string& last_name) {
  platform::FileDialogRequest request;
  request.title = title;
  request.folder = folder.string();
  request.file_name = last_name;
  request.filters = {{std::string(kModelFileFilter), {std::string(kModelFileExtension)}}};
  return request;
}

// A name typed without an extension gets ".cv3".
std::string with_model_extension(std::string path) {
  // Only a missing extension is added: "water" gets the model extension, while "water.txt" is kept
  // as typed.
  if (std::filesystem::path(path).extension().empty()) path += "." + std::string(kModelFileExtension);
  return path;
}

}  // namespace

std::filesystem::path MainController::examples_folder() const {
  return folders_.program / std::string(kExamplesFolder);
}

// --- The save prompt --------------------------------------------------------------

bool MainController::save_prompt_needed() const {
  const SceneObjectTables& tables = scene_->tables;
  // Asks only when the scene holds more than one object or more than one bitmap text, and at least
  // one edit has been counted. For example, one object with a counter of 5 asks nothing.
  return (tables.object_count() > 1 || tables.bitmap_text_count() > 1) && model_->modification_counter > 0;
}

// True means the calling command may go on: no prompt was needed, the answer was no, or the save
// succeeded. Any answer other than yes or no stops the command.
bool MainController::save_prompt_allows() {
  if (!save_prompt_needed()) return true;
  for (;;) {
    const SaveAnswer answer = port_.show_save_prompt();
    if (answer == SaveAnswer::no) return true;
    if (answer != SaveAnswer::yes) return false;
    // The hourglass lasts one loop pass, so it is gone again when the prompt reopens after a
    // failed write.
    HourglassCursor busy(port_);
    std::optional<std::string> path;
    // A named model is saved to its current file without a dialog.
    if (!unnamed(model_->current_file_name)) {
      path = model_->current_file_name;
    } else {
      path = ask_save_path();
      if (!path) return false;  // the save dialog was cancelled: the command stops
    }
    if (save_model_to(*path)) return true;
    // A failed write keeps the prompt open for another answer.
  }
}

// --- Reading ----------------------------------------------------------------------

bool MainController::read_model_file(const std::filesystem::path& path) {
  bool wrong_version = false;
  // open_model_file sets wrong_version. Such a model is still taken after the warning.
  platform::Status read = open_model_file(*model_, path, &wrong_version);
  if (!read) {
    services_.messages->warn(read.error());
    return false;
  }
  if (wrong_version) services_.messages->warn(std::string(kMessageWrongVersion));
  // Only a successful read rebuilds the scene from the model.
  after_model_read();
  return true;
}

// The model was replaced by a file's: the scene shows it with the file's
// view, colours and light.
void MainController::after_model_read() {
  // The old scene objects go first. The model's view and light are applied before the objects are
  // built from the model.
  scene_->free_scene_objects();
  board_.set_down("SpeedButton1", false);
  state_.select_mode = 0;
  TSence& scene = scene_->scene;
  show_view(model_->view, scene);
  scene_->load_light_and_ambient();
  scene_->build_model_objects();
  scene_->build_struct_objects();
  // Only the X scale decides the zoom buttons. Strictly inside the limits, both are enabled; above
  // the largest, SpeedButton10 goes off; below the smallest, SpeedButton15 goes off. A scale
  // exactly at a limit changes neither button.
  const float s = scene.scale_x;
  // A scaled view needs its normals rescaled, or the lighting of the
  // scaled spheres burns out (as after zooming).
  if (scene.scale_x != 1 || scene.scale_y != 1 || scene.scale_z != 1) scene.enable_normalize();
  if (s > kSmallestScale && s < kLargestScale) {
    board_.set_enabled("SpeedButton10", true);
    board_.set_enabled("SpeedButton15", true);
  } else if (s > kLargestScale) {
    board_.set_enabled("SpeedButton10", false);
  } else if (s < kSmallestScale) {
    board_.set_enabled("SpeedButton15", false);
  }
  set_repaint();
}

void MainController::open_model_dialog() {
  std::optional<platform::FileDialogAnswer> answer =
      services_.files->open_file(model_file_request(examples_folder(), "打开", last_open_name_));
  if (!answer) return;
  const std::string path = with_model_extension(answer->path);
  // Only the file name is kept, as the suggestion for the next open dialog.
  last_open_name_ = std::filesystem::path(path).filename().string();
  // A refused file leaves the model, the file name and the caption as they were.
  if (!read_model_file(path)) return;
  model_->current_file_name = path;
  caption_ = std::string(kCaptionOpened) + "[" + path + "]";
}

// Building starts over: select button up, mode 0, every building button enabled and every template
// button released.
void MainController::reset_building_buttons() {
  board_.set_down("SpeedButton1", false);
  state_.select_mode = 0;
  for (std::string_view name : {"SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6",
                                "SpeedButton7", "SpeedButton8", "SpeedButton20", "SpeedButton21", "SpeedButton22"})
    board_.set_enabled(name, true);
  for (std::string_view name : kTemplateButtons) board_.set_down(name, false);
}

void MainController::N3Click() {
  status_text_.clear();
  // The prompt may save the current model first; cancelling there aborts the open.
  if (!save_prompt_allows()) return;
  HourglassCursor busy(port_);
  open_model_dialog();
  // The buttons are reset even when the dialog was cancelled or the file was refused.
  reset_building_buttons();
}

// --- Writing ----------------------------------------------------------------------

void MainController::store_view_in_model() {
  const TSence& scene = scene_->scene;
  ViewState& view = model_->view;
  // When there is no light object, the model keeps the light values it already had.
  keep_view(scene, view);
  view.light_model_ambient = scene.light_model_ambient;
  if (scene_->light != nullptr) {
    const TLight& light = *scene_->light;
    view.light_position = light.position;
    view.light_diffuse = light.diffuse;
    view.light_specular = light.specular;
  }
}

bool MainController::save_model_to(const std::string& path) {
  store_view_in_model();
  platform::Status written = save_model_file(*model_, path);
  if (!written) {
    // On failure the caption and the file name stay as they were; callers record a new name only
    // when this returns true.
    services_.messages->notice(std::string(kMessageCannotSave) + "\n" + written.error());
    return false;
  }
  // A successful write can still carry a note, which is shown as a notice.
  if (!written.note().empty()) services_.messages->notice(written.note());
  caption_ = std::string(kCaptionSaved) + "[" + path + "]";
  return true;
}

std::optional<std::string> MainController::ask_save_path() {
  std::optional<platform::FileDialogAnswer> answer =
      services_.files->save_file(model_file_request(examples_folder(), "保存", last_save_name_));
  if (!answer) return std::nullopt;
  std::string path = with_model_extension(answer->path);
  last_save_name_ = std::filesystem::path(path).filename().string();
  return path;
}

void MainController::N4Click() {
  HourglassCursor busy(port_);
  // Save writes to the current name directly. An unnamed model goes through the dialog, and that
  // name is kept only if the write succeeds.
  if (!unnamed(model_->current_file_name)) {
    save_model_to(model_->current_file_name);
    return;
  }
  std::optional<std::string> path = ask_save_path();
  if (path && save_model_to(*path)) model_->current_file_name = *path;
}

// Save As always asks. The hourglass starts only after the dialog closes, and the new name is kept
// only when the write succeeds.
void MainController::N5Click() {
  std::optional<std::string> path = ask_save_path();
  if (!path) return;
  HourglassCursor busy(port_);
  if (save_model_to(*path)) model_->current_file_name = *path;
}

}  // namespace molecule
