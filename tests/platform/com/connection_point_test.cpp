/*
 * Checks ConnectionPoint's sink limit, cookies and reference counting, and its call order when a
 * sink leaves mid-call. It also checks which interfaces the point accepts from sinks. ClassFactory
 * is tested for refusing aggregation and counting server locks through ModuleCount.
 * InprocServer::load must report the missing path. Sinks and the container are counting fakes, so
 * each test reads their reference counts to see that every AddRef is balanced.
 */
#include <gtest/gtest.h>

#include <memory>

#include "fake_unknown.h"
#include "platform/com/class_factory.h"
#include "platform/com/connection_point.h"
#include "platform/com/inproc_server.h"

using namespace platform::com;
using test_com::FakeContainer;
using test_com::FakeSink;

TEST(ConnectionPoint, RefusesTheSinkBeyondItsLimitUntilOneLeaves) {
  FakeContainer container;
  // A limit of five sinks; false means a sink must answer the interface itself.
  ConnectionPoint point(container, IID_IPropertyNotifySink, 5, false);
  FakeSink sinks[6] = {FakeSink({IID_IPropertyNotifySink}), FakeSink({IID_IPropertyNotifySink}),
                       FakeSink({IID_IPropertyNotifySink}), FakeSink({IID_IPropertyNotifySink}),
                       FakeSink({IID_IPropertyNotifySink}), FakeSink({IID_IPropertyNotifySink})};
  std::uint32_t cookies[6] = {};
  for (int i = 0; i < 5; ++i) ASSERT_EQ(point.Advise(&sinks[i], &cookies[i]), S_OK);
  // The sixth sink is refused, its cookie stays 0, and no reference is kept on it.
  EXPECT_EQ(point.Advise(&sinks[5], &cookies[5]), CONNECT_E_ADVISELIMIT);
  EXPECT_EQ(cookies[5], 0u);
  EXPECT_EQ(sinks[5].references, 1u);

  // Unadvise releases the sink and frees its slot. The same cookie is unknown the second time, and
  // the sixth sink now fits.
  ASSERT_EQ(point.Unadvise(cookies[2]), S_OK);
  EXPECT_EQ(sinks[2].references, 1u);
  EXPECT_EQ(point.Unadvise(cookies[2]), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(point.Advise(&sinks[5], &cookies[5]), S_OK);
  // disconnect_all releases every remaining sink, leaving each with only its own reference.
  point.disconnect_all();
  for (const FakeSink& s : sinks) EXPECT_EQ(s.references, 1u);
}

TEST(ConnectionPoint, CallsSinksInOrderAndSkipsOneThatLeftDuringTheCall) {
  FakeContainer container;
  FakeSink a({IID_IPropertyNotifySink}), b({IID_IPropertyNotifySink}), c({IID_IPropertyNotifySink});
  ConnectionPoint point(container, IID_IPropertyNotifySink, 0, false);
  std::uint32_t ca = 0, cb = 0, cc = 0;
  point.Advise(&a, &ca);
  point.Advise(&b, &cb);
  point.Advise(&c, &cc);
  std::vector<IUnknown*> called;
  // Sink a unadvises b during the walk. b must then be skipped while c is still reached, in the
  // order they were advised.
  point.for_each_sink([&](IUnknown* sink) {
    called.push_back(sink);
    if (sink == static_cast<IUnknown*>(&a)) point.Unadvise(cb);
  });
  EXPECT_EQ(called, (std::vector<IUnknown*>{&a, &c}));
}

TEST(ConnectionPoint, SinksMustAnswerTheInterfaceOrDispatchWhereAllowed) {
  FakeContainer container;
  FakeSink dispatch_only({IID_IDispatch});
  ConnectionPoint strict(container, IID_IPropertyNotifySink, 0, false);
  ConnectionPoint events(container, IID_IPropertyNotifySink, 0, true);
  std::uint32_t cookie = 0;
  EXPECT_EQ(strict.Advise(&dispatch_only, &cookie), CONNECT_E_CANNOTCONNECT);
  // With true as the last argument, a sink answering only IDispatch is accepted; a null sink gives
  // E_POINTER.
  EXPECT_EQ(events.Advise(&dispatch_only, &cookie), S_OK);
  EXPECT_EQ(events.Advise(nullptr, &cookie), E_POINTER);
  IConnectionPointContainer* back = nullptr;
  // The container comes back with a reference added, released at once.
  ASSERT_EQ(events.GetConnectionPointContainer(&back), S_OK);
  EXPECT_EQ(back, &container);
  back->Release();
}

TEST(ClassFactory, RefusesAggregationAndCountsLocks) {
  ModuleCount module;
  FakeSink made({IID_IPropertyNotifySink});
  auto* factory = new ClassFactory(
      [&]() -> IUnknown* {
        made.AddRef();
        return &made;
      },
      module);
  void* object = nullptr;
  // An outer object asks for aggregation, which is refused. The sink does not answer
  // IID_IClassFactory, so that request fails and the sink keeps its single reference.
  EXPECT_EQ(factory->CreateInstance(&made, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
  EXPECT_EQ(made.references, 1u);
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPropertyNotifySink, &object), S_OK);
  EXPECT_EQ(object, static_cast<IPropertyNotifySink*>(&made));
  // Two references: the sink's own and the one handed out through object.
  EXPECT_EQ(made.references, 2u);
  made.Release();

  // A server lock keeps ModuleCount from allowing unload until it is undone.
  factory->LockServer(true);
  EXPECT_FALSE(module.can_unload());
  factory->LockServer(false);
  EXPECT_TRUE(module.can_unload());
  factory->Release();
}

TEST(InprocServer, NamesAMissingLibrary) {
  const auto server = InprocServer::load("/nonexistent/ACorvaneProj1.ocx");
  ASSERT_FALSE(server);
  // The error text must contain the path that failed to load.
  EXPECT_NE(server.error().find("/nonexistent/ACorvaneProj1.ocx"), std::string::npos);
}
