// Writes the lab's sounds into a sound folder:
//   lab_sounds_gen <sound folder>

#include <filesystem>
#include <iostream>

#include "platform/line_list.h"
#include "tools/sounds/lab_sounds.h"
#include "tools/sounds/wav_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lab_sounds_gen <sound folder>\n";
    return 1;
  }
  std::filesystem::path folder(argv[1]);
  std::error_code ec;
  // create_directories reports no error for a folder that already exists, so only a real failure
  // to make it stops the run.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::cerr << "lab_sounds_gen: " << folder.string() << ": " << ec.message() << "\n";
    return 1;
  }
  struct Named {
    const char* file;
    std::vector<double> samples;
  };
  // All three sounds are synthesised before any file is written.
  const Named all[] = {{"bubble.wav", sounds::bubble_sound()},
                       {"cici.wav", sounds::sizzle_sound()},
                       {"pop.wav", sounds::pop_sound()}};
  for (const auto& sound : all) {
    // The first failed write ends the run with status 1; files already written stay in place.
    auto saved = platform::write_file_atomic(folder / sound.file, sounds::wav_bytes(sound.samples, sounds::kSampleRate));
    if (!saved) {
      std::cerr << "lab_sounds_gen: " << saved.error() << "\n";
      return 1;
    }
  }
  return 0;
}
