// The control library's exported entry points and identifiers.

#include <dlfcn.h>

#include <filesystem>

#include "platform/com/class_factory.h"
#include "platform/com/error_info.h"
#include "platform/registry/registry.h"
#include "plugin/control/acorvane_impl.h"
#include "plugin/core/control_ids.h"
#include "plugin/core/registration.h"

using namespace platform::com;

// Unmangled C names with default visibility, so a host can find them by name even when the rest of
// the library is hidden.
#define CORVANE_EXPORT extern "C" __attribute__((visibility("default")))

// The identifiers are exported as data so clients can refer to these symbols rather than repeat
// the values.
CORVANE_EXPORT const Guid LIBID_ACorvaneProj1 = plugin::kLibId;
CORVANE_EXPORT const Guid IID_IACorvane = plugin::kIidIACorvane;
CORVANE_EXPORT const Guid DIID_IACorvaneEvents = plugin::kDiidIACorvaneEvents;
CORVANE_EXPORT const Guid CLSID_ACorvane = plugin::kClsidACorvane;

namespace {

// A function-local static gives one counter for the whole library, built on first use and shared
// by every factory and object, so DllCanUnloadNow sees them all.
ModuleCount& module_count() {
  static ModuleCount count;
  return count;
}

// The full path of this library as it was loaded.
std::string library_path() {
  Dl_info info{};
  // dladdr on an address inside this library names the file it was loaded from; a failure yields
  // an empty path, which DllRegisterServer turns into SELFREG_E_CLASS.
  if (dladdr(reinterpret_cast<void*>(&module_count), &info) == 0 || !info.dli_fname) return {};
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(info.dli_fname, ec);
  // A relative load name is made absolute against the current directory; if that fails, the name
  // is kept as dladdr gave it.
  return ec ? std::string(info.dli_fname) : absolute.lexically_normal().string();
}

}  // namespace

CORVANE_EXPORT HRESULT DllGetClassObject(const Guid& clsid, const Guid& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != plugin::kClsidACorvane) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new ClassFactory([]() -> IUnknown* { return static_cast<plugin::IACorvane*>(
                                                           new plugin::TACorvaneImpl(module_count())); },
                                   module_count());
  // The factory is released right after the query, so after a successful query the caller's
  // reference is what keeps it alive.
  const HRESULT hr = factory->QueryInterface(iid, object);
  factory->Release();
  return hr;
}

CORVANE_EXPORT HRESULT DllCanUnloadNow() { return module_count().can_unload() ? S_OK : S_FALSE; }

CORVANE_EXPORT HRESULT DllRegisterServer() {
  const std::string path = library_path();
  if (path.empty()) return SELFREG_E_CLASS;
  platform::registry::Registry registry;
  const platform::Status written = registry.edit(
      [&](platform::registry::RegistryTree& tree) { return plugin::register_control(tree, path); });
  if (!written) {
    SetErrorInfo({IID_NULL, std::string(plugin::kProgId), written.error()});
    return SELFREG_E_CLASS;
  }
  return S_OK;
}

CORVANE_EXPORT HRESULT DllUnregisterServer() {
  platform::registry::Registry registry;
  const platform::Status written = registry.edit([](platform::registry::RegistryTree& tree) {
    // Unregistering reports success unconditionally; only the registry edit itself can fail.
    plugin::unregister_control(tree);
    return true;
  });
  if (!written) {
    SetErrorInfo({IID_NULL, std::string(plugin::kProgId), written.error()});
    return SELFREG_E_CLASS;
  }
  return S_OK;
}
