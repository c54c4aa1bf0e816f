#pragma once
// Building a bench in code: apparatus with the fields the palette gives
// them, reagents by name and amount, tube segments and annotations. Used
// by the generator of the example experiments.

#include <string>
#include <string_view>
#include <vector>

#include "lab/model/lab.h"

namespace examples {

class BenchBuilder {
 public:
  explicit BenchBuilder(lab::Lab& lab) : lab_(lab) {}

  // A new apparatus object of `kind` and variant `size` centred at (x, y),
  // with its capacity, mouth boxes and flags as placed from the palette.
  // Its index; throws when the kind is not one the examples use.
  int place(int kind, int size, int x, int y);

  // Reagents of the library by full name; the amount in mol, the mass from
  // the molar mass. Throws for a name the library lacks.
  void add_mol(int i, std::string_view full_name, double mol);
  // Liquid water by volume (1 g per ml).
  void add_water(int i, double ml);
  // `ml` of water holding `mol_per_litre` of a dissolved reagent.
  void add_solution(int i, std::string_view solute, double mol_per_litre, double ml);

  // The library equation with exactly these reactants, in this order,
  // given to vessel i (as the vessel-properties dialog adds one). Throws
  // when the library has none.
  void add_equation(int i, const std::vector<std::string>& reactants);

  // A tube segment; joined ends must meet within a few pixels.
  int tube(int x1, int y1, int x2, int y2, int variant);
  // An annotation with its top-left corner at (x, y).
  void note(int x, int y, const std::vector<std::string>& lines, int colour = 0x800000, int height = -14);

  lab::RONGQI& rq(int i) { return lab_.allrq.at(static_cast<std::size_t>(i)); }

 private:
  lab::Lab& lab_;
};

}  // namespace examples
