#include "molecule/scene/sphere_occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace molecule {

namespace {

constexpr int kCell = 2;  // grid cell side in pixels

// Rings of a sphere's disc: within `reach` of the radius (in pixels from
// the centre), the surface lies at least `rise` of the radius nearer than
// the centre (sqrt(1 - reach^2)).
struct Ring {
  float reach;
  float rise;
};
constexpr Ring kRings[] = {{0.5f, 0.866f}, {0.7071f, 0.7071f}, {0.866f, 0.5f}, {1.0f, 0.0f}};

}  // namespace

SphereOcclusion::OnScreen SphereOcclusion::project(const Sphere& s, const ViewBox& view, float pixels_per_unit,
                                                   int width, int height) const {
  const auto& m = view.matrix;
  float p[3];
  for (int r = 0; r < 3; ++r) p[r] = m[r][0] * s.x + m[r][1] * s.y + m[r][2] * s.z;
  const float stretch = std::sqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0] + m[2][0] * m[2][0]);
  OnScreen o{};
  o.x = (p[0] / view.half_width + 1) * static_cast<float>(width) / 2;
  o.y = (p[1] / view.half_height + 1) * static_cast<float>(height) / 2;
  o.z = p[2];
  o.radius = s.radius * stretch;
  o.pixels = o.radius * pixels_per_unit;
  // Parts beyond the near or far plane are cut off (or clamped in depth):
  // such a sphere neither hides nor is hidden.
  o.usable = std::isfinite(o.x + o.y + o.z + o.pixels) && o.radius > 0 && o.z + o.radius <= -view.near_plane &&
             o.z - o.radius >= -view.far_plane;
  return o;
}

void SphereOcclusion::cover(const OnScreen& s) {
  // Cells wholly inside a ring, a pixel's margin kept for the rasteriser.
  const float outer = s.pixels - 1;
  if (!(outer > kCell)) return;
  const int c0 = std::max(0, static_cast<int>(std::ceil((s.x - outer) / kCell)));
  const int c1 = std::min(columns_, static_cast<int>(std::floor((s.x + outer) / kCell)));
  const int r0 = std::max(0, static_cast<int>(std::ceil((s.y - outer) / kCell)));
  const int r1 = std::min(rows_, static_cast<int>(std::floor((s.y + outer) / kCell)));
  float reach2[std::size(kRings)];
  for (std::size_t k = 0; k < std::size(kRings); ++k) reach2[k] = kRings[k].reach * kRings[k].reach * outer * outer;
  for (int row = r0; row < r1; ++row) {
    const float dy = std::max(std::abs(static_cast<float>(row * kCell) - s.y),
                              std::abs(static_cast<float>((row + 1) * kCell) - s.y));
    for (int col = c0; col < c1; ++col) {
      const float dx = std::max(std::abs(static_cast<float>(col * kCell) - s.x),
                                std::abs(static_cast<float>((col + 1) * kCell) - s.x));
      const float d2 = dx * dx + dy * dy;  // the cell's farthest corner
      for (std::size_t k = 0; k < std::size(kRings); ++k) {
        if (d2 > reach2[k]) continue;
        float& nearest = nearest_[static_cast<std::size_t>(row * columns_ + col)];
        nearest = std::max(nearest, s.z + kRings[k].rise * s.radius);
        break;
      }
    }
  }
}

bool SphereOcclusion::covered(const OnScreen& s) const {
  // Every cell the square (and a pixel around it) touches.
  const float reach = s.pixels + 1;
  const int c0 = std::max(0, static_cast<int>(std::floor((s.x - reach) / kCell)));
  const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((s.x + reach) / kCell)));
  const int r0 = std::max(0, static_cast<int>(std::floor((s.y - reach) / kCell)));
  const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((s.y + reach) / kCell)));
  const float front = s.z + s.radius + depth_margin_;
  for (int row = r0; row <= r1; ++row) {
    for (int col = c0; col <= c1; ++col) {
      if (!(nearest_[static_cast<std::size_t>(row * columns_ + col)] > front)) return false;
    }
  }
  return true;  // also when it lies wholly outside the window
}

void SphereOcclusion::compute(const std::vector<Sphere>& spheres, const ViewBox& view, int width, int height) {
  hidden_.assign(spheres.size(), 0);
  if (width <= 0 || height <= 0 || !(view.half_width > 0) || !(view.half_height > 0)) return;
  const float per_unit_x = static_cast<float>(width) / (2 * view.half_width);
  const float per_unit_y = static_cast<float>(height) / (2 * view.half_height);
  // A sphere is a circle on the screen only when both axes have one scale.
  if (!std::isfinite(per_unit_x) || std::abs(per_unit_x - per_unit_y) > 1e-3f * per_unit_x) return;
  columns_ = (width + kCell - 1) / kCell;
  rows_ = (height + kCell - 1) / kCell;
  nearest_.assign(static_cast<std::size_t>(columns_ * rows_), -std::numeric_limits<float>::infinity());
  // Depths closer than a few steps of the depth buffer could tie there.
  depth_margin_ = std::abs(view.far_plane - view.near_plane) * 4e-6f + 1e-4f;
  on_screen_.clear();
  for (const Sphere& s : spheres) on_screen_.push_back(project(s, view, per_unit_x, width, height));
  for (const OnScreen& s : on_screen_) {
    if (s.usable) cover(s);
  }
  for (std::size_t i = 0; i < on_screen_.size(); ++i) {
    if (on_screen_[i].usable && covered(on_screen_[i])) hidden_[i] = 1;
  }
}

std::size_t SphereOcclusion::hidden_count() const {
  return static_cast<std::size_t>(std::count(hidden_.begin(), hidden_.end(), 1));
}

}  // namespace molecule
