#pragma once
// The page host's window: the page's heading and text above the embedded
// controls, centred, in a scrolling area. Every control the page holds is
// shown, each with a lab of its own; what the host had to change on the
// page (a control size out of range) or could not show is said in a note
// on the page beside the control concerned.

#include <QMainWindow>
#include <memory>
#include <vector>

#include "plugin/core/page_document.h"
#include "plugin/page/page_host.h"

class QLabel;

namespace plugin {

class PageWindow final : public QMainWindow {
  Q_OBJECT
 public:
  PageWindow();
  ~PageWindow() override;

  // Shows the address being opened and the download's progress until the
  // page is there.
  void show_opening(const std::string& address);
  void show_progress(std::int64_t received, std::int64_t total);

  // Shows the page and embeds its controls. What could not be shown is
  // said in a note on the page; the error repeats the first such note.
  platform::Status show_page(const PageDocument& page, const std::string& location);
  // The first control and its slot.
  EmbeddedControl* control() const { return controls_.empty() ? nullptr : controls_.front().get(); }
  QWidget* control_slot() const { return slots_.empty() ? nullptr : slots_.front(); }
  const std::vector<std::shared_ptr<EmbeddedControl>>& controls() const { return controls_; }
  const std::vector<QWidget*>& control_slots() const { return slots_; }

 private:
  // Creates the object's control in its slot and runs its assignments.
  platform::Status embed(const PageObject& object, const PageDocument& page, const std::string& location,
                         QWidget* slot);

  QLabel* opening_ = nullptr;
  std::vector<QWidget*> slots_;
  std::vector<std::shared_ptr<EmbeddedControl>> controls_;
};

}  // namespace plugin
