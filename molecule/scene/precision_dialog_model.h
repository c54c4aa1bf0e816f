#pragma once
// The logic of the precision dialog "精度设置": one bar from "低精度" (10)
// to "高精度" (40) for the slices and stacks of spheres and cylinders.

#include <array>
#include <string_view>

namespace molecule {

class PrecisionDialogModel {
 public:
  static constexpr int kMinimum = 10;
  static constexpr int kMaximum = 40;
  static constexpr std::array<std::string_view, 5> kExplanation = {
      "由于本软件是一个体现三维世界的应用程序，虽然目前绝大多数",
      "的计算机的显卡是支持并优化3D引擎的，但是也有一些不满足的",
      "情况。这时会带来速度上的影响，您可以在这里进行速度和精度",
      "的选择。高精度意味着速度比较慢，低精度则意味着图形质量较",
      "差。",
  };

  explicit PrecisionDialogModel(float& precision) : precision_(precision) {}

  // The bar shows the precision, truncated and kept within 10..40.
  void form_show();
  void set_bar(int position);
  int bar() const { return position_; }
  // "确定" stores the bar's position as the precision; "取消" changes nothing.
  void ok();
  void cancel() {}

 private:
  float& precision_;
  int position_ = kMinimum;
};

}  // namespace molecule
