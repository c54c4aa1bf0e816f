#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/line_list.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

using namespace platform::registry;

namespace {

std::filesystem::path fresh_folder(const std::string& name) {
  const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "registry" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

const char* kClsidKey = "CLSID\\{D00E1305-4581-11D7-9E38-000021EED117}";

}  // namespace

TEST(RegistryTree, ClassesRootIsAViewOfTheMachinesClasses) {
  RegistryTree tree;
  ASSERT_TRUE(tree.set_value(Root::classes_root, std::string(kClsidKey) + "\\InprocServer32", "ThreadingModel",
                             "Apartment"));
  EXPECT_EQ(tree.value(Root::local_machine,
                       "\\SOFTWARE\\Classes\\CLSID\\{d00e1305-4581-11d7-9e38-000021eed117}\\InprocServer32",
                       "threadingmodel"),
            "Apartment");
  EXPECT_EQ(tree.subkey_names(Root::local_machine, "SOFTWARE\\Classes"), std::vector<std::string>{"CLSID"});
  EXPECT_FALSE(tree.value(Root::current_user, std::string("SOFTWARE\\Classes\\") + kClsidKey));
  EXPECT_FALSE(tree.create_key(Root::local_machine, "SOFTWARE\\bad\nname"));
}

TEST(RegistryTree, DeleteTreeRemovesEverythingBelowAndOnlyThat) {
  RegistryTree tree;
  tree.set_value(Root::classes_root, std::string(kClsidKey) + "\\Verb\\0", "", "Properties,0,2");
  tree.set_value(Root::classes_root, "ACorvaneProj1.ACorvane\\CLSID", "", "{x}");
  EXPECT_TRUE(tree.delete_tree(Root::classes_root, kClsidKey));
  EXPECT_FALSE(tree.key_exists(Root::classes_root, kClsidKey));
  EXPECT_TRUE(tree.key_exists(Root::classes_root, "CLSID"));
  EXPECT_TRUE(tree.key_exists(Root::classes_root, "ACorvaneProj1.ACorvane\\CLSID"));
  EXPECT_FALSE(tree.delete_tree(Root::classes_root, kClsidKey));
  EXPECT_FALSE(tree.delete_tree(Root::local_machine, ""));
}

TEST(RegistryFile, RoundTripsAwkwardNamesAndValues) {
  RegistryTree tree;
  tree.set_value(Root::local_machine, "SOFTWARE\\Classes\\[odd] \"key\"", "", "");
  tree.set_value(Root::local_machine, "SOFTWARE\\Classes\\[odd] \"key\"", "q\"\\", "line\r\n\ttab\x01 中文");
  tree.set_value(Root::current_user, "Software\\Corvane", "path", "C:\\windows\\temp\\");
  tree.create_key(Root::local_machine, "SOFTWARE\\Empty");
  const std::string text = write_registry_text(tree);
  const auto read = read_registry_text(text, "t");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, tree);
  EXPECT_EQ(write_registry_text(*read), text);
}

TEST(RegistryFile, RefusesDamagedFilesNamingTheLine) {
  RegistryTree tree;
  tree.set_value(Root::classes_root, kClsidKey, "", "ACorvane Control");
  const std::string good = write_registry_text(tree);
  struct Case {
    const char* what;
    std::string text;
    const char* line;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 8), "第 7 行"},
      {"wrong header", "REGEDIT4\n" + good.substr(good.find('\n') + 1), "第 1 行"},
      {"wrong key count", good.substr(0, good.rfind("END")) + "END 9\n", "第 8 行"},
      {"value before any key", "CORVANE REGISTRY 1\n@=\"x\"\nEND 0\n", "第 2 行"},
      {"unclosed quote", "CORVANE REGISTRY 1\n[A]\n@=\"x\nEND 1\n", "第 3 行"},
      {"same key twice", "CORVANE REGISTRY 1\n[A]\n[A]\nEND 2\n", "第 3 行"},
      {"bad escape", "CORVANE REGISTRY 1\n[A]\n@=\"\\q\"\nEND 1\n", "第 3 行"},
      {"text after the end", good + "[B]\n", "第 8 行"},
      {"empty", "", "第 1 行"},
  };
  for (const Case& c : cases) {
    const auto read = read_registry_text(c.text, "/w/registry.reg");
    ASSERT_FALSE(read) << c.what;
    EXPECT_NE(read.error().find("注册表文件已损坏：/w/registry.reg"), std::string::npos) << c.what;
    EXPECT_NE(read.error().find(c.line), std::string::npos) << c.what << ": " << read.error();
  }
}

TEST(Registry, EditsPersistAndADamagedFileIsNeverOverwritten) {
  const auto dir = fresh_folder("persist");
  Registry registry(dir / "registry.reg");
  const auto empty = registry.load();
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->top().subkeys.empty());

  ASSERT_TRUE(registry.edit([](RegistryTree& t) { return t.set_value(Root::classes_root, kClsidKey, "", "A"); }));
  EXPECT_EQ(Registry(dir / "registry.reg").load()->value(Root::classes_root, kClsidKey), "A");

  // A change that declines to save writes nothing.
  const auto before = platform::read_file_bytes(dir / "registry.reg");
  ASSERT_TRUE(registry.edit([](RegistryTree& t) {
    t.delete_tree(Root::classes_root, "CLSID");
    return false;
  }));
  EXPECT_EQ(*platform::read_file_bytes(dir / "registry.reg"), *before);

  std::ofstream(dir / "registry.reg", std::ios::app) << "garbage\n";
  const auto damaged_bytes = platform::read_file_bytes(dir / "registry.reg");
  const auto refused = registry.edit([](RegistryTree& t) { return t.create_key(Root::local_machine, "X"); });
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("注册表文件已损坏"), std::string::npos);
  EXPECT_EQ(*platform::read_file_bytes(dir / "registry.reg"), *damaged_bytes);
}

TEST(Registry, ConcurrentWritersLoseNothing) {
  const auto dir = fresh_folder("concurrent");
  const auto file = dir / "registry.reg";
  auto writer = [&](const std::string& prefix) {
    Registry registry(file);
    for (int i = 0; i < 20; ++i)
      ASSERT_TRUE(registry.edit([&](RegistryTree& t) {
        return t.set_value(Root::local_machine, "SOFTWARE\\" + prefix + std::to_string(i), "", "v");
      }));
  };
  std::thread a(writer, "a"), b(writer, "b");
  a.join();
  b.join();
  const auto tree = Registry(file).load();
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->subkey_names(Root::local_machine, "SOFTWARE").size(), 40u);
}
