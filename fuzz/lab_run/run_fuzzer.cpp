// Opens a document, runs it for a few dozen steps and stops it, as a user
// pressing Run and Stop: whatever the document holds, the run ends without
// fault and Stop brings back, to the last digit, the document as it was
// saved before Run.
// Automatic reactions are turned off first: vessels with them keep the
// equations a run gathers, by design.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "lab/engine/reaction_engine.h"
#include "lab/model/document.h"
#include "lab/model/lab.h"
#include "lab/run/bench_preparation.h"
#include "lab/run/run_loop.h"
#include "platform/line_list.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace {

constexpr int kTicks = 40;

const lab::Lab& libraries() {
  static std::unique_ptr<lab::Lab> lab = [] {
    auto l = std::make_unique<lab::Lab>();
    l->app_path = CORVANE_DATA_DIR;
    if (!l->load_libraries() || l->allyp.count() == 0) std::abort();
    return l;
  }();
  return *lab;
}

// Names the first line in which the document saved after Stop differs
// from the one saved before Run, then fails.
[[noreturn]] void report_first_difference(const platform::LineList& before, const platform::LineList& after) {
  std::size_t i = 0;
  while (i < before.size() && i < after.size() && before[i] == after[i]) ++i;
  std::fprintf(stderr, "document changed by Run and Stop at line %zu: \"%s\" became \"%s\" (%zu and %zu lines)\n",
               i + 1, i < before.size() ? before[i].c_str() : "", i < after.size() ? after[i].c_str() : "",
               before.size(), after.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = platform::decode_gbk_lines(bytes);
  if (!lines) return 0;

  platform::TestServices services;
  services.clock.set(1000);
  platform::ManualTimer timer;
  auto lab = std::make_unique<lab::Lab>();
  lab->services = services.services();
  lab->allyp = libraries().allyp;
  lab->allfcs = libraries().allfcs;
  lab->set_water_entry();
  lab->document_lines = std::move(*lines);
  if (!lab->open_file("", 0)) return 0;
  for (lab::RONGQI& rq : lab->allrq) rq.auto_fcs = 0;
  // As the editor shows an opened document: prepared, then saved.
  lab::prepare_bench(*lab);
  const platform::LineList before_run = lab::write_lab_document(*lab);

  lab::ReactionEngine engine;
  lab::RunLoop loop(*lab, engine, lab::RunFlavour::editor, {}, &timer);
  loop.run();
  for (int t = 0; t < kTicks && lab->run_state == lab::kRunning; ++t) {
    services.clock.advance(10);
    loop.tick();
  }
  loop.stop();
  if (lab->run_state != lab::kStopped) std::abort();
  const platform::LineList after_stop = lab::write_lab_document(*lab);
  if (after_stop != before_run) report_first_difference(before_run, after_stop);
  return 0;
}
