#pragma once
// A run-only bench: a bench session that can be run, paused, stopped and
// zoomed but not edited, as the player and the plug-in control show it. A
// failing clock or button program stops the run silently. It adds opening
// a document, closing without a question and the pop-up menu's run items.

#include <string>

#include "lab/session/bench_drawing.h"
#include "lab/session/bench_session.h"

namespace lab {

struct RunOnlySeams {
  platform::Services services;
  platform::Timer* run_timer = nullptr;  // Timer1 (1 ms while running)
  EngineFlavour flavour = EngineFlavour::player();
  BenchProgram program = BenchProgram::player;  // or the plug-in control
  // The bench keeps the view's size whatever the zoom (the plug-in
  // control); otherwise it is the view's size times the zoom.
  bool fixed_size = false;
};

class RunOnlyBench final : public BenchSession {
 public:
  explicit RunOnlyBench(const RunOnlySeams& seams);

  // Opens a document file: on success the bench is enabled and prepared;
  // a document that cannot be read leaves an empty bench (the reader has
  // shown why).
  bool open_document(const std::string& path);
  // Closing: never asks. The run and its timer stop first, then the lab
  // is reset.
  void close();

  BenchDrawing& drawing() { return *drawing_; }

 private:
  BenchDrawing* drawing_;  // the session's renderer
};

}  // namespace lab
