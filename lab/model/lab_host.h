#pragma once
// What the lab model calls on the program around it: the renderer builds
// pictures and particles, the main window stops a run, brings the bench up
// to date and enables its undo buttons. Every call defaults to nothing, so a
// lab without a window (tests, tools) needs no host.

namespace lab {

class Lab;

class LabHost {
 public:
  virtual ~LabHost() = default;

  // After a document was read: load every object's pictures into its
  // allbitmap slots by kind, size and state (set_rq_bitmap), then create the
  // bubble and precipitate particles of the objects that own them
  // (set_rq_buble_and_deposit).
  virtual void set_rq_bitmap(Lab&) {}
  virtual void set_rq_buble_and_deposit(Lab&) {}
  // Stop a running or paused experiment (the Stop command).
  virtual void stop_run(Lab&) {}
  // Bring the bench up to date after a load (totals, variables, solvers,
  // curve bitmaps, redraw).
  virtual void prepar(Lab&) {}
  // The undo list changed: enable the undo and redo commands accordingly.
  virtual void undo_state_changed(bool /*can_undo*/, bool /*can_redo*/) {}
};

}  // namespace lab
