#pragma once
// Fixed texts of the chemistry engine's messages.

#include <string_view>

namespace lab::msg {

inline constexpr std::string_view kNegativeAmount = "容器中的药品mol量<0";
inline constexpr std::string_view kVesselFull = "容器中的药品已有100钟！";
inline constexpr std::string_view kBadTemperatureCondition = "反应条件中温度参数必须是一个实数";
inline constexpr std::string_view kBadConcentrationCondition = "反应条件中浓度参数必须是一个实数";
// An operator with nothing after it ("浓度=浓度+", "3*-2"): said in words
// rather than an empty message box.
inline constexpr std::string_view kMissingOperand = "表达式不完整：运算符后面缺少数值。";
inline constexpr std::string_view kSpoonNeedsWater = "危险！请您在容器中加入适量的水！";

}  // namespace lab::msg
