#pragma once
// Holds one reference to an interface and releases it when it goes.

#include <utility>

#include "platform/com/interfaces.h"

namespace platform::com {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller already holds.
  explicit ComPtr(T* owned) : p_(owned) {}
  ~ComPtr() { reset(); }
  ComPtr(const ComPtr& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  ComPtr& operator=(const ComPtr& other) {
    ComPtr copy(other);
    std::swap(p_, copy.p_);
    return *this;
  }
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For [out] parameters.
  void** out() {
    reset();
    return reinterpret_cast<void**>(&p_);
  }
  T** out_typed() {
    reset();
    return &p_;
  }
  void reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }

  template <class U>
  ComPtr<U> query(const Guid& iid) const {
    ComPtr<U> result;
    if (p_) p_->QueryInterface(iid, result.out());
    return result;
  }

 private:
  T* p_ = nullptr;
};

}  // namespace platform::com
