#pragma once
// The machine's registry, kept in one file under the Windows folder. Every
// change loads the file, applies the change and writes the whole file to a
// temporary name that is then renamed over it, all under a lock, so two
// programs writing at once (the installer and the registration tool) lose
// nothing and a failed write leaves the old file. A damaged file is
// refused with a message and never overwritten.

#include <filesystem>
#include <functional>

#include "platform/registry/registry_tree.h"
#include "platform/result.h"

namespace platform::registry {

class Registry {
 public:
  // The file under the Windows folder.
  static std::filesystem::path default_file();

  explicit Registry(std::filesystem::path file = default_file());

  // The registry as it is now; a missing file is an empty registry.
  Result<RegistryTree> load() const;
  // Loads, lets `change` work on the tree and saves the result when it
  // returns true. Fails without writing when the file is damaged or
  // cannot be read, locked or written.
  Status edit(const std::function<bool(RegistryTree&)>& change);

  const std::filesystem::path& file() const { return file_; }

 private:
  Result<RegistryTree> load_unlocked() const;
  std::filesystem::path file_;
};

}  // namespace platform::registry
