#pragma once
// A class factory for one class: CreateInstance makes a new object and asks
// it for the interface wanted; aggregation is not offered.

#include <atomic>
#include <functional>

#include "platform/com/interfaces.h"
#include "platform/com/module_count.h"

namespace platform::com {

class ClassFactory final : public IClassFactory {
 public:
  // `create` returns a new object holding one reference, or null.
  using Create = std::function<IUnknown*()>;

  ClassFactory(Create create, ModuleCount& module);

  HRESULT QueryInterface(const Guid& iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) override;
  HRESULT LockServer(bool lock) override;

 private:
  ~ClassFactory() = default;

  Create create_;
  ModuleCount& module_;
  std::atomic<ULONG> references_{1};
};

}  // namespace platform::com
