// Model files are untrusted input: any bytes must give either a clear
// refusal or a model that writes and reads back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "molecule/model/model_file.h"
#include "molecule/model/molecular_formula.h"
#include "molecule/model/serials.h"
#include "molecule/model/store_check.h"
#include "platform/line_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = platform::decode_gbk_lines(bytes);
  if (!lines) return 0;
  auto empty = std::make_unique<molecule::Model>();
  auto read = molecule::read_model_lines(*lines, *empty);
  if (!read) return 0;
  molecule::Model& model = *read->model;

  platform::LineList written = molecule::model_file_lines(model);
  auto again = molecule::read_model_lines(written, *empty);
  if (!again || molecule::model_file_lines(*again->model) != written) std::abort();
  if (!platform::encode_gbk_lines(written)) std::abort();  // a save would fail

  // What the scene and the builders do with a model read must not fail either.
  (void)molecule::check_store_invariants(model.store);
  for (int m = 0; m < model.store.molecule_count; ++m) {
    (void)molecule::next_serial(model.store.molecules[m]);
    molecule::mark_drawn_at(model.store, m, model.store.molecules[m].centres[0].position());
  }
  (void)molecule::molecular_formula({}, model.structures);
  return 0;
}
