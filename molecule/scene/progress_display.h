#pragma once
// The open-progress form as the structure builder sees it: shown for large
// character scenes, moved on while structures are built, closed at the end
// of every build.

namespace molecule {

class ProgressDisplay {
 public:
  virtual ~ProgressDisplay() = default;
  virtual void show() = 0;
  // A position of 0 to 10 (larger shows a full bar), repainted at once.
  virtual void set_position(int position) = 0;
  virtual void close() = 0;
};

}  // namespace molecule
