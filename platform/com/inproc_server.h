#pragma once
// A component library loaded into the process: its four entry points
// DllGetClassObject, DllCanUnloadNow, DllRegisterServer and
// DllUnregisterServer. A library once loaded stays in the process, since
// objects it made (widgets, timers) may outlive the last reference to it.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/com/interfaces.h"
#include "platform/result.h"

namespace platform::com {

using GetClassObjectEntry = HRESULT (*)(const Guid& clsid, const Guid& iid, void** object);
using SimpleEntry = HRESULT (*)();

class InprocServer {
 public:
  // Loads the library and finds its entry points; an error names the file
  // and what is missing.
  static Result<std::shared_ptr<InprocServer>> load(const std::filesystem::path& library);
  ~InprocServer();
  InprocServer(const InprocServer&) = delete;
  InprocServer& operator=(const InprocServer&) = delete;

  HRESULT get_class_object(const Guid& clsid, const Guid& iid, void** object) const;
  HRESULT can_unload_now() const;
  // Unavailable entries answer E_NOTIMPL.
  HRESULT register_server() const;
  HRESULT unregister_server() const;
  const std::filesystem::path& path() const { return path_; }

 private:
  InprocServer() = default;

  std::filesystem::path path_;
  void* handle_ = nullptr;
  GetClassObjectEntry get_class_object_ = nullptr;
  SimpleEntry can_unload_now_ = nullptr;
  SimpleEntry register_server_ = nullptr;
  SimpleEntry unregister_server_ = nullptr;
};

}  // namespace platform::com
