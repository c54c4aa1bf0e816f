/*
 * Shows and checks the condenser temperature typed into its dialog, storing it on the object only
 * when it parses as a real within range.
 */
#include "lab/play/condenser_setting.h"

#include "lab/model/lab.h"
#include "platform/number_text.h"

namespace lab {

std::string condenser_temperature_text(const Lab& lab, int index) {
  // An out-of-range index shows as "0".
  if (index < 0 || index >= lab.rq_count()) return "0";
  return platform::format_real(lab.allrq[static_cast<std::size_t>(index)].temperature);
}

std::optional<std::string_view> set_condenser_temperature(Lab& lab, int index, std::string_view text) {
  const std::optional<double> value = platform::parse_real(text);
  if (!value) return kTemperatureNotReal;
  // Both bounds pass: 20.0 and -30.0 are taken, 20.1 is refused.
  if (*value > 20.0 || *value < -30.0) return kTemperatureRange;
  // A valid value with a bad index stores nothing yet still returns no message.
  if (index >= 0 && index < lab.rq_count()) lab.allrq[static_cast<std::size_t>(index)].temperature = *value;
  return std::nullopt;
}

}  // namespace lab
