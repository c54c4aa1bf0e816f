/*
 * Holds at most one error description per thread: setting overwrites it, and getting moves it out
 * and leaves nothing behind.
 */
#include "platform/com/error_info.h"

#include <utility>

namespace platform::com {

namespace {
thread_local std::optional<ErrorInfo> last_error;
}

void SetErrorInfo(ErrorInfo info) { last_error = std::move(info); }

void ClearErrorInfo() { last_error.reset(); }

std::optional<ErrorInfo> GetErrorInfo() {
  std::optional<ErrorInfo> taken = std::move(last_error);
  last_error.reset();
  return taken;
}

}  // namespace platform::com
