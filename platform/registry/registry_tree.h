#pragma once
// The registry in memory: a tree of keys, each with named text values (the
// name "" is the key's default value) and sub-keys. Key and value names
// compare without regard to ASCII case. Paths are key names joined by "\";
// leading and doubled separators are ignored. HKEY_CLASSES_ROOT is a view
// of HKEY_LOCAL_MACHINE\SOFTWARE\Classes.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

enum class Root { classes_root, current_user, local_machine };

struct NoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

struct Key {
  std::string name;  // as first written
  std::map<std::string, std::string, NoCaseLess> values;
  std::map<std::string, Key, NoCaseLess> subkeys;

  bool operator==(const Key&) const = default;
};

class RegistryTree {
 public:
  // The top-level key names of the roots ("HKEY_LOCAL_MACHINE", ...).
  static std::string_view root_name(Root root);
  // The full path of a key below a root, with HKEY_CLASSES_ROOT resolved.
  static std::string full_path(Root root, std::string_view path);

  // Creates the key and its missing parents; false for a path without any
  // key name or with a name the file cannot hold.
  bool create_key(Root root, std::string_view path);
  bool key_exists(Root root, std::string_view path) const;
  // Sets a value, creating the key.
  bool set_value(Root root, std::string_view path, std::string_view name, std::string_view value);
  std::optional<std::string> value(Root root, std::string_view path, std::string_view name = "") const;
  // Removes the key with everything below it; false when it did not exist.
  bool delete_tree(Root root, std::string_view path);
  std::vector<std::string> subkey_names(Root root, std::string_view path) const;

  // The whole tree by full paths, for the file.
  const Key& top() const { return top_; }
  Key& top() { return top_; }

  bool operator==(const RegistryTree&) const = default;

 private:
  const Key* find(std::string_view full) const;
  Key* find(std::string_view full);
  Key top_;
};

// Splits "A\B\\C" into its non-empty names.
std::vector<std::string> split_key_path(std::string_view path);

}  // namespace platform::registry
