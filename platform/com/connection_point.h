#pragma once
// One outgoing interface of an object: hosts connect their sinks with
// Advise and disconnect them with Unadvise; the object calls every sink in
// the order they connected. A connection point lives inside its object and
// counts its references on the object.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/com/interfaces.h"

namespace platform::com {

class ConnectionPoint final : public IConnectionPoint {
 public:
  // `max_sinks` 0: no limit. A sink is asked for `iid`; when it answers
  // only IDispatch and `accept_dispatch` is set (event interfaces are
  // dispatch interfaces), the IDispatch is kept instead.
  ConnectionPoint(IConnectionPointContainer& owner, const Guid& iid, std::size_t max_sinks, bool accept_dispatch);
  ~ConnectionPoint();
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;

  HRESULT QueryInterface(const Guid& iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetConnectionInterface(Guid* iid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override;
  HRESULT Unadvise(std::uint32_t cookie) override;

  const Guid& iid() const { return iid_; }
  std::size_t sink_count() const { return sinks_.size(); }
  // Calls `call` on each connected sink (the pointer is of the interface
  // asked for, or IDispatch). A sink that disconnects during the call is
  // skipped from then on.
  void for_each_sink(const std::function<void(IUnknown*)>& call);
  // Releases every sink (the object is going away).
  void disconnect_all();

 private:
  struct Sink {
    std::uint32_t cookie;
    IUnknown* pointer;
  };

  IConnectionPointContainer& owner_;
  Guid iid_;
  std::size_t max_sinks_;
  bool accept_dispatch_;
  std::uint32_t next_cookie_ = 1;
  std::vector<Sink> sinks_;
};

}  // namespace platform::com
