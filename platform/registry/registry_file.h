#pragma once
// The registry's file: UTF-8 text, a header line, one "[full key path]"
// line per key followed by its values as "@=" (default) or "\"name\"=" and
// a quoted, escaped text, and a closing "END <key count>" line, so a file
// cut short or edited by hand is recognised and refused.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/registry/registry_tree.h"
#include "platform/result.h"

namespace platform::registry {

std::string write_registry_text(const RegistryTree& tree);
// `where` names the file in the message of a refusal.
Result<RegistryTree> read_registry_text(std::string_view text, const std::string& where);

}  // namespace platform::registry
