#include "platform/com/inproc_server.h"

#include <dlfcn.h>

namespace platform::com {

Result<std::shared_ptr<InprocServer>> InprocServer::load(const std::filesystem::path& library) {
  std::shared_ptr<InprocServer> server(new InprocServer());
  server->path_ = library;
  server->handle_ = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!server->handle_) {
    const char* why = dlerror();
    return Error{"无法加载 " + library.string() + (why ? std::string("：") + why : std::string())};
  }
  auto find = [&](const char* name) { return dlsym(server->handle_, name); };
  server->get_class_object_ = reinterpret_cast<GetClassObjectEntry>(find("DllGetClassObject"));
  server->can_unload_now_ = reinterpret_cast<SimpleEntry>(find("DllCanUnloadNow"));
  server->register_server_ = reinterpret_cast<SimpleEntry>(find("DllRegisterServer"));
  server->unregister_server_ = reinterpret_cast<SimpleEntry>(find("DllUnregisterServer"));
  if (!server->get_class_object_) return Error{library.string() + " 没有入口 DllGetClassObject"};
  return server;
}

InprocServer::~InprocServer() {
  if (handle_) dlclose(handle_);
}

HRESULT InprocServer::get_class_object(const Guid& clsid, const Guid& iid, void** object) const {
  return get_class_object_(clsid, iid, object);
}

HRESULT InprocServer::can_unload_now() const { return can_unload_now_ ? can_unload_now_() : S_FALSE; }

HRESULT InprocServer::register_server() const { return register_server_ ? register_server_() : E_NOTIMPL; }

HRESULT InprocServer::unregister_server() const { return unregister_server_ ? unregister_server_() : E_NOTIMPL; }

}  // namespace platform::com
