// Writes the example experiments:
//   corvane_examples_gen <data folder> <output folder>
// The data folder holds res/allyp.txt and res/allfcs.txt.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "example_experiments.h"
#include "lab/model/lab.h"
#include "platform/message_box.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvane_examples_gen <data folder> <output folder>\n");
    return 2;
  }
  const std::filesystem::path data = argv[1];
  const std::filesystem::path out = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);

  platform::StderrMessageBoxes messages;
  for (const auto& experiment : examples::experiments()) {
    auto lab = std::make_unique<lab::Lab>();
    lab->services.messages = &messages;
    lab->app_path = data;
    if (!lab->load_libraries()) return 1;
    try {
      experiment.build(*lab);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "corvane_examples_gen: %s: %s\n", experiment.file_name.c_str(), e.what());
      return 1;
    }
    if (!lab->save_file((out / experiment.file_name).string(), 1)) return 1;
  }
  return 0;
}
