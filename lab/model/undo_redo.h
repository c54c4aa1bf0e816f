#pragma once
// The undo list: at most 16 whole-document snapshots and the one the bench
// now shows. Snapshots newer than the current one are the redo snapshots.

#include <vector>

#include "lab/model/kinds.h"
#include "platform/line_list.h"

namespace lab {

class undo_redo {
 public:
  // Frees every snapshot; nothing to undo or redo, changed 0.
  void clear();
  void set_changed(int flag) { changed_ = flag != 0; }
  int get_changed() const { return changed_ ? 1 : 0; }

  // Makes the document the newest and current snapshot: the redo snapshots
  // are dropped first; otherwise, with 16 held, the oldest one.
  void push(platform::LineList lines);
  // Moves one step towards the oldest (when there is an older one) and
  // returns the current snapshot's lines; an empty list when none is held.
  const platform::LineList& undo();
  // Moves one step towards the newest (when there is a newer one) and
  // returns the current snapshot's lines.
  const platform::LineList& redo();
  bool can_undo() const;
  bool can_redo() const;
  int count() const { return static_cast<int>(snapshots_.size()); }
  // The snapshot the bench shows, or null when none is held.
  const platform::LineList* current() const;

 private:
  std::vector<platform::LineList> snapshots_;  // oldest first
  int current_ = -1;                           // index into snapshots_
  bool changed_ = false;
};

}  // namespace lab
