#pragma once
// A value or an error text; what every reader in the lower layers returns.
// Both types are [[nodiscard]]: a failure nobody looks at is a failure
// reported as success, so dropping one must be written out as (void) with
// the reason beside it.

#include <optional>
#include <string>
#include <utility>

namespace platform {

struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(std::move(error.message)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T& operator*() const& { return *value_; }
  T& operator*() & { return *value_; }
  const T* operator->() const { return &*value_; }
  T* operator->() { return &*value_; }
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

// Success or an error text, for operations without a value. A success may
// carry a note the user should read (what else the operation changed).
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : failed_(true), error_(std::move(error.message)) {}
  static Status success() { return Status(); }
  static Status success_with_note(std::string note) {
    Status s;
    s.note_ = std::move(note);
    return s;
  }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }
  const std::string& note() const { return note_; }

 private:
  bool failed_ = false;
  std::string error_;
  std::string note_;
};

}  // namespace platform
