#pragma once
// ScrollBox1 of a lab window: the bench image at its top left, unscaled and
// without a frame, its mouse moves handed to the bench session. The window's
// start-up runs once, after the window was first shown and laid out (so the
// box has its size); from then on the session follows the box's size.

#include <QScrollArea>
#include <functional>

namespace lab {
class BenchSession;
}

namespace lab::ui {

class BenchWidget;

class BenchScrollBox final : public QScrollArea {
 public:
  // What the session takes as its view: the whole box (the editor) or the
  // box's viewport (the player).
  enum class View { box, viewport };

  // `image` becomes the box's widget.
  BenchScrollBox(BenchSession& session, BenchWidget* image, View view, QWidget* parent = nullptr);

  // `start` runs once, after the first show, with the session sized to
  // the box.
  void start_when_shown(std::function<void()> start);
  bool started() const { return started_; }
  // The window is going away: the session is no longer told anything.
  void detach() { session_ = nullptr; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void start();
  void size_session();

  BenchSession* session_;
  View view_;
  std::function<void()> start_;
  bool started_ = false;
};

}  // namespace lab::ui
