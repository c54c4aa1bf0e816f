#include "molecule/scene/view_groups.h"

#include <algorithm>
#include <cmath>

namespace molecule {

void BoundingBox::add(float x, float y, float z, float radius) {
  const float p[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    if (empty) {
      low[k] = p[k] - radius;
      high[k] = p[k] + radius;
    } else {
      low[k] = std::min(low[k], p[k] - radius);
      high[k] = std::max(high[k], p[k] + radius);
    }
  }
  empty = false;
}

void ViewGroups::add(std::size_t first, std::size_t end, const BoundingBox& box) {
  if (end <= first || box.empty) return;
  Group g{first, end - first, {}, 0};
  float diagonal = 0;
  for (int k = 0; k < 3; ++k) {
    g.centre[k] = (box.low[k] + box.high[k]) / 2;
    diagonal += (box.high[k] - box.low[k]) * (box.high[k] - box.low[k]);
  }
  g.radius = std::sqrt(diagonal) / 2;
  groups_.push_back(g);
}

bool ViewGroups::in_view(const Group& g, const ViewBox& view) {
  const auto& m = view.matrix;
  float p[3];
  for (int r = 0; r < 3; ++r) p[r] = m[r][0] * g.centre[0] + m[r][1] * g.centre[1] + m[r][2] * g.centre[2];
  // The group's radius grows with the largest scale of the matrix.
  float stretch = 0;
  for (int c = 0; c < 3; ++c) {
    stretch = std::max(stretch, std::sqrt(m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c]));
  }
  const float r = g.radius * stretch;
  if (!std::isfinite(p[0] + p[1] + p[2] + r)) return true;
  return std::abs(p[0]) <= view.half_width + r && std::abs(p[1]) <= view.half_height + r &&
         p[2] <= -view.near_plane + r && p[2] >= -view.far_plane - r;
}

}  // namespace molecule
