// The model library command: up to four view-only structures replace the
// model. The caption and the file name change only once every chosen file
// has loaded; a cancelled or refused choice leaves the model as it was.

#include "molecule/app/app_texts.h"
#include "molecule/app/command_table.h"
#include "molecule/app/main_controller.h"
#include "molecule/app/structure_placement.h"
#include "molecule/scene/progress_display.h"

namespace molecule {

void MainController::SpeedButton25Click() {
  status_text_.clear();
  N20Click();
}

void MainController::N20Click() {
  if (!save_prompt_allows()) return;
  clear_placement();
  state_.group_kind = 0;
  picker_.form_show();
  port_.show_library_picker(picker_);
  if (!picker_.ok_flag()) return;
  HourglassCursor busy(port_);
  for (std::string_view name : kTemplateButtons) board_.set_enabled(name, false);
  board_.set_enabled("SpeedButton20", false);
  board_.set_down("N28", false);
  board_.set_visible("CoolBar2", false);

  clear_model();
  model_->structures = picker_.take_structures();
  model_->library_element_count = picker_.element_count();
  if (model_->structures.size() > 1) place_show_structs(model_->structures);
  caption_ = picker_.caption();
  model_->current_file_name = "0";

  port_.set_progress_text(std::string(kProgressCreating));
  if (ProgressDisplay* progress = port_.progress_display()) progress->show();
  scene_->rebuild_scene();  // the structure builder closes the progress form
}

}  // namespace molecule
