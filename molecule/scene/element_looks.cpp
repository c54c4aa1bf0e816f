/*
 * Gives an atom its ball-and-stick radius, space-filling radius and colour from one table of nine
 * elements. The atom is found either by a centre's label or by its atomic number. Both lookups
 * scan kElements in order and turn the first matching row into an ElementLook through look_of.
 * look_of takes the colour from the row or from the environment's carbon, hydrogen, oxygen or
 * nitrogen setting, so colours set in the environment dialog reach C, H, O and N.
 */
#include "molecule/scene/element_looks.h"

#include <array>

#include "molecule/model/molecule_store.h"

namespace molecule {

namespace {

// Where a row's colour comes from: one of four environment settings, or the row's own
// fixed_colour.
enum class ColourFrom { carbon, hydrogen, oxygen, nitrogen, fixed };

struct ElementRow {
  char label_letter;   // label[0] of a centre ('X' for the halogens)
  char halogen_mark;   // label[7] of a halogen, 0 for the others
  std::int32_t atomic_number;
  float ball_radius;
  float space_radius;
  ColourFrom colour_from;
  Rgb fixed_colour;
};

// Halogen rows first: a centre label is matched in this order.
constexpr std::array<ElementRow, 9> kElements = {{
    {'X', 'F', kFluorine, 3.4f, 13.5f, ColourFrom::fixed, {0.455f, 0.91f, 0}},
    {'X', 'C', kChlorine, 4.5f, 18.1f, ColourFrom::fixed, {0.2f, 0.8f, 0.2f}},
    {'X', 'B', kBromine, 4.8f, 19.3f, ColourFrom::fixed, {0.6f, 0.341f, 0.06f}},
    {'X', 'I', kIodine, 5.3f, 21.2f, ColourFrom::fixed, {0.56f, 0.2f, 0.56f}},
    {'C', 0, kCarbon, 3.5f, 14.1f, ColourFrom::carbon, {}},
    {'O', 0, kOxygen, 3.1f, 13.8f, ColourFrom::oxygen, {}},
    {'N', 0, kNitrogen, 3.3f, 13.8f, ColourFrom::nitrogen, {}},
    {'S', 0, kSulfur, 3.9f, 15.6f, ColourFrom::fixed, {0.8f, 0.8f, 0.2f}},
    {0, 0, kHydrogen, 2.0f, 8.0f, ColourFrom::hydrogen, {}},  // never a centre
}};

// fixed_colour is the default and is replaced only for the four environment-coloured elements;
// their rows leave it zeroed.
ElementLook look_of(const ElementRow& row, const EnvironmentSettings& environment) {
  Rgb colour = row.fixed_colour;
  switch (row.colour_from) {
    case ColourFrom::carbon:
      colour = environment.carbon_colour;
      break;
    case ColourFrom::hydrogen:
      colour = environment.hydrogen_colour;
      break;
    case ColourFrom::oxygen:
      colour = environment.oxygen_colour;
      break;
    case ColourFrom::nitrogen:
      colour = environment.nitrogen_colour;
      break;
    case ColourFrom::fixed:
      break;
  }
  return {row.ball_radius, row.space_radius, colour};
}

}  // namespace

std::optional<ElementLook> centre_look(const AtomLabel& label, const EnvironmentSettings& environment) {
  for (const ElementRow& row : kElements) {
    // Hydrogen's zero letter never matches, so no centre label yields hydrogen.
    if (row.label_letter == 0 || label[0] != row.label_letter) continue;
    if (row.halogen_mark != 0 && label[7] != row.halogen_mark) continue;
    return look_of(row, environment);
  }
  return std::nullopt;
}

// Matches on atomic number alone; each number appears once in the table, and an unlisted one
// yields nothing.
std::optional<ElementLook> atomic_number_look(std::int32_t atomic_number, const EnvironmentSettings& environment) {
  for (const ElementRow& row : kElements) {
    if (row.atomic_number == atomic_number) return look_of(row, environment);
  }
  return std::nullopt;
}

}  // namespace molecule
