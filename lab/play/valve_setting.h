#pragma once
// The valve opening of a Kipp generator (TForm14, "阀门调节"): a slider of
// 0 to 50 and the opening in percent. The opening is a real from 0 to 1 in
// the valve's opening slot; every slider change sets it at once, so a running
// experiment feels it at the next step.

#include <string>

namespace lab {

class Lab;

class ValveSetting {
 public:
  static constexpr int kSliderMaximum = 50;

  // The valve at object `index`; remembers its opening.
  ValveSetting(Lab& lab, int index);

  // trunc(opening x 50), where the slider starts.
  int slider_position() const;
  // The opening in percent as the dialog shows it on opening.
  std::string percent_text() const;
  // The slider moved to `position` (0..50): the field shows
  // position x 100 / 50 (integer division) and the opening becomes that x 0.01.
  std::string slide(int position);
  // 取消: the remembered opening comes back.
  void cancel();

  double opening() const;

 private:
  double* valve() const;
  Lab& lab_;
  int index_;
  double kept_;
};

}  // namespace lab
