#pragma once
// Every line of a written file changed, one at a time, to another value of
// its kind, then read and written again. A reader that drops or alters a
// field without refusing the file shows as a change that does not come back.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/line_list.h"
#include "platform/number_text.h"

namespace test_support {

// The lines written from what the given lines read into, or nothing when
// the reader refused them.
using LineRoundTrip = std::function<std::optional<platform::LineList>(const platform::LineList&)>;
// How the writer writes a real.
using RealText = std::function<std::string(double)>;

// Other values of the line's kind: an integer one up and one down, a real
// doubled plus a half, a text with a character added.
inline std::vector<std::string> changed_values(const std::string& line, const RealText& real_text) {
  if (auto i = platform::parse_int64(line)) return {platform::format_int(*i + 1), platform::format_int(*i - 1)};
  if (auto r = platform::parse_real(line)) return {real_text(*r * 2 + 0.5)};
  return {line + "b"};
}

// One entry per change that was read but written back otherwise:
// "line N: old -> new came back as ...". Changes the reader refuses are
// fine: the user is told and nothing is lost. A changed count may make the
// lines after it read as other fields; only the changed line itself must
// come back.
inline std::vector<std::string> changes_not_kept(const platform::LineList& written, const LineRoundTrip& round_trip,
                                                 const RealText& real_text) {
  std::vector<std::string> lost;
  for (std::size_t i = 0; i < written.size(); ++i) {
    for (const std::string& value : changed_values(written[i], real_text)) {
      platform::LineList changed = written;
      changed[i] = value;
      const std::optional<platform::LineList> again = round_trip(changed);
      if (!again || (i < again->size() && (*again)[i] == value)) continue;
      lost.push_back("line " + std::to_string(i + 1) + ": " + written[i] + " -> " + value + " came back as " +
                     (i < again->size() ? (*again)[i] : std::string("(no such line)")));
    }
  }
  return lost;
}

}  // namespace test_support
