#pragma once
// The condenser temperature (TForm13, "设置冷凝管的温度"): a real number
// from -30.0 to 20.0 degrees, both ends accepted.

#include <optional>
#include <string>
#include <string_view>

namespace lab {

class Lab;

inline constexpr std::string_view kTemperatureNotReal = "温度应该是实数，请重新输入。";
inline constexpr std::string_view kTemperatureRange = "温度范围(-30.0~20.0)，请重新输入。";

// The temperature of object `index` as the dialog shows it.
std::string condenser_temperature_text(const Lab& lab, int index);

// 确定 with `text`: the message that refuses it, or nothing after the
// object's temperature was set.
std::optional<std::string_view> set_condenser_temperature(Lab& lab, int index, std::string_view text);

}  // namespace lab
