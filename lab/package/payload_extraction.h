#pragma once
// The player's side of a compiled experiment: the archive and the document
// copied out of its own executable into the data folder ("res.obj" and
// "chem_data.tmp"), then the archive unpacked there.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace lab::package {

inline constexpr std::string_view kArchiveCopy = "res.obj";
inline constexpr std::string_view kDocumentCopy = "chem_data.tmp";

enum class ExtractOutcome {
  extracted,
  unreadable,    // the executable cannot be opened or read
  no_payload,    // no consistent trailer and lengths: nothing appended, or damaged
  folder_failed, // the data folder or a copied file cannot be made or written
};

struct ExtractResult {
  ExtractOutcome outcome = ExtractOutcome::extracted;
  std::string error;
  bool ok() const { return outcome == ExtractOutcome::extracted; }
};

// Copies the archive and the document out of `executable` into
// `data_folder` (created with its parents when missing). Everything is
// checked before the first file is touched: after unreadable and
// no_payload the data folder is exactly as it was. Each copy replaces the
// earlier file whole.
ExtractResult extract_payload(const std::filesystem::path& executable, const std::filesystem::path& data_folder);

// Unpacks `data_folder`/res.obj into `data_folder`, recreating its folders
// and replacing existing files; refused archives write nothing.
platform::Status unpack_archive(const std::filesystem::path& data_folder);

}  // namespace lab::package
