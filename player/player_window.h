#pragma once
// Form1, the player's window: borderless over the screen's work area, a
// thin toolbar (run, stop, pause, zoom in, zoom out, exit) above the
// bench, one pop-up menu with the object commands, the run items, the
// about box and exit. Everything it does is forwarded to the run-only
// bench; the window only mirrors its controls.

#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "lab/play/player_start.h"
#include "lab/play/run_only_bench.h"
#include "platform/qt/qt_services.h"

class QMenu;
class QScrollArea;
class QToolButton;

namespace lab::ui {
class BenchMenus;
class BenchScrollBox;
class BenchWidget;
}

namespace player {

class PlayerWindow final : public QWidget {
  Q_OBJECT
 public:
  // `executable` is the compiled experiment to play (the program's own
  // file); the data folder lies under `windows_folder`.
  PlayerWindow(platform::Services services, std::filesystem::path executable, std::filesystem::path windows_folder,
               QWidget* parent = nullptr);
  ~PlayerWindow() override;

  lab::RunOnlyBench& bench() { return *bench_; }
  QScrollArea* scroll_box();
  lab::ui::BenchWidget* bench_image() { return image_; }
  QMenu* popup_menu() const;
  QWidget* button(const std::string& name) const;
  bool started() const;
  lab::PlayerStart start_outcome() const { return outcome_; }
  // This window's own data folder; empty before the start.
  std::filesystem::path data_folder() const { return data_folder_ ? data_folder_->path() : std::filesystem::path(); }
  // Shows the window over the screen's work area.
  void show_at_start();
  // PopupMenu1Popup: the items' visibility, captions, ticks and enabling
  // for the selection and the run state.
  void prepare_popup();

 Q_SIGNALS:
  // The start sequence has run; with PlayerStart::quit the window closes.
  void start_finished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_toolbar(QWidget* panel);
  void build_bench();
  void build_hidden_labels();
  void wire_bench_mouse();
  void sync_controls();
  void set_enabled(const char* name, bool enabled);
  void start_up();
  lab::PlayerStart start_in_own_folder();
  void about();

  platform::Services services_;
  platform::QtTimer timer_;  // Timer1; outlives the bench
  std::unique_ptr<lab::RunOnlyBench> bench_;
  std::filesystem::path executable_;
  std::filesystem::path windows_folder_;
  std::optional<platform::ProcessFolder> data_folder_;  // removed when the window goes
  lab::ui::BenchScrollBox* scroll_ = nullptr;
  lab::ui::BenchWidget* image_ = nullptr;
  lab::ui::BenchMenus* menus_ = nullptr;
  std::map<std::string, QToolButton*> buttons_;
  lab::PlayerStart outcome_ = lab::PlayerStart::empty_bench;
};

}  // namespace player
