#include "platform/registry/registry.h"

#include <system_error>

#include "platform/error_text.h"
#include "platform/file_lock.h"
#include "platform/folders.h"
#include "platform/line_list.h"
#include "platform/registry/registry_file.h"

namespace platform::registry {

namespace {

std::filesystem::path lock_file(const std::filesystem::path& file) {
  auto lock = file;
  lock += ".lock";
  return lock;
}

}  // namespace

std::filesystem::path Registry::default_file() { return windows_folder() / "registry.reg"; }

Registry::Registry(std::filesystem::path file) : file_(std::move(file)) {}

Result<RegistryTree> Registry::load_unlocked() const {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return RegistryTree{};
  auto bytes = read_file_bytes(file_);
  if (!bytes) return Error{"无法读取注册表：" + bytes.error()};
  // An empty file holds no keys yet (a disk that filled up, or a file made
  // by hand): it reads as an empty registry and the next change fills it.
  if (bytes->empty()) return RegistryTree{};
  return read_registry_text(*bytes, file_.string());
}

Result<RegistryTree> Registry::load() const {
  // Readers take the lock too, so they never see a half-finished change.
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  FileLock lock(lock_file(file_));
  return load_unlocked();
}

Status Registry::edit(const std::function<bool(RegistryTree&)>& change) {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) return Error{"无法写入注册表：" + cannot_create_folder(file_.parent_path(), ec.value())};
  FileLock lock(lock_file(file_));
  if (!lock.held()) return Error{"无法锁定注册表：" + lock.failure()};
  auto tree = load_unlocked();
  if (!tree) return Error{tree.error()};
  if (!change(*tree)) return Status::success();
  Status written = write_file_atomic(file_, write_registry_text(*tree));
  if (!written) return Error{"无法写入注册表：" + written.error()};
  return written;
}

}  // namespace platform::registry
