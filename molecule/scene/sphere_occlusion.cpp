#include "molecule/scene/sphere_occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace molecule {

namespace {

constexpr int kCell = 2;  // grid cell side in pixels
// Spheres from this radius in pixels are tested against the grid cell by
// cell with their surface over the cell; smaller ones with their front.
constexpr float kSurfaceTestPixels = 6;

// Rings of a sphere's disc: within `reach` of the radius (in pixels from
// the centre), the surface lies at least `rise` of the radius nearer than
// the centre (sqrt(1 - reach^2), rounded down). Outermost first: each ring
// raises the cells wholly inside it over what the wider ring gave them.
struct Ring {
  float reach;
  float rise;
};
constexpr Ring kRings[] = {{1.0f, 0.0f},       {0.96f, 0.2799f},  {0.92f, 0.3919f}, {0.866f, 0.5f},
                           {0.8f, 0.5999f},    {0.7071f, 0.7071f}, {0.6f, 0.7999f},  {0.45f, 0.893f},
                           {0.3f, 0.9539f}};

// floor(v), kept within [lo, hi] before it becomes an int (v may be huge
// or not a number).
int clamped_floor(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (!(v < static_cast<float>(hi))) return hi;
  const int i = static_cast<int>(v);
  return v < static_cast<float>(i) ? i - 1 : i;
}

int clamped_ceil(float v, int lo, int hi) { return -clamped_floor(-v, -hi, -lo); }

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
  const int r0 = clamped_ceil((s.y - outer) / kCell, 0, rows_);
  const int r1 = clamped_floor((s.y + outer) / kCell, 0, rows_);
  constexpr std::size_t kRingCount = std::size(kRings);
  int first[kRingCount] = {}, end[kRingCount] = {};
  for (int row = r0; row < r1; ++row) {
    const float dy = std::max(std::abs(static_cast<float>(row * kCell) - s.y),
                              std::abs(static_cast<float>((row + 1) * kCell) - s.y));
    // Each ring's columns whose both edges lie within reach of the centre;
    // the inner rings' columns lie within the outer rings'.
    std::size_t rings = 0;
    for (; rings < kRingCount; ++rings) {
      const float reach = kRings[rings].reach * outer;
      const float across2 = reach * reach - dy * dy;
      if (!(across2 >= 0)) break;
      const float across = std::sqrt(across2);
      first[rings] = clamped_ceil((s.x - across) / kCell, 0, columns_);
      end[rings] = std::max(first[rings], clamped_floor((s.x + across) / kCell, 0, columns_));
      if (first[rings] == end[rings]) break;
    }
    // Each cell once, with the rise of the innermost ring holding it.
    float* cells = &nearest_[static_cast<std::size_t>(row * columns_)];
    auto raise = [&](int from, int to, float depth) {
      for (int col = from; col < to; ++col) cells[col] = std::max(cells[col], depth);
    };
    for (std::size_t k = 0; k < rings; ++k) {
      const float depth = s.z + kRings[k].rise * s.radius;
      if (k + 1 == rings) {
        raise(first[k], end[k], depth);
      } else {
        raise(first[k], first[k + 1], depth);
        raise(end[k + 1], end[k], depth);
      }
    }
  }
}

std::optional<SphereOcclusion::Part> SphereOcclusion::uncovered_part(const OnScreen& s) const {
  // Every cell the square (and a pixel around it) touches.
  const float reach = s.pixels + 1;
  const int c0 = clamped_floor((s.x - reach) / kCell, 0, columns_);
  const int c1 = clamped_floor((s.x + reach) / kCell, -1, columns_ - 1);
  const int r0 = clamped_floor((s.y - reach) / kCell, 0, rows_);
  const int r1 = clamped_floor((s.y + reach) / kCell, -1, rows_ - 1);
  // A cell hides the sphere there when its depth lies nearer than the
  // sphere's nearest point within the cell: towards the disc's rim the
  // surface falls away from the viewer, so a neighbour cutting into the
  // sphere hides its rim on that side. Cells beyond the disc show nothing
  // of it. The distance to the cell is taken a pixel short, for the
  // rasteriser.
  const float beyond2 = (s.pixels + 2) * (s.pixels + 2);
  const float front = s.z + s.radius + depth_margin_;
  const float middle = s.z + depth_margin_;
  // A sphere a few pixels across has few pixels to save, and the surface
  // over its cells costs more to work out than shading them.
  const bool surface_test = s.pixels >= kSurfaceTestPixels;
  auto hides = [&](const float* cells, int col, float dy2) {
    // Most cells settle without working out the sphere's surface over them:
    // nearer than its front (as every cell of a sphere deep inside a packed
    // structure is), beyond its disc, or not nearer than its middle.
    if (cells[col] > front) return true;
    if (!surface_test) return false;
    const float left_edge = static_cast<float>(col * kCell), right_edge = left_edge + kCell;
    const float dx = std::max({left_edge - s.x, s.x - right_edge, 0.0f});
    const float distance2 = dx * dx + dy2;
    if (!(distance2 < beyond2)) return true;
    if (!(cells[col] > middle)) return false;
    const float d = std::max(std::sqrt(distance2) - 1, 0.0f) / s.pixels;
    const float rise = d < 1 ? std::sqrt(1 - d * d) : 0.0f;
    return cells[col] > s.z + rise * s.radius + depth_margin_;
  };
  int left = columns_, right = -1, bottom = rows_, top = -1;
  for (int row = r0; row <= r1; ++row) {
    const float* cells = &nearest_[static_cast<std::size_t>(row * columns_)];
    const float bottom_edge = static_cast<float>(row * kCell), top_edge = bottom_edge + kCell;
    const float dy = std::max({bottom_edge - s.y, s.y - top_edge, 0.0f});
    const float dy2 = dy * dy;
    int first = c0;
    while (first <= c1 && hides(cells, first, dy2)) ++first;
    if (first > c1) continue;
    int last = c1;
    while (hides(cells, last, dy2)) --last;
    left = std::min(left, first), right = std::max(right, last);
    bottom = std::min(bottom, row), top = row;
  }
  if (right < 0) return std::nullopt;  // also when it lies wholly outside the window
  if (!(s.pixels > 1)) return Part{};
  // The uncovered cells' rectangle with a pixel's margin for the rasteriser.
  auto fraction = [&](int cell_edge, float centre, float margin) {
    return std::clamp((static_cast<float>(cell_edge * kCell) + margin - centre) / s.pixels, -1.0f, 1.0f);
  };
  return Part{fraction(left, s.x, -1), fraction(right + 1, s.x, 1), fraction(bottom, s.y, -1),
              fraction(top + 1, s.y, 1)};
}

void SphereOcclusion::compute(const std::vector<Sphere>& spheres, const ViewBox& view, int width, int height) {
  last_hidden_.swap(hidden_);
  const bool same_spheres = last_hidden_.size() == spheres.size();
  hidden_.assign(spheres.size(), 0);
  parts_.assign(spheres.size(), Part{});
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
  // Any of the spheres drawn may fill the grid: the one holding a cell's
  // depth is never hidden there itself, so it is drawn over the cell. Those
  // hidden in the last frame most likely still are, and hide little: they
  // are left out of it while dragging turns the view a step at a time.
  for (std::size_t i = 0; i < on_screen_.size(); ++i) {
    if (on_screen_[i].usable && !(same_spheres && last_hidden_[i] != 0)) cover(on_screen_[i]);
  }
  for (std::size_t i = 0; i < on_screen_.size(); ++i) {
    if (!on_screen_[i].usable) continue;
    const std::optional<Part> part = uncovered_part(on_screen_[i]);
    if (part) {
      parts_[i] = *part;
    } else {
      hidden_[i] = 1;
    }
  }
}

std::size_t SphereOcclusion::hidden_count() const {
  return static_cast<std::size_t>(std::count(hidden_.begin(), hidden_.end(), 1));
}

}  // namespace molecule
