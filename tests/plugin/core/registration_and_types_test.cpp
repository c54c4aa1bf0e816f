/*
 * Checks that register_control writes the control's class key, its subkeys and its ProgID into an
 * in-memory RegistryTree, that registering twice gives the same tree, and that unregister_control
 * removes only those keys. It also checks the type library descriptions: the dual interface's
 * members with their dispatch ids, access and hidden flags, the event ids, and the library's name,
 * coclass and enum count.
 */
#include <gtest/gtest.h>

#include <set>

#include "lab/package/courseware.h"
#include "platform/com/guid.h"
#include "plugin/core/control_ids.h"
#include "plugin/core/registration.h"
#include "plugin/core/type_library.h"

using namespace plugin;
using platform::registry::RegistryTree;
using platform::registry::Root;

TEST(Registration, WritesTheClassAndProgIdAndUnregistrationRemovesThem) {
  RegistryTree tree;
  // An unrelated class key that unregistering must leave in place.
  tree.set_value(Root::classes_root, "CLSID\\{00000000-0000-0000-0000-000000000001}", "", "other");
  ASSERT_TRUE(register_control(tree, "/w/system/ACorvaneProj1.ocx"));
  const std::string clsid_key = "CLSID\\{D00E1305-4581-11D7-9E38-000021EED117}";

  const auto clsid = tree.value(Root::classes_root, "ACorvaneProj1.ACorvane\\CLSID");
  ASSERT_TRUE(clsid);
  // The ProgID's CLSID value has to parse back to the same GUID as kClsidACorvane.
  EXPECT_EQ(platform::com::parse_guid(*clsid), kClsidACorvane);
  struct Expect {
    std::string key, name, value;
  } expected[] = {
      {clsid_key, "", "ACorvane Control"},
      {clsid_key + "\\InprocServer32", "", "/w/system/ACorvaneProj1.ocx"},
      {clsid_key + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {clsid_key + "\\ProgID", "", "ACorvaneProj1.ACorvane"},
      {clsid_key + "\\MiscStatus", "", "0"},
      {clsid_key + "\\MiscStatus\\1", "", "131473"},
      {clsid_key + "\\Version", "", "1.0"},
      {clsid_key + "\\Typelib", "", platform::com::to_string(kLibId)},
      {clsid_key + "\\ToolboxBitmap32", "", "/w/system/ACorvaneProj1.ocx,1"},
      {clsid_key + "\\Control", "", ""},
      {clsid_key + "\\Verb\\0", "", "Properties,0,2"},
      {"ACorvaneProj1.ACorvane", "", "ACorvane Control"},
  };
  for (const Expect& e : expected) EXPECT_EQ(tree.value(Root::classes_root, e.key, e.name), e.value) << e.key;
  // The classes root is the machine's classes.
  EXPECT_TRUE(tree.key_exists(Root::local_machine, "SOFTWARE\\Classes\\" + clsid_key + "\\InprocServer32"));

  // Registering again on a copy must give an equal tree, so a second registration adds nothing and
  // changes nothing.
  RegistryTree twice = tree;
  ASSERT_TRUE(register_control(twice, "/w/system/ACorvaneProj1.ocx"));
  EXPECT_EQ(twice, tree);

  unregister_control(tree);
  EXPECT_FALSE(tree.key_exists(Root::classes_root, clsid_key));
  EXPECT_FALSE(tree.key_exists(Root::classes_root, "ACorvaneProj1.ACorvane"));
  EXPECT_TRUE(tree.key_exists(Root::classes_root, "CLSID\\{00000000-0000-0000-0000-000000000001}"));
  // The type library key stays after the control is unregistered.
  EXPECT_TRUE(tree.key_exists(Root::classes_root, "TypeLib\\" + platform::com::to_string(kLibId)));
}

TEST(TypeLibrary, DescribesThirtyNineMembersAndTheEvents) {
  const auto& dual = iacorvane_info();
  EXPECT_EQ(dual.members.size(), 20u);
  EXPECT_EQ(dual.vtable_slots(), 39);
  std::set<platform::com::DISPID> ids;
  // insert(...).second is false for a repeated id, so every dispatch id has to be unique.
  for (const auto& m : dual.members) EXPECT_TRUE(ids.insert(m.id).second) << m.name;
  // Enabled and Color carry the negative stock dispatch ids of the OLE standard properties, -514
  // and -501.
  struct Case {
    const char* name;
    platform::com::DISPID id;
    std::uint8_t access;
    bool hidden;
  } cases[] = {
      {"filename", kDispFileName, platform::com::kGet | platform::com::kPut, false},
      {"CAPTION", kDispCaption, platform::com::kGet | platform::com::kPut, false},
      {"Font", kDispFont, platform::com::kGet | platform::com::kPut | platform::com::kPutRef, false},
      {"Active", kDispActive, platform::com::kGet, true},
      {"Enabled", -514, platform::com::kGet | platform::com::kPut, true},
      {"Color", -501, platform::com::kGet | platform::com::kPut, false},
  };
  for (const Case& c : cases) {
    const auto* m = dual.find(std::string_view(c.name));
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->id, c.id) << c.name;
    EXPECT_EQ(m->access, c.access) << c.name;
    EXPECT_EQ(m->hidden, c.hidden) << c.name;
  }
  const auto& events = iacorvane_events_info();
  std::vector<platform::com::DISPID> event_ids;
  for (const auto& e : events.members) event_ids.push_back(e.id);
  // The event ids are compared as an ordered list, so both the gaps and the order must match.
  EXPECT_EQ(event_ids, (std::vector<platform::com::DISPID>{1, 2, 3, 5, 6, 7, 11, 16}));
  // The editor's courseware pages name the same class.
  EXPECT_EQ("{" + std::string(lab::package::kControlClassId) + "}", kClsidText);
  const auto& library = acorvane_library_info();
  EXPECT_EQ(library.name, "ACorvaneProj1");
  // coclasses[0] is read without a size check, so the library must describe at least one coclass.
  EXPECT_EQ(library.coclasses[0]->clsid, kClsidACorvane);
  EXPECT_EQ(library.enums.size(), 3u);
}
