// regsvr: loads a component library and runs its self-registration
// (DllRegisterServer), or with /u its removal (DllUnregisterServer). With
// /s it prints nothing. The exit status is 0 on success.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/com/error_info.h"
#include "platform/com/inproc_server.h"
#include "platform/com/types.h"

namespace {

struct Options {
  bool unregister = false;
  bool silent = false;
  std::string library;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "/u" || arg == "/U" || arg == "-u") options.unregister = true;
    else if (arg == "/s" || arg == "/S" || arg == "-s") options.silent = true;
    else if (options.library.empty()) options.library = arg;
    else return false;
  }
  return !options.library.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "用法：regsvr [/u] [/s] 控件文件\n");
    return 2;
  }
  auto server = platform::com::InprocServer::load(options.library);
  if (!server) {
    if (!options.silent) std::fprintf(stderr, "%s\n", server.error().c_str());
    return 3;
  }
  const char* entry = options.unregister ? "DllUnregisterServer" : "DllRegisterServer";
  const platform::com::HRESULT hr =
      options.unregister ? (*server)->unregister_server() : (*server)->register_server();
  if (platform::com::failed(hr)) {
    // The library says why through its error description (a full disk, a
    // folder without write access, a damaged registry); the code alone
    // tells a user nothing.
    const auto why = platform::com::GetErrorInfo();
    if (!options.silent) {
      if (why && !why->description.empty())
        std::fprintf(stderr, "%s 中的 %s 失败：%s\n", options.library.c_str(), entry, why->description.c_str());
      else
        std::fprintf(stderr, "%s 中的 %s 失败，返回代码 0x%08X。\n", options.library.c_str(), entry,
                     static_cast<unsigned>(hr));
    }
    return 4;
  }
  if (!options.silent) std::printf("%s 中的 %s 已成功。\n", options.library.c_str(), entry);
  return 0;
}
