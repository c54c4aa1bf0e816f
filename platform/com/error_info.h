#pragma once
// The error description of the last failed call on this thread: the object
// sets it before returning a failure, the caller takes it afterwards.

#include <optional>
#include <string>

#include "platform/com/guid.h"

namespace platform::com {

struct ErrorInfo {
  Guid iid;                 // the interface whose call failed
  std::string source;       // the object's programmatic identifier
  std::string description;  // UTF-8 text for the user
};

void SetErrorInfo(ErrorInfo info);
void ClearErrorInfo();
// Takes the description (it is cleared); nothing when none was set.
std::optional<ErrorInfo> GetErrorInfo();

}  // namespace platform::com
