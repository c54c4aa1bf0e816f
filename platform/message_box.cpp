#include "platform/message_box.h"

#include <cstdio>

namespace platform {

Answer default_answer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
      return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
      return Answer::Yes;
  }
  return Answer::Ok;
}

const RecordingMessageBoxes::Shown& RecordingMessageBoxes::last() const {
  static const Shown none{"", "", Buttons::Ok, false};
  return shown.empty() ? none : shown.back();
}

Answer RecordingMessageBoxes::show(const std::string& text, const std::string& caption, Buttons buttons) {
  shown.push_back({text, caption, buttons, false});
  if (answers_.empty()) return default_answer(buttons);
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

Answer RecordingMessageBoxes::show_warning(const std::string& text, const std::string& caption, Buttons buttons) {
  Answer answer = show(text, caption, buttons);
  shown.back().warning = true;
  return answer;
}

Answer StderrMessageBoxes::show(const std::string& text, const std::string& caption, Buttons buttons) {
  std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
  return default_answer(buttons);
}

}  // namespace platform
