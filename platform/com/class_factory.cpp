/*
 * Makes objects of one class on request through create_ and hands back the asked-for interface,
 * refusing aggregation. The factory counts its own references and deletes itself at zero.
 * LockServer forwards to the shared module count.
 */
#include "platform/com/class_factory.h"

#include <utility>

namespace platform::com {

ClassFactory::ClassFactory(Create create, ModuleCount& module) : create_(std::move(create)), module_(module) {}

HRESULT ClassFactory::QueryInterface(const Guid& iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IClassFactory) {
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG ClassFactory::AddRef() { return ++references_; }

ULONG ClassFactory::Release() {
  // The count is read before deletion, since members cannot be touched afterwards.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, const Guid& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  IUnknown* created = create_();
  if (!created) return E_OUTOFMEMORY;
  const HRESULT hr = created->QueryInterface(iid, object);
  // Drops the creation reference, so on success the caller holds the only one, and on failure none
  // remains.
  created->Release();
  return hr;
}

HRESULT ClassFactory::LockServer(bool lock) {
  if (lock) module_.lock();
  else module_.unlock();
  return S_OK;
}

}  // namespace platform::com
