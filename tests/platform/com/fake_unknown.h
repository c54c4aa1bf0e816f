/*
 * Test doubles whose Release only counts down, so they can live on the stack while tests read
 * references to see each AddRef matched. FakeSink hands out itself for its listed interfaces,
 * while FakeContainer answers no interface and has no connection points.
 */
#pragma once
// A reference-counted object for the tests that answers a chosen set of
// interfaces and records property notifications.

#include <set>
#include <string>
#include <vector>

#include "platform/com/interfaces.h"

namespace test_com {

using namespace platform::com;

class FakeSink final : public IPropertyNotifySink {
 public:
  explicit FakeSink(std::vector<Guid> answers = {IID_IUnknown}) : answers_(std::move(answers)) {}
  HRESULT QueryInterface(const Guid& iid, void** object) override {
    // IID_IUnknown is checked inside the loop, so it succeeds only when answers_ lists at least
    // one interface. Every success hands out the IPropertyNotifySink pointer with a reference
    // added.
    for (const Guid& g : answers_)
      if (g == iid || iid == IID_IUnknown) {
        *object = static_cast<IPropertyNotifySink*>(this);
        AddRef();
        return S_OK;
      }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT OnChanged(DISPID id) override {
    changed.push_back(id);
    return S_OK;
  }
  HRESULT OnRequestEdit(DISPID id) override {
    requested.push_back(id);
    // Each edit request is recorded; setting refuse makes the answer S_FALSE.
    return refuse ? S_FALSE : S_OK;
  }

  // Starts at 1 for the owner, so a balanced test ends back at 1.
  ULONG references = 1;
  bool refuse = false;
  std::vector<DISPID> changed, requested;

 private:
  std::vector<Guid> answers_;
};

// A container whose references are only counted.
class FakeContainer final : public IConnectionPointContainer {
 public:
  HRESULT QueryInterface(const Guid&, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  // Always reports that no such connection point exists.
  HRESULT FindConnectionPoint(const Guid&, IConnectionPoint**) override { return CONNECT_E_NOCONNECTION; }
  ULONG references = 1;
};

}  // namespace test_com
