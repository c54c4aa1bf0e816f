#pragma once
// A lab with a small reagent and equation library and one beaker, for the
// dialog models.

#include <string>
#include <vector>

#include "lab/model/lab.h"
#include "platform/message_box.h"

namespace dialogs_test {

struct Reagent {
  const char* name;
  int state;
  double molar_mass;
  double density;
};

// Appends library entries (NaCl(固体) before Na(固体), water, acids, gases,
// an indicator, a dissolved salt of density 0).
void add_small_library(lab::Lab& lab);
// An equation "a + b = c + d" with coefficients, appended to the library.
lab::FANGCHENGSHI make_equation(const std::vector<std::pair<int, std::string>>& reactants,
                                const std::vector<std::pair<int, std::string>>& products,
                                const std::string& type = "普通");

struct DialogFixture {
  DialogFixture();
  // Object index of a new vessel of `kind` holding `amounts` (name, mol).
  int add_vessel(int kind, const std::vector<std::pair<std::string, double>>& amounts = {});
  // The lab as its document lines.
  platform::LineList document();
  const std::string& last_message() const;

  lab::Lab lab;
  platform::RecordingMessageBoxes messages;
};

}  // namespace dialogs_test
