// Feeds bytes as a lab document to the reader and, when it reads, rebuilds
// the bench's pictures and particles and redraws it: stopped, running and
// in both layers of a drag. Nothing a document holds may crash the drawing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "lab/engine/engine_flavour.h"
#include "lab/model/lab.h"
#include "lab/render/full_redraw.h"
#include "lab/render/picture_host.h"
#include "platform/line_list.h"
#include "platform/services.h"

namespace {

struct Bench {
  Bench() : resources(services.services()), host(pictures, lab::EngineFlavour::editor()) {
    lab->services = services.services();
    lab->app_path = CORVANE_DATA_DIR;
    lab->set_picture_set(1);
    lab->set_host(&host);
    lab::YAOPIN water;
    water.full_name = "H2O(液体)";
    water.state = lab::kLiquid;
    water.molar_mass = 18;
    water.density = 1;
    water.color = 0xF0E0D0;
    lab->allyp.append(water);
    lab->set_water_entry();
    lab::load_fixed_pictures(*lab, resources, pictures);
  }

  platform::TestServices services;
  std::unique_ptr<lab::Lab> lab = std::make_unique<lab::Lab>();
  lab::RenderResources resources;
  lab::BenchPictures pictures;
  lab::PictureHost host;
  platform::Bitmap bench{400, 300};
};

Bench& shared_bench() {
  static Bench bench;
  return bench;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = platform::decode_gbk_lines(bytes);
  if (!lines) return 0;
  Bench& b = shared_bench();
  b.lab->document_lines = std::move(*lines);
  if (!b.lab->open_file("", 0)) return 0;
  b.services.messages.shown.clear();
  lab::DrawContext dc(*b.lab, b.bench, b.resources);
  for (int state : {lab::kStopped, lab::kRunning}) {
    b.lab->run_state = state;
    lab::redraw(dc, b.pictures, {120, 80});
  }
  b.lab->dragging = 1;
  for (int filter : {1, 0}) {
    b.lab->move_mark[lab::kObjectDrawFilter] = static_cast<unsigned char>(filter);
    lab::redraw(dc, b.pictures, {120, 80});
  }
  b.lab->dragging = 0;
  b.lab->run_state = lab::kStopped;
  return 0;
}
