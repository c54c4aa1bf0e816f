#pragma once
// The page host's window: the page's heading and text above the embedded
// control, centred, in a scrolling area.

#include <QMainWindow>
#include <memory>

#include "plugin/core/page_document.h"
#include "plugin/page/page_host.h"

namespace plugin {

class PageWindow final : public QMainWindow {
  Q_OBJECT
 public:
  PageWindow();
  ~PageWindow() override;

  // Shows the page and embeds its control; the error is for the user.
  platform::Status show_page(const PageDocument& page, const std::string& location);
  EmbeddedControl* control() const { return control_.get(); }
  QWidget* control_slot() const { return slot_; }

 private:
  QWidget* slot_ = nullptr;
  std::shared_ptr<EmbeddedControl> control_;
};

}  // namespace plugin
