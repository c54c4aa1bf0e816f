#pragma once
// The seams as the Qt programs use them: real message boxes, WAV playback,
// desktop shell, file dialogs and timers.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <string_view>

#include "platform/services.h"
#include "platform/timer.h"

class QSoundEffect;
class QUrl;

namespace platform {

class QtMessageBoxes final : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
  void set_parent(QWidget* parent) { parent_ = parent; }
  Answer show(const std::string& text, const std::string& caption, Buttons buttons) override;
  Answer show_warning(const std::string& text, const std::string& caption, Buttons buttons) override;

 private:
  Answer show_box(const std::string& text, const std::string& caption, Buttons buttons, bool warning);
  QWidget* box_owner() const;
  QPointer<QWidget> parent_;
};

class QtSound final : public Sound {
 public:
  QtSound();
  ~QtSound() override;
  void play_async(const std::filesystem::path& wav) override;
  void stop_all() override;
  void beep() override;

 private:
  std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
};

// True for a text that starts with a URL scheme ("mailto:", "http:",
// "file:"): a letter, then letters, digits, "+", "-" or ".", then ":". A
// one-letter scheme is a drive ("C:\\help") and so a file.
bool has_url_scheme(std::string_view text);

// What the desktop is asked to open: a text with a URL scheme ("mailto:",
// "http://") as that URL, anything else as a local file.
QUrl shell_url(const std::string& file_or_url);

class QtShell final : public Shell {
 public:
  bool open(const std::string& file_or_url) override;
  bool start_program(const std::string& program, const std::vector<std::string>& args) override;
};

class QtFileDialogs final : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void set_parent(QWidget* parent) { parent_ = parent; }
  std::optional<FileDialogAnswer> open_file(const FileDialogRequest& request) override;
  std::optional<FileDialogAnswer> save_file(const FileDialogRequest& request) override;

 private:
  std::optional<FileDialogAnswer> run(const FileDialogRequest& request, bool save);
  QPointer<QWidget> parent_;
};

// A QTimer behind the timer seam.
class QtTimer final : public Timer {
 public:
  QtTimer();
  void start(int interval_ms) override { timer_.start(interval_ms); }
  void stop() override { timer_.stop(); }
  bool active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

// Owns one of each real seam.
struct QtServices {
  SteadyClock clock;
  LcgRandom random;
  QtMessageBoxes messages;
  QtSound sound;
  QtShell shell;
  QtFileDialogs files;

  void set_parent(QWidget* parent) {
    messages.set_parent(parent);
    files.set_parent(parent);
  }
  Services services() { return {&clock, &random, &messages, &sound, &shell, &files}; }
};

}  // namespace platform
