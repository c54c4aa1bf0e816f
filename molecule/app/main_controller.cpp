// The main window's logic: creation, the idle handler, New, Close, the
// window toggles, undo and redo, the formula, the settings and the help
// commands. Files, view handling, picking and the library command have
// files of their own.

#include "molecule/app/main_controller.h"

#include <system_error>

#include "molecule/app/app_texts.h"
#include "molecule/app/command_table.h"
#include "molecule/model/molecular_formula.h"
#include "platform/folders.h"

namespace molecule {

// Members are built in declaration order, so model_ exists before scene_, and the dialogs take
// references into it. chain_ is declared between them but stays empty until the body, after the
// frame folder.
MainController::MainController(MainWindowPort& port, platform::Services services, platform::Timer& rotation_timer,
                               platform::Timer& frame_timer, Folders folders, int view_width, int view_height)
    : port_(port),
      services_(services),
      timer_(rotation_timer),
      frame_timer_(frame_timer),
      folders_(std::move(folders)),
      model_(std::make_unique<Model>()),
      scene_(std::make_unique<MoleculeScene>(*model_, static_cast<float>(view_height), static_cast<float>(view_width))),
      rotation_(*scene_, rotation_controls_),
      environment_dialog_(model_->environment, model_->modification_counter),
      precision_dialog_(model_->environment.precision),
      picker_(folders_.program / std::string(kLibraryFolder), *services_.messages),
      recorder_(folders_.program / std::string(kPictureFolder)) {
  // The frame folder beside the program is made when it is missing; the
  // undo chain makes its own.
  std::error_code ec;
  // With an error_code the call never throws: an existing folder is fine, and a failure to create
  // one is ignored.
  std::filesystem::create_directories(folders_.program / std::string(kPictureFolder), ec);
  chain_ = std::make_unique<UndoChain>(folders_.snapshots);

  // These hooks capture this. The destructor clears the timer ones because the timers are only
  // referenced and may outlive the controller.
  scene_->request_repaint = [this] { set_repaint(); };
  scene_->progress = port_.progress_display();
  scene_->scene.status_panel_text = [this](const std::string& text) { status_text_ = text; };
  timer_.on_tick([this] { Timer1Timer(); });
  frame_timer_.on_tick([this] { Timer2Timer(); });
  // The board must be filled before any lookup, because every later enable, down or visible call
  // works on names added here.
  set_up_board();
  style_index_ = 0;
  caption_ = std::string(kCaptionStart);
}

MainController::~MainController() {
  timer_.on_tick(nullptr);
  frame_timer_.on_tick(nullptr);
}

MainController::Folders MainController::folders_for(const std::filesystem::path& program,
                                                    const std::filesystem::path& temp_root) {
  const std::filesystem::path snapshots = temp_root / std::string(kSnapshotFolder);
  // Leftover folders under the root are removed before this process's own folder is chosen there.
  UndoChain::remove_abandoned_folders(snapshots);
  return {program, UndoChain::process_folder(snapshots)};
}

MainController::Folders MainController::folders_for(const std::filesystem::path& program) {
  return folders_for(program, platform::user_temp_folder());
}

void MainController::set_up_board() {
  auto add_items = [this](std::span<const MenuItemSpec> items) {
    for (const MenuItemSpec& item : items) {
      ControlState state;
      // The flags give the first enabled and ticked states; an item with no handler is
      // unavailable.
      state.enabled = (item.flags & item_flag::disabled) == 0;
      state.down = (item.flags & item_flag::ticked) != 0;
      state.available = item.handler != nullptr;
      board_.add(item.name, state);
    }
    // A submenu is available while one of its items is.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if ((it->flags & item_flag::submenu) == 0) continue;
      bool any = false;
      for (const MenuItemSpec& child : items)
        if (child.parent == it->name) any = any || board_.available(child.name);
      board_.set_available(it->name, any);
    }
  };
  add_items(main_menu_items());
  add_items(popup_menu_items());
  for (const ToolButtonSpec& button : tool_buttons()) {
    ControlState state;
    state.enabled = (button.flags & item_flag::disabled) == 0;
    state.available = button.handler != nullptr;
    state.group = board_group(button);
    board_.add(button.name, state);
  }
  // The bars and the style list get a default state so they can be shown or hidden by name.
  for (std::string_view name : {"ControlBar1", "CoolBar2", "ComboBox1", "StatusBar1"}) board_.add(name);
}

void MainController::choose_item(std::string_view name) {
  const MenuItemSpec* item = find_menu_item(name);
  // An unknown item, one without a handler, or a disabled one does nothing.
  if (item == nullptr || item->handler == nullptr || !board_.enabled(name)) return;
  (this->*(item->handler))();
}

void MainController::click_button(std::string_view name) {
  const ToolButtonSpec* button = find_tool_button(name);
  if (button == nullptr || button->handler == nullptr || !board_.enabled(name)) return;
  // A grouped button changes its down state before its handler runs, so the handler sees the new
  // state.
  if (button->group != 0) board_.click(name);
  (this->*(button->handler))();
}

// Marks the scene objects changed, then asks for a render. set_view_repaint only raises the flag
// and asks for an idle pass, where application_idle renders once.
void MainController::set_repaint() {
  scene_->scene.mark_objects_changed();
  set_view_repaint();
}

void MainController::set_view_repaint() {
  state_.repaint_flag = 1;
  port_.request_idle();
}

// --- Start-up -----------------------------------------------------------------

void MainController::FormShow(std::string_view command_line) {
  // The text is cut to kMaxCommandLine bytes, then bytes of the form 10xxxxxx at the cut are
  // dropped until the cut sits on a character start. If the cut falls after two bytes of a
  // three-byte character, both bytes are popped and the whole character goes.
  std::string line(command_line.substr(0, kMaxCommandLine));
  // Never cut a multi-byte character in half.
  while (line.size() < command_line.size() && !line.empty() &&
         (static_cast<unsigned char>(command_line[line.size()]) & 0xC0) == 0x80)
    line.pop_back();
  state_.command_line = line;
  if (line.empty()) return;
  // A file that cannot be read leaves the window unnamed, so a later Save
  // never writes over it.
  if (read_model_file(line)) {
    model_->current_file_name = line;
    caption_ = std::string(kCaptionSaved) + "[" + line + "]";
  }
}

void MainController::application_idle() {
  // The flag is cleared before rendering, so a request made during the render gets another pass.
  if (state_.repaint_flag == 0) return;
  state_.repaint_flag = 0;
  // This runs even while closing; chain_ is null after FormClose, which disables both undo and
  // redo.
  board_.set_enabled("N109", chain_ && chain_->can_undo());
  board_.set_enabled("N63", chain_ && chain_->can_redo());
  // FormClose has freed the scene objects by then, so nothing below runs.
  if (state_.closing) return;
  scene_->copy_background_colour();
  // The exports are offered only when the scene holds more than one object or more than one bitmap
  // text.
  const bool worth_exporting = scene_->tables.object_count() > 1 || scene_->tables.bitmap_text_count() > 1;
  board_.set_enabled("C1", worth_exporting);
  board_.set_enabled("VRML1", worth_exporting);
  // SpeedButton14 is usable only in select mode 1; any other mode releases and disables it.
  // SpeedButton20 is disabled whenever SpeedButton14 is down.
  if (state_.select_mode == 1) {
    board_.set_enabled("SpeedButton14", true);
  } else {
    board_.set_down("SpeedButton14", false);
    board_.set_enabled("SpeedButton14", false);
  }
  board_.set_enabled("SpeedButton20", !board_.down("SpeedButton14"));
  // Without a bond axis the rotation bar positions go back to 0.
  if (scene_->scene.bond_axis_absent()) {
    rotation_controls_.bar_position = 0;
    rotation_controls_.last_bar_position = 0;
  }
  port_.render();
}

// --- New and clearing ---------------------------------------------------------

void MainController::N2Click() {
  // The status text is cleared even when the save prompt then stops New.
  status_text_.clear();
  if (!save_prompt_allows()) return;
  for (std::string_view name : kTemplateButtons) {
    board_.set_enabled(name, true);
    board_.set_down(name, false);
  }
  board_.set_enabled("SpeedButton20", true);
  board_.set_down("N28", true);
  board_.set_visible("CoolBar2", true);
  board_.set_down("N27", true);
  board_.set_visible("ControlBar1", true);
  TSence& scene = scene_->scene;
  scene.resize(scene.height, scene.width);
  scene.scale_x = scene.scale_y = scene.scale_z = 1;
  board_.set_enabled("SpeedButton10", true);
  board_.set_enabled("SpeedButton15", true);
  model_->environment.reset_for_new();
  scene_->load_light_and_ambient();
  scene.set_local_viewer(0);
  scene_->copy_background_colour();
  model_->current_file_name.clear();
  clear_model();
  scene.reset_view(scene.height, scene.width);
  caption_ = std::string(kCaptionNew);
  set_repaint();
}

void MainController::clear_model() {
  // The scene objects are freed before the model itself is cleared.
  scene_->free_scene_objects();
  TSence& scene = scene_->scene;
  scene.view_angle_x = scene.view_angle_y = scene.view_angle_z = 0;
  scene.scale_x = scene.scale_y = scene.scale_z = 1;
  board_.set_down("SpeedButton1", false);
  state_.select_mode = 0;
  // The call is qualified so the free function runs; unqualified, the name would find this member
  // function.
  molecule::clear_model(*model_);
}

// --- Close and the window toggles --------------------------------------------

bool MainController::FormClose() {
  // Once closing is set, a second request closes without asking again.
  if (state_.closing == 1) return true;
  if (!save_prompt_allows()) {
    // A cancelled prompt keeps the window open with the closing flag off.
    state_.closing = 0;
    return false;
  }
  // Both timers stop before the scene objects are freed. closing is set afterwards, so
  // application_idle returns before reaching the scene.
  timer_.stop();
  frame_timer_.stop();
  scene_->free_scene_objects();
  state_.closing = 1;
  chain_.reset();  // deletes this run's snapshots
  return true;
}

void MainController::N9Click() { port_.close_window(); }

void MainController::N27Click() {
  // The new down state is the opposite of the current one, and the bar follows it.
  const bool show = !board_.down("N27");
  board_.set_down("N27", show);
  board_.set_visible("ControlBar1", show);
}

void MainController::N28Click() {
  // Showing the template bar re-enables its buttons and SpeedButton20; hiding it only hides the
  // bar.
  if (!board_.down("N28")) {
    board_.set_down("N28", true);
    board_.set_visible("CoolBar2", true);
    for (std::string_view name : kTemplateButtons) board_.set_enabled(name, true);
    board_.set_enabled("SpeedButton20", true);
  } else {
    board_.set_down("N28", false);
    board_.set_visible("CoolBar2", false);
  }
}

void MainController::N65Click() {
  // Does nothing unless the rotation timer is running.
  if (timer_.active()) stop_rotation_and_restore();
}

// --- Undo and redo ------------------------------------------------------------

void MainController::save_undo_snapshot() {
  // After FormClose there is no chain, so no snapshot is taken. The view is stored in the model
  // first so the snapshot holds it, and a write fault is only shown as a warning.
  if (!chain_) return;
  store_view_in_model();
  platform::Status written = chain_->save_snapshot(*model_);
  if (!written) services_.messages->warn(written.error());
}

void MainController::N109Click() {
  // can_undo is checked again here, not only by the idle enabling, so the call does nothing when
  // the chain has nothing to undo.
  if (chain_ && chain_->can_undo()) show_snapshot_read(chain_->undo(*model_));
}

void MainController::N63Click() {
  if (chain_ && chain_->can_redo()) show_snapshot_read(chain_->redo(*model_));
}

void MainController::show_snapshot_read(const platform::Status& read) {
  // On a failed read after_model_read is skipped and the caption stays as it was.
  if (!read) {
    services_.messages->warn(read.error());
    return;
  }
  after_model_read();
  // The caption takes the file name as it stands after the snapshot was read.
  caption_ = std::string(kCaptionSaved) + "[" + model_->current_file_name + "]";
}

// --- Formula ------------------------------------------------------------------

void MainController::N111Click() {
  status_text_.clear();
  std::vector<std::string> names;
  names.reserve(scene_->tables.object_table.size());
  // A null table entry gives an empty name instead of being skipped.
  for (const TOGLObject* object : scene_->tables.object_table)
    names.emplace_back(object != nullptr ? std::string(object->name_view()) : std::string());
  status_text_ = molecular_formula(names, model_->structures);
}

// --- Settings -----------------------------------------------------------------

void MainController::ComboBox1Change(int index) {
  // The style is applied first, then the focus goes back to the key box.
  style_command(*scene_, *this, index);
  port_.focus_key_box();
}

void MainController::tick_line_width(int item) {
  static constexpr std::string_view kItems[] = {"N110", "N210", "N310", "N410", "N510", "N81", "N101"};
  // Exactly one item is ticked: item 2 ticks N310 and clears the other six; a value outside 0 to 6
  // clears all seven.
  for (int i = 0; i < static_cast<int>(std::size(kItems)); ++i) board_.set_down(kItems[i], i == item);
}

// The font dialog's answer, which may be empty, goes to font_command, which decides what to do
// with it.
void MainController::N25Click() { font_command(*scene_, *this, port_.choose_font(scene_->character_font)); }

void MainController::N15Click() {
  // The dialog is shown through a callback, so environment_command decides when it opens.
  environment_command(*scene_, environment_dialog_, [this] { port_.show_environment_dialog(environment_dialog_); });
}

void MainController::N94Click() {
  precision_command(*scene_, [this] { port_.show_precision_dialog(precision_dialog_); });
}

// --- Help, web page, mail, about ---------------------------------------------

void MainController::SpeedButton31Click() {
  // The busy cursor lasts until the shell call returns and the guard is destroyed.
  HourglassCursor busy(port_);
  services_.shell->open((folders_.program / std::string(kHelpPage)).string());
}

void MainController::SpeedButton29Click() {
  HourglassCursor busy(port_);
  services_.shell->open(std::string(kWebAddress));
}

void MainController::SpeedButton30Click() {
  HourglassCursor busy(port_);
  services_.shell->open("mailto:" + std::string(kMailAddress));
}

void MainController::N41Click() { port_.show_about(); }

}  // namespace molecule
