/*
 * Implements one connection point whose sinks live in a vector in connection order, each keyed by
 * a cookie counting up from 1. Advise stores the interface pointer returned by the sink's
 * QueryInterface, which carries its own reference; Unadvise and disconnect_all give that reference
 * back. Reference counting is passed to the owning container, so the point lives exactly as long
 * as its owner.
 */
#include "platform/com/connection_point.h"

#include <algorithm>

namespace platform::com {

ConnectionPoint::ConnectionPoint(IConnectionPointContainer& owner, const Guid& iid, std::size_t max_sinks,
                                 bool accept_dispatch)
    : owner_(owner), iid_(iid), max_sinks_(max_sinks), accept_dispatch_(accept_dispatch) {}

// Any sinks still connected are released here, so their references do not leak past the owner.
ConnectionPoint::~ConnectionPoint() { disconnect_all(); }

HRESULT ConnectionPoint::QueryInterface(const Guid& iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// There is no count of its own: the returned number is the owner's count.
ULONG ConnectionPoint::AddRef() { return owner_.AddRef(); }

ULONG ConnectionPoint::Release() { return owner_.Release(); }

HRESULT ConnectionPoint::GetConnectionInterface(Guid* iid) {
  if (!iid) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  // The caller receives an added reference to the owner and must release it.
  owner_.AddRef();
  *container = &owner_;
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, std::uint32_t* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  // With max_sinks_ 1 and one sink connected, 1 >= 1 refuses the second Advise.
  if (max_sinks_ != 0 && sinks_.size() >= max_sinks_) return CONNECT_E_ADVISELIMIT;
  void* pointer = nullptr;
  if (failed(sink->QueryInterface(iid_, &pointer)) || !pointer) {
    // A failed QueryInterface may have written the pointer, so it is reset before the IDispatch
    // attempt.
    pointer = nullptr;
    if (!accept_dispatch_ || failed(sink->QueryInterface(IID_IDispatch, &pointer)) || !pointer)
      return CONNECT_E_CANNOTCONNECT;
  }
  *cookie = next_cookie_++;
  sinks_.push_back({*cookie, static_cast<IUnknown*>(pointer)});
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(std::uint32_t cookie) {
  const auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie; });
  if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
  IUnknown* pointer = it->pointer;
  // Erased before Release, because Release may run sink code that reads or changes the list.
  sinks_.erase(it);
  pointer->Release();
  return S_OK;
}

void ConnectionPoint::for_each_sink(const std::function<void(IUnknown*)>& call) {
  // Cookies rather than positions: a sink may disconnect itself or another.
  std::vector<std::uint32_t> cookies;
  for (const Sink& s : sinks_) cookies.push_back(s.cookie);
  for (std::uint32_t cookie : cookies) {
    const auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie; });
    if (it == sinks_.end()) continue;
    IUnknown* pointer = it->pointer;
    // The extra reference keeps the sink alive if it disconnects itself inside `call`.
    pointer->AddRef();
    call(pointer);
    pointer->Release();
  }
}

void ConnectionPoint::disconnect_all() {
  std::vector<Sink> sinks;
  // Swapping empties sinks_ before any Release, so code a Release runs sees no sinks and cannot
  // release one twice.
  sinks.swap(sinks_);
  for (const Sink& s : sinks) s.pointer->Release();
}

}  // namespace platform::com
