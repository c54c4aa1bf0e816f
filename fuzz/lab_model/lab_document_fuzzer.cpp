// Feeds bytes to the lab document reader through Lab::open_file. A document
// that reads must write lines that read again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "lab/model/document.h"
#include "lab/model/lab.h"
#include "platform/line_list.h"

namespace {

lab::YAOPIN entry(const char* name, int state) {
  lab::YAOPIN e;
  e.full_name = name;
  e.key_name = name;
  e.state = state;
  e.molar_mass = 18;
  e.density = 1;
  return e;
}

lab::Lab& shared_lab() {
  static std::unique_ptr<lab::Lab> lab = [] {
    auto l = std::make_unique<lab::Lab>();
    l->allyp.append(entry("H2O(液体)", lab::kLiquid));
    l->allyp.append(entry("HCl(溶解)", lab::kDissolved));
    l->set_water_entry();
    return l;
  }();
  return *lab;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = platform::decode_gbk_lines(bytes);
  if (!lines) return 0;
  lab::Lab& lab = shared_lab();
  lab.document_lines = std::move(*lines);
  if (!lab.open_file("", 0)) return 0;

  platform::LineList written = lab::write_lab_document(lab);
  if (!platform::encode_gbk_lines(written)) std::abort();
  auto again = std::make_unique<lab::Lab>();
  again->zoom = lab.zoom;
  if (!lab::read_lab_document(written, lab.allyp, *again)) std::abort();
  return 0;
}
