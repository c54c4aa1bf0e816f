// Feeds bytes to the lab document reader through Lab::open_file, with the
// shipped libraries, on a fresh lab holding a small bench for each input.
// A refused document leaves that lab exactly as it was. A document that
// reads is brought up to date as after Open (totals, bindings, supports,
// tube ends); what is then written reads back into lines that write the
// same again: writing after reading is a fixed point.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "lab/model/document.h"
#include "lab/model/lab.h"
#include "lab/run/bench_preparation.h"
#include "platform/line_list.h"

namespace {

// The libraries as the build ships them, read once.
const lab::Lab& libraries() {
  static std::unique_ptr<lab::Lab> lab = [] {
    auto l = std::make_unique<lab::Lab>();
    l->app_path = CORVANE_DATA_DIR;
    if (!l->load_libraries() || l->allyp.count() == 0 || l->allfcs.count() == 0) std::abort();
    return l;
  }();
  return *lab;
}

// A new lab with the libraries and nothing on the bench.
std::unique_ptr<lab::Lab> empty_lab() {
  auto lab = std::make_unique<lab::Lab>();
  lab->allyp = libraries().allyp;
  lab->allfcs = libraries().allfcs;
  lab->set_water_entry();
  return lab;
}

std::unique_ptr<lab::Lab> fresh_lab() {
  auto lab = empty_lab();
  const int beaker = lab->create_rq(lab::kBeaker, 100, 120, 200);
  lab->allrq[static_cast<std::size_t>(beaker)].capacity = 100;
  lab->create_rq(lab::kConicalFlask, 250, 300, 220);
  lab->create_dg(300, 190, 400, 120, 1);
  lab->zoom = 1.3;
  return lab;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = platform::decode_gbk_lines(bytes);
  if (!lines) return 0;

  auto lab = fresh_lab();
  const platform::LineList before = lab::write_lab_document(*lab);
  lab->document_lines = *lines;
  if (!lab->open_file("", 0)) {
    if (lab::write_lab_document(*lab) != before || lab->zoom != 1.3 || lab->document_lines != *lines) std::abort();
    return 0;
  }
  lab::prepare_bench(*lab);

  const platform::LineList written = lab::write_lab_document(*lab);
  if (!platform::encode_gbk_lines(written)) std::abort();
  auto again = empty_lab();
  again->zoom = lab->zoom;
  if (!lab::read_lab_document(written, again->allyp, *again)) std::abort();
  if (lab::write_lab_document(*again) != written) std::abort();
  return 0;
}
