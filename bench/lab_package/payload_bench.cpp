// The work of every player start: the archive and the document copied out
// of a compiled experiment (a 4 MB stand-in player with the real shaded
// picture archive), and that archive unpacked over the data folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "lab/package/compiled_experiment.h"
#include "lab/package/payload_extraction.h"
#include "platform/line_list.h"

namespace {

namespace fs = std::filesystem;

struct Compiled {
  fs::path folder = fs::temp_directory_path() / ("corvane-payload-bench-" + std::to_string(::getpid()));
  fs::path exe = folder / "lab.exe";
  fs::path data = folder / "tovask_chem";
  bool made = false;  // false without the build's picture archive
  Compiled() {
    fs::create_directories(folder);
    const platform::Result<std::string> read = platform::read_file_bytes(fs::path(CORVANE_DATA_DIR) / "res" / "res001.obj");
    if (!read.ok()) return;
    const std::string& archive = read.value();
    const std::string player(4 << 20, 'P');
    const std::string document(20000, 'd');
    (void)platform::write_file_atomic(
        exe, player + lab::package::little_endian32(static_cast<std::int32_t>(archive.size())) + archive +
                 lab::package::little_endian32(static_cast<std::int32_t>(document.size())) + document +
                 lab::package::little_endian32(static_cast<std::int32_t>(player.size())));
    made = true;
  }
  ~Compiled() { fs::remove_all(folder); }
};

// Timing a failing extraction would print figures for work not done.
bool usable(benchmark::State& state, const Compiled& c) {
  if (!c.made) {
    state.SkipWithError("the picture archive res/res001.obj was not generated");
    return false;
  }
  if (!lab::package::extract_payload(c.exe, c.data).ok()) {
    state.SkipWithError("the payload could not be extracted");
    return false;
  }
  return true;
}

void BM_ExtractPayload(benchmark::State& state) {
  Compiled c;
  if (!usable(state, c)) return;
  for (auto _ : state) benchmark::DoNotOptimize(lab::package::extract_payload(c.exe, c.data).ok());
}
BENCHMARK(BM_ExtractPayload)->Unit(benchmark::kMillisecond);

void BM_UnpackPictureArchive(benchmark::State& state) {
  Compiled c;
  if (!usable(state, c)) return;
  if (!lab::package::unpack_archive(c.data).ok()) {
    state.SkipWithError("the picture archive could not be unpacked");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(lab::package::unpack_archive(c.data).ok());
}
BENCHMARK(BM_UnpackPictureArchive)->Unit(benchmark::kMillisecond);

}  // namespace
