#pragma once
// A run-only bench: a bench session that can be run, paused, stopped and
// zoomed but not edited, as the player and the plug-in control show it. A
// failing clock or button program stops the run silently. It adds opening
// a document, closing without a question and the pop-up menu's run items.

#include <string>

#include "lab/session/bench_drawing.h"
#include "lab/session/bench_session.h"

namespace lab {

class RunOnlyBench final : public BenchSession {
 public:
  // `seams` as SessionSeams::run_only makes them; whatever their run
  // flavour, the bench runs as the player does (it has no program editor
  // to answer a failing program with).
  explicit RunOnlyBench(SessionSeams seams);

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
