/*
 * Keeps the snapshot list behind undo and redo. push trims and appends, undo and redo only move
 * current_, and both return the snapshot then current.
 */
#include "lab/model/undo_redo.h"

namespace lab {
namespace {
// Returned by reference when no snapshot is held, so undo and redo always hand back a valid list.
const platform::LineList kNoLines;
}

void undo_redo::clear() {
  snapshots_.clear();
  current_ = -1;
  changed_ = false;
}

void undo_redo::push(platform::LineList lines) {
  int held = count();
  // With 5 held and current_ 2, the list is cut to 3, dropping indices 3 and 4; the size cap isn't
  // needed then, since the list just shrank.
  if (current_ + 1 < held) {
    snapshots_.resize(static_cast<std::size_t>(current_ + 1));  // drop the redo snapshots
  } else if (held >= kMaxSnapshots) {
    // With 16 held and current_ the newest, index 0 goes, and the push makes 16 again.
    snapshots_.erase(snapshots_.begin());  // drop the oldest
  }
  snapshots_.push_back(std::move(lines));
  current_ = count() - 1;
}

const platform::LineList& undo_redo::undo() {
  if (can_undo()) --current_;
  const auto* lines = current();
  return lines ? *lines : kNoLines;
}

const platform::LineList& undo_redo::redo() {
  if (can_redo()) ++current_;
  const auto* lines = current();
  return lines ? *lines : kNoLines;
}

// Index 0 is the oldest snapshot, so undo needs current_ at 1 or more.
bool undo_redo::can_undo() const { return current_ > 0; }

bool undo_redo::can_redo() const { return current_ >= 0 && current_ + 1 < count(); }

const platform::LineList* undo_redo::current() const {
  if (current_ < 0 || current_ >= count()) return nullptr;
  return &snapshots_[static_cast<std::size_t>(current_)];
}

}  // namespace lab
