#pragma once
// ViewGroups: runs of consecutive elements of a drawing array (triangle
// indices, sphere squares' corners) with the sphere that bounds each run,
// so that a frame leaves out the runs wholly outside the view and draws
// neighbouring runs in view with one call.

#include <cstddef>
#include <vector>

#include "molecule/scene/view_box.h"

namespace molecule {

// The box around the points (and spheres) added to it.
struct BoundingBox {
  float low[3] = {0, 0, 0};
  float high[3] = {0, 0, 0};
  bool empty = true;

  void add(float x, float y, float z, float radius = 0);
};

class ViewGroups {
 public:
  void clear() { groups_.clear(); }
  // The elements first .. end - 1 lie in `box`; nothing for no elements.
  void add(std::size_t first, std::size_t end, const BoundingBox& box);
  std::size_t size() const { return groups_.size(); }

  // Calls draw(first, count) for each run of neighbouring groups in view.
  template <class Draw>
  void for_runs_in_view(const ViewBox& view, Draw draw) const {
    std::size_t first = 0;
    std::size_t count = 0;
    for (const Group& g : groups_) {
      if (in_view(g, view)) {
        if (count == 0) first = g.first;
        count += g.count;
        continue;
      }
      if (count > 0) draw(first, count);
      count = 0;
    }
    if (count > 0) draw(first, count);
  }

 private:
  struct Group {
    std::size_t first;
    std::size_t count;
    float centre[3];
    float radius;
  };
  static bool in_view(const Group& group, const ViewBox& view);

  std::vector<Group> groups_;
};

}  // namespace molecule
