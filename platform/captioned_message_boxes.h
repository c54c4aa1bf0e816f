#pragma once
// Message boxes that carry their owner's own caption: a box asked for
// without a caption gets the one `caption` gives at the moment it shows
// (a control embedded in a host shows its own, not the host program's).

#include <functional>
#include <string>

#include "platform/message_box.h"

namespace platform {

class CaptionedMessageBoxes final : public MessageBoxes {
 public:
  CaptionedMessageBoxes(MessageBoxes& boxes, std::function<std::string()> caption)
      : boxes_(boxes), caption_(std::move(caption)) {}

  Answer show(const std::string& text, const std::string& caption, Buttons buttons) override {
    return boxes_.show(text, caption.empty() ? caption_() : caption, buttons);
  }
  Answer show_warning(const std::string& text, const std::string& caption, Buttons buttons) override {
    return boxes_.show_warning(text, caption.empty() ? caption_() : caption, buttons);
  }

 private:
  MessageBoxes& boxes_;
  std::function<std::string()> caption_;
};

}  // namespace platform
