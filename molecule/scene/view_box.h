#pragma once

namespace molecule {

// What the view shows: the scene's turn and scale as a matrix from model to
// view coordinates, and the orthographic box around the view's centre.
struct ViewBox {
  float matrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float half_width = 0;
  float half_height = 0;
  float near_plane = -80;
  float far_plane = 80;
};

}  // namespace molecule
