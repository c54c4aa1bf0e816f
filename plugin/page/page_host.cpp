/*
 * Lets the page host fetch a page and drive the controls it embeds. read_page reads a local file
 * directly or, for an address that resolves as a download, runs an HTTP get under a local event
 * loop into a temporary file named for this process. create_registered_control finds a class's
 * server library in the registry, loads it and builds an instance through its class factory;
 * put_text_property, get_text_property and run_assignments then reach that instance's properties
 * by name through IDispatch.
 */
#include "plugin/page/page_host.h"

#include <QEventLoop>
#include <unistd.h>

#include "platform/com/error_info.h"
#include "platform/com/variant.h"
#include "platform/folders.h"
#include "platform/http/http_client.h"
#include "platform/line_list.h"
#include "platform/qt/qt_services.h"
#include "plugin/core/address_resolution.h"

namespace plugin {

using namespace platform::com;
using platform::registry::Root;

// Errors name the class at each step in turn: no registered server path, a server that fails to
// load, no class object, no instance, or an instance without IEmbeddedWidget.
platform::Result<std::shared_ptr<EmbeddedControl>> create_registered_control(
    const Guid& clsid, const platform::registry::RegistryTree& registry) {
  const std::string key = "CLSID\\" + to_string(clsid) + "\\InprocServer32";
  const auto library = registry.value(Root::classes_root, key);
  if (!library || library->empty()) return platform::Error{"控件没有注册：" + to_string(clsid)};
  auto server = InprocServer::load(*library);
  if (!server) return platform::Error{server.error()};

  auto control = std::make_shared<EmbeddedControl>();
  control->server = *server;
  ComPtr<IClassFactory> factory;
  if (failed(control->server->get_class_object(clsid, IID_IClassFactory, factory.out())) || !factory)
    return platform::Error{"控件库中没有这个控件：" + to_string(clsid)};
  if (failed(factory->CreateInstance(nullptr, IID_IDispatch, control->dispatch.out())) || !control->dispatch)
    return platform::Error{"无法创建控件：" + to_string(clsid)};
  control->embedding = control->dispatch.query<IEmbeddedWidget>(IID_IEmbeddedWidget);
  if (!control->embedding) return platform::Error{"控件不能嵌入页面：" + to_string(clsid)};
  return control;
}

namespace {

// A target counts as a web address when resolving it with an empty caption asks for a download;
// anything else is read as a file path.
bool is_web_address(const std::string& target) {
  return resolve_courseware_address("", target).kind == AddressKind::download;
}

}  // namespace

platform::http::TimeLimits page_time_limits() {
  platform::http::TimeLimits limits;
  limits.connect = std::chrono::seconds(15);
  limits.idle = std::chrono::seconds(20);
  limits.total = std::chrono::seconds(60);
  return limits;
}

platform::Result<std::string> read_page(const std::string& target,
                                        const std::function<void(std::int64_t, std::int64_t)>& progress) {
  if (!is_web_address(target)) {
    auto bytes = platform::read_file_bytes(target);
    if (!bytes) return platform::Error{"打开文件失败！\n" + bytes.error()};
    return bytes;
  }
  platform::QtTimer timer;
  platform::http::HttpClient http(timer);
  http.limits = page_time_limits();
  // The loop runs until success, failure or an invalid host quits it; ok tells success apart from
  // the other two.
  QEventLoop loop;
  bool ok = false;
  http.events.on_success = [&](platform::http::Command) {
    ok = true;
    loop.quit();
  };
  http.events.on_failure = [&](platform::http::Command, const std::string&) { loop.quit(); };
  http.events.on_invalid_host = [&] { loop.quit(); };
  if (progress) http.events.on_packet_received = progress;
  // A page file of this program's own, so two page hosts never read each
  // other's page.
  const auto target_file = platform::temp_folder() / ("corvane-page-" + std::to_string(::getpid()) + ".htm");
  const auto failed = [&] { return platform::Error{"网络连接失败：\n" + target + "\n" + http.failure_reason()}; };
  if (!http.get(target, target_file)) return failed();
  loop.exec();
  // The temporary file is removed after it is read, and the read's own result, success or error,
  // is returned.
  if (!ok) return failed();
  auto bytes = platform::read_file_bytes(target_file);
  std::error_code ec;
  std::filesystem::remove(target_file, ec);
  return bytes;
}

std::string page_location(const std::string& target) {
  return is_web_address(target) ? target : location_of_path(target);
}

std::string location_of_path(const std::filesystem::path& page) {
  std::error_code ec;
  std::string path = std::filesystem::absolute(page, ec).lexically_normal().string();
  std::string out = "file://";
  for (char c : path) {
    if (c == ' ') out += "%20";
    else out += c;
  }
  return out;
}

namespace {

platform::Result<DISPID> dispid_of(IDispatch& control, const std::string& name) {
  const std::u16string wide = utf16_from_utf8(name);
  const char16_t* names[] = {wide.c_str()};
  DISPID id = DISPID_UNKNOWN;
  // One name is looked up with locale 0; an unknown name becomes a message that names the
  // property.
  if (failed(control.GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return platform::Error{"控件没有属性 " + name};
  return id;
}

std::string failure_text(HRESULT hr, EXCEPINFO& exception) {
  std::string text = exception.bstrDescription ? utf8_from_bstr(exception.bstrDescription) : std::string();
  // Both EXCEPINFO strings are freed here, after the description has been taken, so no caller has
  // to release them.
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrSource);
  if (text.empty()) {
    char code[16];
    // With no description, the HRESULT is shown as 0x followed by eight upper-case hex digits.
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    text = std::string("控件返回错误 ") + code;
  }
  return text;
}

}  // namespace

platform::Status put_text_property(IDispatch& control, const std::string& name, const std::string& value) {
  const auto id = dispid_of(control, name);
  if (!id) return platform::Error{id.error()};
  Variant argument(variant_string(value));
  // IDispatch expects a property put to pass its one argument as the named argument
  // DISPID_PROPERTYPUT.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params;
  params.rgvarg = argument.get();
  params.cArgs = 1;
  params.rgdispidNamedArgs = &named;
  params.cNamedArgs = 1;
  EXCEPINFO exception;
  const HRESULT hr = control.Invoke(*id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, &exception, nullptr);
  if (failed(hr)) return platform::Error{failure_text(hr, exception)};
  return platform::Status::success();
}

platform::Result<std::string> get_text_property(IDispatch& control, const std::string& name) {
  const auto id = dispid_of(control, name);
  if (!id) return platform::Error{id.error()};
  DISPPARAMS none;
  Variant result;
  EXCEPINFO exception;
  const HRESULT hr =
      control.Invoke(*id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.get(), &exception, nullptr);
  if (failed(hr)) return platform::Error{failure_text(hr, exception)};
  // A get that succeeds with anything other than a string, such as a number, is refused with a
  // message naming the property.
  if (result->vt != VT_BSTR) return platform::Error{"属性 " + name + " 不是文字"};
  return utf8_from_bstr(result->bstrVal);
}

// Assignments for object_id run in page order and stop at the first failing put, leaving earlier
// puts applied; each assignment from location.href receives location.
platform::Status run_assignments(IDispatch& control, const PageDocument& page, const std::string& object_id,
                                 const std::string& location) {
  for (const PageAssignment& a : page.assignments) {
    if (a.object_id != object_id) continue;
    const platform::Status done = put_text_property(control, a.property, a.from_location ? location : a.text);
    if (!done) return done;
  }
  return platform::Status::success();
}

}  // namespace plugin
