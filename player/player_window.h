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
#include <string>

#include "lab/play/player_start.h"
#include "lab/play/run_only_bench.h"
#include "platform/qt/qt_services.h"

class QAction;
class QMenu;
class QScrollArea;
class QToolButton;

namespace player {

class BenchImage;

class PlayerWindow final : public QWidget {
  Q_OBJECT
 public:
  // `executable` is the compiled experiment to play (the program's own
  // file); the data folder lies under `windows_folder`.
  PlayerWindow(platform::Services services, std::filesystem::path executable, std::filesystem::path windows_folder,
               QWidget* parent = nullptr);
  ~PlayerWindow() override;

  lab::RunOnlyBench& bench() { return *bench_; }
  QScrollArea* scroll_box() { return scroll_; }
  QWidget* bench_image();
  QMenu* popup_menu() { return popup_; }
  QWidget* button(const std::string& name) const;
  QAction* item(const std::string& name) const;
  bool started() const { return started_; }
  lab::PlayerStart start_outcome() const { return outcome_; }
  // Shows the window over the screen's work area.
  void show_at_start();
  // Sets the pop-up items for the selection and opens the menu there.
  void popup_at(const QPoint& global);
  // PopupMenu1Popup: the items' visibility, captions, ticks and enabling.
  void prepare_popup();

 Q_SIGNALS:
  // The start sequence has run; with PlayerStart::quit the window closes.
  void start_finished();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_toolbar(QWidget* panel);
  void build_bench();
  void build_hidden_labels();
  void build_popup();
  void sync_controls();
  void set_enabled(const char* name, bool enabled);
  void start_up();
  void valve();
  void about();

  platform::Services services_;
  platform::QtTimer timer_;  // Timer1; outlives the bench
  std::unique_ptr<lab::RunOnlyBench> bench_;
  std::filesystem::path executable_;
  std::filesystem::path windows_folder_;
  QScrollArea* scroll_ = nullptr;
  BenchImage* image_ = nullptr;
  QMenu* popup_ = nullptr;
  std::map<std::string, QToolButton*> buttons_;
  std::map<std::string, QAction*> items_;
  bool started_ = false;
  lab::PlayerStart outcome_ = lab::PlayerStart::empty_bench;
};

}  // namespace player
