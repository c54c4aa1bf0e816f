#include "molecule/app/structure_placement.h"

#include <algorithm>
#include <array>

namespace molecule {
namespace {

constexpr float kGap = 0.5f;

struct Extent {
  float width = 0;   // largest x + gap - smallest x, both taken with 0
  float height = 0;  // the same in y
};

Extent extent_of(const ShowStruct& s) {
  float min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  for (const Atom& a : s.atoms) {
    min_x = std::min(min_x, a.x);
    max_x = std::max(max_x, a.x);
    min_y = std::min(min_y, a.y);
    max_y = std::max(max_y, a.y);
  }
  return {max_x + kGap - min_x, max_y + kGap - min_y};
}

void move(ShowStruct& s, float dx, float dy) {
  for (Atom& a : s.atoms) {
    a.x += dx;
    a.y += dy;
  }
  for (Bond& b : s.bonds) {
    b.x1 += dx;
    b.y1 += dy;
    b.x2 += dx;
    b.y2 += dy;
  }
}

// The quarter each structure moves into, by its place in the list.
constexpr std::array<std::array<float, 2>, 4> kQuarters = {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

}  // namespace

void place_show_structs(std::vector<ShowStruct>& structures) {
  const std::size_t n = std::min<std::size_t>(structures.size(), kQuarters.size());
  if (n < 2) return;
  for (std::size_t i = 0; i < n; ++i) {
    const Extent e = extent_of(structures[i]);
    if (n == 2) {
      move(structures[i], i == 0 ? -e.width : e.width, 0);
    } else {
      move(structures[i], kQuarters[i][0] * e.width, kQuarters[i][1] * e.height);
    }
  }
}

}  // namespace molecule
