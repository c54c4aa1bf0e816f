#pragma once
// A reagent of the library (YAOPIN) and the helpers on reagent names.

#include <memory>
#include <string>
#include <string_view>

namespace lab {

struct YAOPIN {
  int yp_id = 0;           // set by the library editor; not stored in the file
  std::string key_name;    // formula and state suffix, built by the editor
  std::string full_name;   // with its state suffix, e.g. "H2O(液体)"
  double molar_mass = 0;   // g/mol
  double valence = 0;
  std::string text_a;      // kept and stored ("固体", "液体", ...)
  int state = 0;           // YAOPIN_STATE
  std::string text_b;      // editor's copy of text_a; not stored
  int color = 0;           // 0x00BBGGRR
  double density = 0;      // g/ml
  double value100 = 100;   // stored; always 100
  double value1000 = 1000; // stored; always 1000
  std::string text_c;      // kept and stored
  double solubility = 0;   // g per 100 g water at 20 °C; 0 none

  // True for an entry made by the document reader for a substance name the
  // library lacks: it is not a library entry, only keeps the vessel's data.
  bool placeholder = false;
};

// Vessels share library entries through this handle. A library reload or
// edit re-resolves every handle by full name (Lab::rebind_reagents); a handle
// whose name the new library lacks keeps the old entry alive, so it never
// dangles.
using YpRef = std::shared_ptr<const YAOPIN>;

// The water entry's full name.
inline constexpr std::string_view kWaterName = "H2O(液体)";

// The state suffix of a full name: from its last "(" to the end or to the
// first blank after it, e.g. "(气体)"; empty when the name holds no "(".
std::string get_yp_state(std::string_view name);
// The text before the last "(" of the name; empty when it holds no "(".
std::string get_yp_formula(std::string_view name);
// The state a suffix stands for ("(固体)" -> kSolid, ...); kNoState when the
// suffix is none of the six.
int state_of_suffix(std::string_view suffix);
// The suffix of a state (kSolid -> "(固体)"); empty for an unknown state.
std::string_view suffix_of_state(int state);

// An entry standing for a substance the library lacks: the state from the
// name's suffix, molar mass = mass / mol (1 when that is not a positive
// finite number), density 1.
YAOPIN make_placeholder_reagent(const std::string& full_name, double mass, double mol);

}  // namespace lab
