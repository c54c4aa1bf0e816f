// The viewer stub reads its model from the end of its own file, which anyone
// may have changed: any bytes must give either no model, or a model text
// whose file the writer gives back byte for byte and a model read or refused
// cleanly.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "molecule/export/viewer_executable.h"
#include "molecule/viewer/model_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto text = molecule::viewer_model_text(bytes);
  if (!text) return 0;
  // The text lies inside the file: the stub is what comes before its length.
  const std::size_t stub = static_cast<std::size_t>(text->data() - bytes.data()) - 4;
  auto again = molecule::viewer_executable_bytes(bytes.substr(0, stub), *text);
  if (!again || *again != bytes) std::abort();
  (void)molecule::ModelViewer::read_model(*text);
  return 0;
}
