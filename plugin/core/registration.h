#pragma once
// What the control writes into the registry when it registers itself, and
// removes when it unregisters: the class key with its server, threading
// model, programmatic identifier, version, type library, status bits,
// toolbox picture, control mark and verb; the programmatic identifier's
// key; and the type library's key (which unregistration leaves).

#include <string>
#include <vector>

#include "platform/registry/registry_tree.h"

namespace plugin {

struct RegistryEntry {
  std::string key;  // below HKEY_CLASSES_ROOT
  std::string name;  // "" for the default value
  std::string value;
};

// The entries in the order they are written, for the library at
// `library_path`.
std::vector<RegistryEntry> registration_entries(const std::string& library_path);

bool register_control(platform::registry::RegistryTree& tree, const std::string& library_path);
// Deletes the class identifier's and the programmatic identifier's keys
// with everything below them.
void unregister_control(platform::registry::RegistryTree& tree);

}  // namespace plugin
