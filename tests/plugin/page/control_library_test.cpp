#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <dlfcn.h>
#include <vector>

#include "control_fixture.h"
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/guid.h"
#include "platform/registry/registry.h"
#include "plugin/control/iacorvane.h"
#include "plugin/core/control_ids.h"
#include "plugin/page/page_host.h"

using namespace platform::com;
using platform::registry::Registry;
using platform::registry::Root;
using namespace plugin_test;

namespace {

const std::string kClsidKey = "CLSID\\{D00E1305-4581-11D7-9E38-000021EED117}";

// Registers the control library of the build in the test's registry.
void register_control() {
  prepare_machine();
  auto server = InprocServer::load(kControlLibrary);
  ASSERT_TRUE(server) << server.error();
  ASSERT_EQ((*server)->register_server(), S_OK);
}

std::shared_ptr<plugin::EmbeddedControl> create_control() {
  register_control();
  auto registry = Registry().load();
  EXPECT_TRUE(registry) << registry.error();
  auto control = plugin::create_registered_control(plugin::kClsidACorvane, *registry);
  EXPECT_TRUE(control) << control.error();
  return control ? *control : nullptr;
}

// An event or property-notify sink that records what reaches it.
class RecordingSink final : public IDispatch, public IPropertyNotifySink {
 public:
  HRESULT QueryInterface(const Guid& iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) *object = static_cast<IDispatch*>(this);
    else if (iid == IID_IPropertyNotifySink) *object = static_cast<IPropertyNotifySink*>(this);
    else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const Guid&, const char16_t* const*, std::uint32_t, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT Invoke(DISPID member, const Guid&, LCID, std::uint16_t, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                 std::uint32_t*) override {
    events.push_back(member);
    if (params && params->cArgs == 1 && params->rgvarg[0].vt == (VT_I2 | VT_BYREF)) {
      keys.push_back(*params->rgvarg[0].piVal);
      *params->rgvarg[0].piVal = replace_key;
    }
    return S_OK;
  }
  HRESULT OnChanged(DISPID id) override {
    changed.push_back(id);
    return S_OK;
  }
  HRESULT OnRequestEdit(DISPID id) override {
    requested.push_back(id);
    return refuse ? S_FALSE : S_OK;
  }

  ULONG references = 1;
  bool refuse = false;
  std::int16_t replace_key = 0;
  std::vector<DISPID> events, changed, requested;
  std::vector<std::int16_t> keys;
};

ComPtr<IConnectionPoint> point_of(IDispatch& control, const Guid& iid) {
  ComPtr<IConnectionPointContainer> container;
  control.QueryInterface(IID_IConnectionPointContainer, container.out());
  ComPtr<IConnectionPoint> point;
  if (container) container->FindConnectionPoint(iid, point.out_typed());
  return point;
}

}  // namespace

TEST(ControlLibrary, RegistersItselfAndUnregisters) {
  register_control();
  auto tree = Registry().load();
  ASSERT_TRUE(tree) << tree.error();
  const auto clsid = tree->value(Root::classes_root, "ACorvaneProj1.ACorvane\\CLSID");
  ASSERT_TRUE(clsid);
  EXPECT_EQ(parse_guid(*clsid), plugin::kClsidACorvane);
  EXPECT_EQ(tree->value(Root::classes_root, kClsidKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(tree->value(Root::classes_root, kClsidKey + "\\MiscStatus\\1"), "131473");
  EXPECT_EQ(tree->value(Root::classes_root, kClsidKey + "\\InprocServer32"),
            std::filesystem::absolute(kControlLibrary).lexically_normal().string());

  auto server = InprocServer::load(kControlLibrary);
  ASSERT_TRUE(server);
  ASSERT_EQ((*server)->unregister_server(), S_OK);
  tree = Registry().load();
  EXPECT_FALSE(tree->key_exists(Root::classes_root, kClsidKey));
  EXPECT_FALSE(tree->key_exists(Root::classes_root, "ACorvaneProj1.ACorvane"));
  EXPECT_EQ((*server)->register_server(), S_OK);
}

TEST(ControlLibrary, ExportsItsIdentifiersAndRefusesOtherClasses) {
  prepare_machine();
  auto server = InprocServer::load(kControlLibrary);
  ASSERT_TRUE(server);
  void* handle = dlopen(kControlLibrary.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  const auto* clsid = static_cast<const Guid*>(dlsym(handle, "CLSID_ACorvane"));
  ASSERT_NE(clsid, nullptr);
  EXPECT_EQ(*clsid, plugin::kClsidACorvane);
  for (const char* name : {"LIBID_ACorvaneProj1", "IID_IACorvane", "DIID_IACorvaneEvents"})
    EXPECT_NE(dlsym(handle, name), nullptr) << name;
  dlclose(handle);
  void* object = nullptr;
  EXPECT_EQ((*server)->get_class_object(IID_IDispatch, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ((*server)->can_unload_now(), S_OK);
}

TEST(ControlLibrary, PropertiesFollowTheContract) {
  auto control = create_control();
  ASSERT_TRUE(control);
  IDispatch& dispatch = *control->dispatch;

  const auto file_name = plugin::get_text_property(dispatch, "FileName");
  ASSERT_TRUE(file_name) << file_name.error();
  EXPECT_EQ(*file_name, "");
  ASSERT_TRUE(plugin::put_text_property(dispatch, "caption", "http://127.0.0.1/课件/page.htm"));
  EXPECT_EQ(*plugin::get_text_property(dispatch, "Caption"), "http://127.0.0.1/课件/page.htm");

  // The same property through the dual interface's own slots.
  ComPtr<plugin::IACorvane> dual = control->dispatch.query<plugin::IACorvane>(plugin::kIidIACorvane);
  ASSERT_TRUE(dual);
  Bstr caption;
  ASSERT_EQ(dual->get_Caption(caption.out()), S_OK);
  EXPECT_EQ(caption.utf8(), "http://127.0.0.1/课件/page.htm");
  Bstr empty;
  ASSERT_EQ(dual->get_FileName(empty.out()), S_OK);
  EXPECT_EQ(empty.length(), 0u);
  VARIANT_BOOL visible = 0;
  ASSERT_EQ(dual->get_Visible(&visible), S_OK);
  EXPECT_EQ(visible, VARIANT_TRUE);

  // A refused edit leaves the property; an allowed one is announced.
  RecordingSink watcher;
  auto notify = point_of(dispatch, IID_IPropertyNotifySink);
  ASSERT_TRUE(notify);
  std::uint32_t cookie = 0;
  ASSERT_EQ(notify->Advise(static_cast<IPropertyNotifySink*>(&watcher), &cookie), S_OK);
  watcher.refuse = true;
  Bstr refused("refused");
  EXPECT_EQ(dual->set_Caption(refused.get()), S_FALSE);
  EXPECT_EQ(*plugin::get_text_property(dispatch, "Caption"), "http://127.0.0.1/课件/page.htm");
  EXPECT_TRUE(watcher.changed.empty());
  watcher.refuse = false;
  EXPECT_EQ(dual->set_BorderWidth(3), S_OK);
  EXPECT_EQ(watcher.requested, (std::vector<DISPID>{-518, 5}));
  EXPECT_EQ(watcher.changed, std::vector<DISPID>{5});
  // FileName sends no notifications.
  watcher.requested.clear();
  EXPECT_EQ(dual->get_FileName(empty.out()), S_OK);
  EXPECT_TRUE(watcher.requested.empty());
  notify->Unadvise(cookie);
  EXPECT_EQ(watcher.references, 1u);
}

TEST(ControlLibrary, FiveEventSinksAtMostAndOnDestroyOnce) {
  auto control = create_control();
  ASSERT_TRUE(control);
  auto events = point_of(*control->dispatch, plugin::kDiidIACorvaneEvents);
  ASSERT_TRUE(events);
  RecordingSink sinks[6];
  std::uint32_t cookies[6] = {};
  for (int i = 0; i < 5; ++i) ASSERT_EQ(events->Advise(static_cast<IDispatch*>(&sinks[i]), &cookies[i]), S_OK);
  EXPECT_EQ(events->Advise(static_cast<IDispatch*>(&sinks[5]), &cookies[5]), CONNECT_E_ADVISELIMIT);

  // A key press goes to every sink in turn, each seeing what the one
  // before left in it.
  auto* form = static_cast<QWidget*>(control->embedding->Widget());
  ASSERT_NE(form, nullptr);
  for (int i = 0; i < 5; ++i) sinks[i].replace_key = static_cast<std::int16_t>('b' + i);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(form, &key);
  EXPECT_EQ(sinks[0].keys, std::vector<std::int16_t>{'a'});
  EXPECT_EQ(sinks[3].keys, std::vector<std::int16_t>{'d'});
  events.reset();
  control->embedding.reset();
  control->dispatch.reset();  // the last reference: the control goes
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(std::count(sinks[i].events.begin(), sinks[i].events.end(), 6), 1) << i;
    EXPECT_EQ(std::count(sinks[i].events.begin(), sinks[i].events.end(), 3), 0) << i;
    EXPECT_EQ(sinks[i].references, 1u) << i;
  }
  EXPECT_TRUE(sinks[5].events.empty());
}

// The control says itself, once, which file did not open and why, with
// the warning icon and its own caption; the put has nothing to add, so the
// host shows no second message.
TEST(ControlLibrary, AFileThatCannotBeOpenedIsReportedOnceByTheControl) {
  auto control = create_control();
  ASSERT_TRUE(control);
  auto* form = static_cast<QWidget*>(control->embedding->Widget());
  // Before a lab is loaded Run and the zoom buttons are disabled.
  for (const char* name : {"SpeedButton19", "SpeedButton28", "SpeedButton29"})
    EXPECT_FALSE(form->findChild<QToolButton*>(name)->isEnabled()) << name;
  MessageBoxCloser closer;
  const std::string missing = (windows_folder() / "missing.nem").string();
  const std::string page = "file://" + windows_folder().string() + "/课件.htm";
  for (const auto& [caption, name] : {std::pair<std::string, std::string>{"", missing}, {page, "missing.nem"}}) {
    closer.texts.clear();
    closer.captions.clear();
    closer.warnings.clear();
    ASSERT_TRUE(plugin::put_text_property(*control->dispatch, "Caption", caption));
    ASSERT_TRUE(plugin::put_text_property(*control->dispatch, "FileName", name));
    EXPECT_EQ(closer.texts, std::vector<std::string>{"打开文件失败！\n不能打开文件“" + missing + "”：文件或文件夹不存在"});
    EXPECT_EQ(closer.captions, std::vector<std::string>{caption.empty() ? "ACorvane" : caption});
    EXPECT_EQ(closer.warnings, std::vector<bool>{true});
  }
}
