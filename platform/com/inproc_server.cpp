/*
 * Loads a component library with dlopen and resolves its entry points by name. RTLD_NOW makes
 * unresolved symbols fail at load time, and RTLD_NODELETE keeps the code mapped after dlclose.
 * Only DllGetClassObject is required; a missing optional entry is stored as null, and its wrapper
 * answers a fixed code instead. Loader messages are turned into the program's own wording.
 */
#include "platform/com/inproc_server.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/error_text.h"

namespace platform::com {

namespace {

// The loader's English reason in Chinese, keeping the name it gives.
std::string load_failure(const char* why) {
  // A null reason from dlerror is treated as empty text.
  const std::string text = why ? why : "";
  constexpr std::string_view kMissing = ": cannot open shared object file";
  if (const auto at = text.find(kMissing); at != std::string::npos) {
    // The library name lies between the ": " before the marker and the marker. For "a.so:
    // libb.so.1: cannot open shared object file" the name is "libb.so.1".
    const auto start = text.rfind(": ", at == 0 ? 0 : at - 1);
    const std::string name = text.substr(start == std::string::npos ? 0 : start + 2,
                                         at - (start == std::string::npos ? 0 : start + 2));
    return "找不到它需要的库 " + std::filesystem::path(name).filename().string();
  }
  if (text.find("undefined symbol") != std::string::npos) return "它需要的库版本不符（" + text + "）";
  if (text.find("invalid ELF header") != std::string::npos || text.find("file too short") != std::string::npos)
    return "这不是一个控件库文件";
  return "不能载入（" + text + "）";
}

}  // namespace

Result<std::shared_ptr<InprocServer>> InprocServer::load(const std::filesystem::path& library) {
  // Built with new, because the constructor is private and unreachable from make_shared.
  std::shared_ptr<InprocServer> server(new InprocServer());
  server->path_ = library;
  // Asked first, so the reason is the system's in Chinese, not the
  // loader's English.
  if (::access(library.c_str(), R_OK) != 0) return Error{"无法加载 " + library.string() + "：" + reason_of(errno)};
  server->handle_ = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  // handle_ is null here, so destroying the server skips dlclose.
  if (!server->handle_) return Error{"无法加载 " + library.string() + "：" + load_failure(dlerror())};
  auto find = [&](const char* name) { return dlsym(server->handle_, name); };
  server->get_class_object_ = reinterpret_cast<GetClassObjectEntry>(find("DllGetClassObject"));
  server->can_unload_now_ = reinterpret_cast<SimpleEntry>(find("DllCanUnloadNow"));
  server->register_server_ = reinterpret_cast<SimpleEntry>(find("DllRegisterServer"));
  server->unregister_server_ = reinterpret_cast<SimpleEntry>(find("DllUnregisterServer"));
  // Returning the error destroys the server and calls dlclose, but RTLD_NODELETE keeps the library
  // mapped.
  if (!server->get_class_object_) return Error{library.string() + " 没有入口 DllGetClassObject"};
  return server;
}

InprocServer::~InprocServer() {
  if (handle_) dlclose(handle_);
}

HRESULT InprocServer::get_class_object(const Guid& clsid, const Guid& iid, void** object) const {
  // There is no null check, because load fails unless this entry was found.
  return get_class_object_(clsid, iid, object);
}

// With no entry, S_FALSE answers that the library must stay.
HRESULT InprocServer::can_unload_now() const { return can_unload_now_ ? can_unload_now_() : S_FALSE; }

HRESULT InprocServer::register_server() const { return register_server_ ? register_server_() : E_NOTIMPL; }

HRESULT InprocServer::unregister_server() const { return unregister_server_ ? unregister_server_() : E_NOTIMPL; }

}  // namespace platform::com
