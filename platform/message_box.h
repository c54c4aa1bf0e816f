#pragma once
// Message boxes as a seam: the programs show real ones, tests script answers.

#include <deque>
#include <string>
#include <vector>

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual Answer show(const std::string& text, const std::string& caption, Buttons buttons) = 0;
  // The same box with the warning icon, for errors and refusals; boxes that
  // show no icon treat it as show().
  virtual Answer show_warning(const std::string& text, const std::string& caption, Buttons buttons) {
    return show(text, caption, buttons);
  }

  // A notice with the fixed text alone and an OK button.
  void notice(const std::string& text) { show(text, "", Buttons::Ok); }
  // An error or a refusal: the text alone, an OK button, the warning icon.
  void warn(const std::string& text) { show_warning(text, "", Buttons::Ok); }
  // A question with the caption "提示".
  Answer ask(const std::string& text, Buttons buttons) { return show(text, "提示", buttons); }
};

// Records every box; answers from a script, else the first button's answer.
class RecordingMessageBoxes final : public MessageBoxes {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    Buttons buttons;
    bool warning = false;  // shown with the warning icon
  };

  Answer show(const std::string& text, const std::string& caption, Buttons buttons) override;
  Answer show_warning(const std::string& text, const std::string& caption, Buttons buttons) override;
  void script(Answer answer) { answers_.push_back(answer); }
  // The last box shown, or an empty one when none was: a test that expected
  // a message then fails on its text instead of reading past the list.
  const Shown& last() const;

  std::vector<Shown> shown;

 private:
  std::deque<Answer> answers_;
};

// Writes the text to standard error and takes the first button.
class StderrMessageBoxes final : public MessageBoxes {
 public:
  Answer show(const std::string& text, const std::string& caption, Buttons buttons) override;
};

Answer default_answer(Buttons buttons);

}  // namespace platform
