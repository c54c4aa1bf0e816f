#pragma once
// The logic of the molecule program's main window: its state, the enabling
// of commands, every command handler and the mouse and key handling of the
// view. It owns the model, the scene and the undo chain and needs no window:
// what it asks of the window goes through MainWindowPort, message boxes,
// file dialogs and the shell through the platform seams, and the continuous
// rotation runs on a timer seam.
//
// Commands never draw: they change the model or the view and set the
// repaint flag; application_idle renders once when the flag is set.
//
// Handlers carry the names of the window's controls (N2Click is the menu
// item "新建(&N)", SpeedButton10Click the button "放大"); command_table.h
// lists which control runs which handler.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "molecule/app/control_board.h"
#include "molecule/app/library_picker.h"
#include "molecule/app/main_state.h"
#include "molecule/app/main_window_port.h"
#include "molecule/export/frame_recorder.h"
#include "molecule/export/view_picture.h"
#include "molecule/model/model.h"
#include "molecule/model/undo_chain.h"
#include "molecule/reactions/addition.h"
#include "molecule/reactions/elimination/elimination.h"
#include "molecule/scene/bond_rotation.h"
#include "molecule/scene/environment_dialog_model.h"
#include "molecule/scene/molecule_scene.h"
#include "molecule/scene/precision_dialog_model.h"
#include "molecule/scene/settings_commands.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace molecule {

enum class MouseButton { left, right, middle };

// Virtual-key codes of the view keys.
namespace view_key {
inline constexpr int space = 0x20;
inline constexpr int left = 0x25;
inline constexpr int up = 0x26;
inline constexpr int right = 0x27;
inline constexpr int down = 0x28;
inline constexpr int a = 0x41;
inline constexpr int s = 0x53;
}  // namespace view_key

class MainController final : public SettingsWindow {
 public:
  struct Folders {
    std::filesystem::path program;    // examples, library, help, myres
    std::filesystem::path snapshots;  // this run's undo snapshots
  };
  // The folders of a run of the program in `program`: snapshots go into
  // <temp_root>/moldex-undo/<process id>, outside the program's folder,
  // which the user may not be able to write. Snapshot folders that copies
  // which ended without closing left there are removed first.
  static Folders folders_for(const std::filesystem::path& program, const std::filesystem::path& temp_root);
  // The same in the user's own temporary folder.
  static Folders folders_for(const std::filesystem::path& program);

  // The window's creation: settings, scene and light, the style list, the
  // snapshot folder emptied, the folder "picture" made when missing, the
  // caption. The view is `view_width` by `view_height` pixels.
  // `rotation_timer` drives the continuous rotation, `frame_timer` the
  // frames of a recording.
  MainController(MainWindowPort& port, platform::Services services, platform::Timer& rotation_timer,
                 platform::Timer& frame_timer, Folders folders, int view_width, int view_height);
  ~MainController() override;
  MainController(const MainController&) = delete;
  MainController& operator=(const MainController&) = delete;

  // --- Controls by name (what the window's menus and buttons call) ---
  // A menu or pop-up item chosen: its handler, if it has one and is enabled.
  void choose_item(std::string_view name);
  // A tool button clicked: grouped buttons change their down state first.
  void click_button(std::string_view name);

  // --- Start-up, idle, New, Close, window toggles ---
  void FormShow(std::string_view command_line);
  void application_idle();
  void N2Click();  // New
  void clear_model();
  // The main window asks to close: false when the save prompt was cancelled.
  bool FormClose();
  void N9Click();   // 退出: closes the window
  void N27Click();  // tool-bar band on or off
  void N28Click();  // template bar on or off
  void N65Click();  // stop the continuous rotation

  // --- Files ---
  void N3Click();  // Open
  void N4Click();  // Save
  void N5Click();  // Save As
  // The save prompt when the model has changed; false when the caller must stop.
  bool save_prompt_allows();

  // --- Undo ---
  void save_undo_snapshot();
  void N109Click();  // undo
  void N63Click();   // redo

  // --- Eliminations: 羟基脱氢 and the 消去 submenu ---
  void N67Click() { run_elimination(EliminationKind::hydroxyl_dehydrogenation); }
  void N69Click() { run_elimination(EliminationKind::hydrogen_halide); }
  void N82Click() { run_elimination(EliminationKind::water); }
  void HH3Click() { run_elimination(EliminationKind::hydrogen); }
  // One edit counted; the first selected bond cylinder reacted; the scene
  // rebuilt from the store and, except after hydroxyl dehydrogenation, the
  // positions written back; a snapshot unless the bond was refused.
  void run_elimination(EliminationKind kind);

  // --- Model library and formula ---
  void N20Click();
  void SpeedButton25Click();
  void N111Click();

  // --- View: keys, mouse, zoom, rotation ---
  void FormKeyDown(int key);
  void FormMouseDown(MouseButton button, int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseUp(MouseButton button, int x, int y);
  void FormMouseWheelUp() { SpeedButton10Click(); }
  void FormMouseWheelDown() { SpeedButton15Click(); }
  void FormResize(int width, int height);
  void SpeedButton10Click();  // zoom in
  void SpeedButton15Click();  // zoom out
  void SpeedButton1Click();   // select mode (the button's down state already toggled)
  void N54Click();            // pop-up 选取: toggles the button, then SpeedButton1Click
  void SpeedButton18Click();  // continuous rotation about Y
  void SpeedButton16Click();  // about X
  void SpeedButton19Click();  // about Z
  void Timer1Timer() { rotation_step(); }
  void rotation_step();
  void N62Click();  // initial view
  void SpeedButton14Click() {}
  void SpeedButtonTurnClick();
  void ScrollBar1Change(int position);
  int resolve_pick(int* molecule_index);

  // --- New molecules and building ---
  void SpeedButton2Click();  // methane placement
  void SpeedButton6Click();  // a phenyl group on the pick in select mode, else benzene placement
  void SpeedButton3Click();  // methyl
  void SpeedButton4Click();  // alkenyl
  void SpeedButton5Click();  // alkynyl
  void SpeedButton7Click();  // hydroxyl
  void SpeedButton8Click();  // aldehyde
  void SpeedButton21Click(); // amino
  void SpeedButton22Click(); // nitro
  void SpeedButton23Click(); // sulfonic acid
  void SpeedButton26Click(); // cyano
  void N84Click();           // fluorine
  void N85Click();           // chlorine
  void N86Click();           // bromine
  void N87Click();           // iodine
  void SpeedButton24MouseDown();  // opens the halogen picker
  void halogen_picker_closed();
  void SpeedButton20Click();  // delete the picked carbon
  void N33Click();            // the menu's delete: the status text emptied first
  // Attaches the group of the current kind at the selection, re-centres,
  // clears the picks and writes a snapshot (inside the rebuild of the scene).
  void attach_group();

  // --- Reactions: additions across the picked bond, bond breaking ---
  void HH1Click();    // H-H
  void HH2Click();    // H-Cl
  void HBr1Click();   // H-Br
  void ClCl1Click();  // Cl-Cl
  void BrBr1Click();  // Br-Br
  void HOH1Click();   // H-OH
  void N32Click();    // 断裂: breaks the picked single bond
  // The command body: one edit counted, then the reaction.
  void addition_command(AdditionKind kind);
  // Reacts the first selected bond cylinder, rebuilds the scene, writes the
  // positions back and takes a snapshot when the molecule changed.
  void run_addition(AdditionKind kind);
  bool picture_name_confirmed(const std::filesystem::path& typed, const ViewPictureTarget& target);
  // The name of the first picked bond cylinder; empty when none is picked.
  std::string picked_bond() const;

  // --- Styles, line width, font, environment, precision ---
  void N89Click() { style_command(*scene_, *this, 0); }
  void N106Click() { style_command(*scene_, *this, 1); }
  void N37Click() { style_command(*scene_, *this, 2); }
  void N34Click() { style_command(*scene_, *this, 3); }
  void N39Click() { style_command(*scene_, *this, 4); }
  void N75Click() { style_command(*scene_, *this, 5); }
  void ComboBox1Change(int index);
  void N110Click() { line_width_command(*scene_, *this, 0); }
  void N210Click() { line_width_command(*scene_, *this, 1); }
  void N310Click() { line_width_command(*scene_, *this, 2); }
  void N410Click() { line_width_command(*scene_, *this, 3); }
  void N510Click() { line_width_command(*scene_, *this, 4); }
  void N81Click() { line_width_command(*scene_, *this, 5); }
  void N101Click() { line_width_command(*scene_, *this, 6); }
  void N25Click();  // font
  void N15Click();  // environment
  void N94Click();  // precision

  // --- Exports: VRML, picture, print, viewer executable, recording ---
  void VRML1Click() { write_vrml_file(); }
  void write_vrml_file();
  void SpeedButton17Click();  // save the view as a picture
  void N7Click();             // printer set-up
  void SpeedButton9Click();   // print the view
  void C1Click() { compile_exe(); }
  void compile_exe();
  void SpeedButton28Click();  // start recording
  void SpeedButton27Click();  // stop recording, start the video tool
  void Timer2Timer();
  void capture_frame();
  bool recording() const { return frame_timer_.active(); }
  const FrameRecorder& frame_recorder() const { return recorder_; }

  // --- Help, web page, mail, about ---
  void SpeedButton31Click();
  void SpeedButton29Click();
  void SpeedButton30Click();
  void N41Click();

  // SettingsWindow: what the settings commands do to the window.
  void show_busy_cursor(bool busy) override { port_.set_busy(busy); }
  void show_style_index(int index) override { style_index_ = index; }
  void focus_key_box() override { port_.focus_key_box(); }
  void tick_line_width(int item) override;

  // --- State for the window and for tests ---
  Model& model() { return *model_; }
  MoleculeScene& scene() { return *scene_; }
  UndoChain* undo_chain() { return chain_.get(); }
  MainState& state() { return state_; }
  ControlBoard& board() { return board_; }
  const ControlBoard& board() const { return board_; }
  BondRotationControls& rotation_controls() { return rotation_controls_; }
  EnvironmentDialogModel& environment_dialog() { return environment_dialog_; }
  PrecisionDialogModel& precision_dialog() { return precision_dialog_; }
  LibraryPicker& library_picker() { return picker_; }
  const std::string& caption() const { return caption_; }
  const std::string& status_text() const { return status_text_; }
  int style_index() const { return style_index_; }
  const Folders& folders() const { return folders_; }
  bool rotation_timer_running() const { return timer_.active(); }

 private:
  // Draw again at the next idle pass. Any command may have edited scene
  // objects in place, so the drawing's arrays are made again; a turn of the
  // view alone keeps them (set_view_repaint).
  void set_repaint();
  void set_view_repaint();
  void set_up_board();
  bool save_prompt_needed() const;
  // Model files.
  bool read_model_file(const std::filesystem::path& path);
  void after_model_read();
  // After an undo or redo: the snapshot read is shown, or its fault reported.
  void show_snapshot_read(const platform::Status& read);
  void store_view_in_model();
  bool save_model_to(const std::string& path);
  std::optional<std::string> ask_save_path();
  void open_model_dialog();
  void reset_building_buttons();
  // View.
  void turn_view_by_drag(int x, int y);
  void drag_molecule(int x, int y);
  // A sphere or cylinder of the dragged molecule.
  bool dragged(const TOGLObject& object) const;
  // How far of `wanted` the dragged molecule can go before its atoms would
  // come too close to others: all of it, or the last place that fits.
  Point3f fitting_drag(Point3f wanted) const;
  void move_dragged_objects(Point3f by);
  void pick_at(int x, int y);
  // The picked centre (resolve_pick) becomes the selection.
  void select_picked();
  void place_molecule(int x, int y);
  void start_rotation(std::uint8_t MainState::*axis);
  void stop_rotation_and_restore();
  void clear_placement();
  void clear_slot_marks();
  void release_template_buttons();
  void release_turn_button();
  // Building.
  bool has_selection() const;
  bool halogen_picked() const;
  // Frees the scene, runs the edit, rebuilds the scene and drops the selection.
  void rebuild_around(const std::function<void()>& edit);
  void group_command(std::uint8_t kind, std::string_view button);
  void halogen_command(std::uint8_t kind);
  std::filesystem::path examples_folder() const;
  // Exports.
  void pause_for_capture();
  void stop_recording();

  MainWindowPort& port_;
  platform::Services services_;
  platform::Timer& timer_;
  platform::Timer& frame_timer_;
  Folders folders_;
  std::unique_ptr<Model> model_;
  std::unique_ptr<UndoChain> chain_;
  std::unique_ptr<MoleculeScene> scene_;
  MainState state_;
  ControlBoard board_;
  BondRotationControls rotation_controls_;
  BondRotation rotation_;
  EnvironmentDialogModel environment_dialog_;
  PrecisionDialogModel precision_dialog_;
  LibraryPicker picker_;
  std::string caption_;
  std::string status_text_;
  int style_index_ = 0;
  std::string last_open_name_;
  std::string last_save_name_;
  std::string last_vrml_name_;
  std::string last_picture_name_;
  std::string last_compile_name_;
  FrameRecorder recorder_;
};

}  // namespace molecule
