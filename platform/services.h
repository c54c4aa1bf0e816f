#pragma once
// The seams a program hands to the layers above: clock, random generator,
// message boxes, sound, shell and file dialogs. Owned by the program (or the
// test).

#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/shell.h"
#include "platform/sound.h"

namespace platform {

struct Services {
  Clock* clock = nullptr;
  Random* random = nullptr;
  MessageBoxes* messages = nullptr;
  Sound* sound = nullptr;
  Shell* shell = nullptr;
  FileDialogs* files = nullptr;
};

// A complete set of recording seams for tests and tools.
struct TestServices {
  ManualClock clock;
  LcgRandom random;
  RecordingMessageBoxes messages;
  RecordingSound sound;
  RecordingShell shell;
  ScriptedFileDialogs files;

  Services services() { return {&clock, &random, &messages, &sound, &shell, &files}; }
};

}  // namespace platform
