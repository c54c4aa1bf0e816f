#include "platform/registry/registry_tree.h"

#include <algorithm>

namespace platform::registry {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool holdable(std::string_view name) {
  return !name.empty() &&
         std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lower(x) < lower(y); });
}

std::vector<std::string> split_key_path(std::string_view path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) names.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::string_view RegistryTree::root_name(Root root) {
  switch (root) {
    case Root::current_user:
      return "HKEY_CURRENT_USER";
    case Root::classes_root:
    case Root::local_machine:
      break;
  }
  return "HKEY_LOCAL_MACHINE";
}

std::string RegistryTree::full_path(Root root, std::string_view path) {
  std::string full(root_name(root));
  if (root == Root::classes_root) full += "\\SOFTWARE\\Classes";
  for (const std::string& name : split_key_path(path)) full += "\\" + name;
  return full;
}

const Key* RegistryTree::find(std::string_view full) const {
  const Key* key = &top_;
  for (const std::string& name : split_key_path(full)) {
    const auto it = key->subkeys.find(name);
    if (it == key->subkeys.end()) return nullptr;
    key = &it->second;
  }
  return key;
}

Key* RegistryTree::find(std::string_view full) {
  return const_cast<Key*>(static_cast<const RegistryTree*>(this)->find(full));
}

bool RegistryTree::create_key(Root root, std::string_view path) {
  const std::vector<std::string> names = split_key_path(full_path(root, path));
  if (!std::all_of(names.begin(), names.end(), holdable)) return false;
  Key* key = &top_;
  for (const std::string& name : names) {
    auto [it, inserted] = key->subkeys.try_emplace(name);
    if (inserted) it->second.name = name;
    key = &it->second;
  }
  return true;
}

bool RegistryTree::key_exists(Root root, std::string_view path) const { return find(full_path(root, path)) != nullptr; }

bool RegistryTree::set_value(Root root, std::string_view path, std::string_view name, std::string_view value) {
  if (!create_key(root, path)) return false;
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) return false;
  Key* key = find(full_path(root, path));
  key->values.insert_or_assign(std::string(name), std::string(value));
  return true;
}

std::optional<std::string> RegistryTree::value(Root root, std::string_view path, std::string_view name) const {
  const Key* key = find(full_path(root, path));
  if (!key) return std::nullopt;
  const auto it = key->values.find(name);
  if (it == key->values.end()) return std::nullopt;
  return it->second;
}

bool RegistryTree::delete_tree(Root root, std::string_view path) {
  std::vector<std::string> names = split_key_path(full_path(root, path));
  if (names.size() < 2) return false;  // the roots themselves stay
  const std::string last = names.back();
  names.pop_back();
  Key* parent = &top_;
  for (const std::string& name : names) {
    const auto it = parent->subkeys.find(name);
    if (it == parent->subkeys.end()) return false;
    parent = &it->second;
  }
  return parent->subkeys.erase(last) > 0;
}

std::vector<std::string> RegistryTree::subkey_names(Root root, std::string_view path) const {
  std::vector<std::string> names;
  if (const Key* key = find(full_path(root, path)))
    for (const auto& [name, sub] : key->subkeys) names.push_back(sub.name);
  return names;
}

}  // namespace platform::registry
