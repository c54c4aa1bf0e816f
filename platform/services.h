#pragma once
// The seams a program hands to the layers above: clock, random generator,
// message boxes, sound and shell. Owned by the program (or the test).

#include "platform/clock.h"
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
};

// A complete set of recording seams for tests and tools.
struct TestServices {
  ManualClock clock;
  LcgRandom random;
  RecordingMessageBoxes messages;
  RecordingSound sound;
  RecordingShell shell;

  Services services() { return {&clock, &random, &messages, &sound, &shell}; }
};

}  // namespace platform
