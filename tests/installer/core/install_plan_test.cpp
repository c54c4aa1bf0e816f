/*
 * Drives installer::install against a scratch folder tree under the test output directory, with
 * recorded message boxes, a recording shell and program runner, and a registry kept in a file,
 * then checks the files copied, the programs started and the registry keys written. InstallFixture
 * builds a fresh source tree and folder set for each test name, wiping any earlier run, and hands
 * one RecordingProcesses object to the installer as both shell and runner, so a single list shows
 * registration and page opening in call order. The tests cover a full install and its repeat, a
 * control that cannot be replaced, missing sources, a failing copy, an unreadable registry, failed
 * registrations and two installers running at once. The last test checks the install folder the
 * build assembles, not a fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "installer/core/install_plan.h"
#include "platform/line_list.h"

namespace fs = std::filesystem;
using installer::InstallEnd;
using platform::registry::Registry;
using platform::registry::Root;

namespace {

// The key under which the tests expect each component category as a subkey with an empty value; it
// is joined with a backslash and a category name to read each value.
const std::string kCategories =
    "\\SOFTWARE\\Classes\\CLSID\\{D00E1305-4581-11D7-9E38-000021EED117}\\Implemented Categories";

// Missing parent folders are created first so fixtures can place a file at any depth; the ofstream
// is a temporary, so it is flushed and closed at the end of the statement, before anything reads
// the file back.
void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every regular file below a folder with its bytes, by relative path.
std::map<std::string, std::string> tree_of(const fs::path& root) {
  // A sorted map makes two trees compare equal with operator== whatever order the directory
  // iterator yields, and keys are paths relative to root such as "res/white/sb100.bmp".
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = *platform::read_file_bytes(entry);
  return files;
}

// The page opened and the registration tool run, in one list.
class RecordingProcesses final : public platform::Shell, public platform::ProgramRunner {
 public:
  // Only logs the file and reports success.
  bool open(const std::string& file) override {
    calls.push_back("open " + file);
    return true;
  }
  bool start_program(const std::string& program, const std::vector<std::string>& args) override {
    calls.push_back(call_text("start", program, args));
    return true;
  }
  // The timeout is ignored and run_result is returned as set by the test, which is how the
  // registration cases fake exit codes, signals, a hang or a program that never started.
  platform::ProgramRun run(const std::string& program, const std::vector<std::string>& args,
                           std::chrono::milliseconds) override {
    calls.push_back(call_text("run", program, args));
    return run_result;
  }

  std::vector<std::string> calls;
  // The default is the same result SlowRegistration returns, which the tests treat as a successful
  // registration; the failure cases differ from it in the flags, code and signal fields.
  platform::ProgramRun run_result{true, true, 0, 0, false, {}, {}};

 private:
  // Joins verb, program and each argument with single spaces: verb "run", the registration program
  // and one argument, the control path, give "run <program> <control>", the form the expectations
  // spell out.
  static std::string call_text(const char* verb, const std::string& program, const std::vector<std::string>& args) {
    std::string call = std::string(verb) + " " + program;
    for (const auto& a : args) call += " " + a;
    return call;
  }
};

struct InstallFixture {
  // Each fixture lives in its own folder named after the test and is removed first, so leftovers
  // from an earlier run cannot enter the tree comparisons; the registry is a file inside the
  // fixture's windows folder.
  explicit InstallFixture(const std::string& name)
      : root(fs::path(CORVANE_TEST_OUTPUT_DIR) / "installer" / name), registry(root / "windows" / "registry.reg") {
    fs::remove_all(root);
    // The last two entries are the programs the installer names for registration and for opening
    // the page; they never run, since RecordingProcesses only records them.
    folders = {root / "source", root / "windows", root / "windows" / "system", "/opt/plugset/regsvr",
               "/opt/plugset/corvane-page"};
    // The top-level res files, the white and balance subfolders and the sound file are expected in
    // the installed tree; the dotfile and the extra subfolder are not, as the first test's
    // expected map shows.
    write_file(folders.source / "res" / "allyp.txt", "reagents\r\n");
    write_file(folders.source / "res" / "sb100.bmp", std::string("BM\0\1\2", 5));
    write_file(folders.source / "res" / ".hidden", "not copied");
    write_file(folders.source / "res" / "extra" / "deep.bmp", "not copied");
    write_file(folders.source / "res" / "white" / "sb100.bmp", "white picture");
    write_file(folders.source / "res" / "balance" / "b_base.bmp", "balance picture");
    write_file(folders.source / "sound" / "bubble.wav", "RIFF....");
    write_file(folders.source / "ACorvaneProj1.ocx", "control v2");
    write_file(folders.source / "libplatform_com.so", "library v2");
    write_file(folders.source / "1.htm", "<html></html>");
  }

  // The same RecordingProcesses serves as shell and program runner, so shell.calls holds
  // registration runs and page opens in the order they happened.
  InstallEnd install() { return installer::install(folders, {&messages, &shell, &shell, &registry}); }
  std::vector<std::string> shown() const {
    std::vector<std::string> texts;
    for (const auto& m : messages.shown) texts.push_back(m.text);
    return texts;
  }
  // Tests seed this path with an old control or with a folder to see whether the installer
  // replaces it.
  fs::path installed_control() const { return folders.system / "ACorvaneProj1.ocx"; }

  fs::path root;
  installer::InstallFolders folders;
  platform::RecordingMessageBoxes messages;
  RecordingProcesses shell;
  Registry registry;
};

}  // namespace

TEST(Install, CopiesDataReplacesTheControlRegistersAndOpensThePage) {
  InstallFixture f("complete");
  write_file(f.installed_control(), "control v1");
  // The old control "control v1" must be overwritten by the source's "control v2" for the install
  // to count as complete.
  ASSERT_EQ(f.install(), InstallEnd::complete);
  EXPECT_TRUE(f.shown().empty());

  const std::map<std::string, std::string> expected = {
      {"res/allyp.txt", "reagents\r\n"},      {"res/sb100.bmp", std::string("BM\0\1\2", 5)},
      {"res/white/sb100.bmp", "white picture"}, {"res/balance/b_base.bmp", "balance picture"},
      {"sound/bubble.wav", "RIFF...."},
  };
  EXPECT_EQ(tree_of(f.folders.windows / "tovasksoft" / "corvane"), expected);
  EXPECT_EQ(*platform::read_file_bytes(f.installed_control()), "control v2");
  EXPECT_EQ(*platform::read_file_bytes(f.folders.system / "libplatform_com.so"), "library v2");
  // No staging copy left: the control, its library and the install lock.
  EXPECT_EQ(tree_of(f.folders.system).size(), 3u);
  // The lock file remains after the install and is one of the three files counted above.
  EXPECT_TRUE(fs::exists(installer::install_lock_file(f.folders.system)));

  EXPECT_EQ(f.shell.calls, (std::vector<std::string>{
                               "run /opt/plugset/regsvr " + f.installed_control().string(),
                               "start /opt/plugset/corvane-page " + (f.folders.source / "1.htm").string(),
                           }));
  // The tree is checked before use, so an unreadable registry ends the test instead of being
  // dereferenced.
  const auto tree = f.registry.load();
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->subkey_names(Root::local_machine, kCategories), installer::component_categories());
  for (const std::string& category : installer::component_categories())
    EXPECT_EQ(tree->value(Root::local_machine, kCategories + "\\" + category), "") << category;

  // A second install gives the same tree and registry.
  const auto files_before = tree_of(f.root / "windows");
  // Installing again over its own result must leave the windows folder byte for byte the same, so
  // replacing the control and writing the categories add nothing on a repeat.
  ASSERT_EQ(f.install(), InstallEnd::complete);
  EXPECT_EQ(tree_of(f.root / "windows"), files_before);
}

TEST(Install, AControlThatCannotBeReplacedStopsBeforeRegistration) {
  InstallFixture f("in-use");
  // A folder in the control's place cannot be replaced by a file.
  write_file(f.installed_control() / "held", "in use");
  // A folder cannot be overwritten by a file, so replacement fails; the data copy has already
  // happened (the sound file exists) but nothing is run, no registry file is written and the
  // folder stays.
  ASSERT_EQ(f.install(), InstallEnd::control_in_use);
  EXPECT_EQ(f.shown(), std::vector<std::string>{"删除旧版本插件失败，请检查是否正在使用中"});
  EXPECT_TRUE(f.shell.calls.empty());
  EXPECT_FALSE(fs::exists(f.registry.file()));
  EXPECT_TRUE(fs::exists(f.folders.windows / "tovasksoft" / "corvane" / "sound" / "bubble.wav"));
  EXPECT_TRUE(fs::exists(f.installed_control() / "held"));
}

TEST(Install, MissingPartsAndAReadOnlyRegistry) {
  {
    InstallFixture f("empty-folder");
    // An empty sound folder and a missing balance folder are not errors: the install completes
    // silently and still makes both calls.
    fs::remove_all(f.folders.source / "sound");
    fs::create_directories(f.folders.source / "sound");
    fs::remove_all(f.folders.source / "res" / "balance");
    EXPECT_EQ(f.install(), InstallEnd::complete);
    EXPECT_TRUE(f.shown().empty());
    EXPECT_EQ(f.shell.calls.size(), 2u);
  }
  // Either missing plug-in file stops the install before anything is replaced: the old control
  // keeps its bytes and the library is not copied on its own.
  for (const char* missing : {"ACorvaneProj1.ocx", "libplatform_com.so"}) {
    InstallFixture f(std::string("no-") + missing);
    fs::remove(f.folders.source / missing);
    write_file(f.installed_control(), "control v1");
    EXPECT_EQ(f.install(), InstallEnd::control_missing);
    EXPECT_EQ(f.shown(), std::vector<std::string>{"找不到插件文件 " + std::string(missing) + "，安装没有完成。"});
    EXPECT_TRUE(f.messages.shown.at(0).warning);
    EXPECT_TRUE(f.shell.calls.empty());
    EXPECT_EQ(*platform::read_file_bytes(f.installed_control()), "control v1");
    EXPECT_FALSE(fs::exists(f.folders.system / "libplatform_com.so"));
  }
  {
    InstallFixture f("copy-fails");
    // A folder where a sound file should go: that copy fails and is named,
    // and the install goes on.
    fs::create_directories(f.folders.windows / "tovasksoft" / "corvane" / "sound" / "bubble.wav" / "x");
    EXPECT_EQ(f.install(), InstallEnd::complete);
    ASSERT_EQ(f.shown().size(), 1u);
    // The message is a heading line followed by the source path of each file whose copy failed.
    EXPECT_EQ(f.shown()[0], "下列文件没有复制成功：\n" + (f.folders.source / "sound" / "bubble.wav").string());
    EXPECT_EQ(f.shell.calls.size(), 2u);
  }
  {
    InstallFixture f("read-only-registry");
    // A registry that cannot be read or written.
    fs::create_directories(f.registry.file() / "locked");
    EXPECT_EQ(f.install(), InstallEnd::complete);
    EXPECT_EQ(f.shown(), std::vector<std::string>{"error"});
    ASSERT_EQ(f.shell.calls.size(), 2u);
    // calls[1] is the page open, since calls[0] is the registration run.
    EXPECT_NE(f.shell.calls[1].find("1.htm"), std::string::npos);
  }
}

// A registration that fails is said with its reason, and neither the
// categories nor the page (which could only say 控件没有注册) follow.
TEST(Install, AFailedRegistrationIsShownInsteadOfOpeningThePage) {
  // Each case pairs a faked registration result with the exact warning expected; the case name
  // goes into the fixture name so each case starts from a fresh folder.
  struct Case {
    const char* what;
    platform::ProgramRun run;
    std::string shown;
  } const cases[] = {
      {"own words",
       {true, true, 4, 0, false, "/w/ACorvaneProj1.ocx 中的 DllRegisterServer 失败：无法写入注册表：磁盘空间不足\n", {}},
       "控件注册失败：/w/ACorvaneProj1.ocx 中的 DllRegisterServer 失败：无法写入注册表：磁盘空间不足"},
      {"crashed", {true, false, -1, 7, false, {}, {}}, "控件注册失败：regsvr 异常结束（信号 7）"},
      {"silent failure", {true, true, 3, 0, false, {}, {}}, "控件注册失败：regsvr 返回代码 3"},
      {"hung", {true, false, -1, 9, true, {}, {}}, "控件注册失败：regsvr 没有在限定时间内结束"},
      {"not started",
       {false, false, -1, 0, false, {}, "不能启动 /opt/plugset/regsvr：文件或文件夹不存在"},
       "控件注册失败：不能启动 /opt/plugset/regsvr：文件或文件夹不存在"},
  };
  for (const Case& c : cases) {
    InstallFixture f(std::string("registration-") + c.what);
    f.shell.run_result = c.run;
    EXPECT_EQ(f.install(), InstallEnd::registration_failed) << c.what;
    EXPECT_EQ(f.shown(), std::vector<std::string>{c.shown}) << c.what;
    EXPECT_TRUE(f.messages.shown.at(0).warning) << c.what;
    // After any failed registration the run is the only recorded call and no registry file exists,
    // so categories and the page both wait on a successful registration.
    EXPECT_EQ(f.shell.calls, std::vector<std::string>{"run /opt/plugset/regsvr " + f.installed_control().string()})
        << c.what;
    EXPECT_FALSE(fs::exists(f.registry.file())) << c.what;
  }
}

namespace {

// A registration tool that takes its time and checks, while it runs, that
// the control it was given is whole and that no other installer is in the
// middle of replacing or registering at the same moment.
class SlowRegistration final : public platform::ProgramRunner {
 public:
  // The counter and flag belong to the test and are shared by both installer threads, while each
  // thread builds its own SlowRegistration.
  SlowRegistration(std::atomic<int>& inside, std::atomic<bool>& overlapped, std::string expected)
      : inside_(inside), overlapped_(overlapped), expected_(std::move(expected)) {}
  platform::ProgramRun run(const std::string&, const std::vector<std::string>& args,
                           std::chrono::milliseconds) override {
    // Counting in before the 30 ms sleep and out after it leaves a window: if the other thread
    // enters meanwhile, inside_ reaches 2 and overlapped_ stays set for the rest of the test.
    if (++inside_ > 1) overlapped_ = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // args.at(0) is the installed control; comparing it with the full expected bytes mid-run
    // catches a file the other installer is still copying.
    const auto bytes = platform::read_file_bytes(args.at(0));
    // Once any run sees a missing or different file, whole stays false.
    whole = whole && bytes && *bytes == expected_;
    --inside_;
    return {true, true, 0, 0, false, {}, {}};
  }
  bool whole = true;

 private:
  std::atomic<int>& inside_;
  std::atomic<bool>& overlapped_;
  std::string expected_;
};

}  // namespace

TEST(Install, TwoInstallersAtOnceTakeTurns) {
  InstallFixture f("two-at-once");
  // A 2 MiB control makes each copy take long enough that unguarded installers would show a torn
  // file or overlapping runs.
  const std::string control(2 * 1024 * 1024, 'c');
  write_file(f.folders.source / "ACorvaneProj1.ocx", control);
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  auto installer = [&](std::vector<std::string>& shown, bool& whole, InstallEnd& end) {
    platform::RecordingMessageBoxes messages;
    SlowRegistration shell(inside, overlapped, control);
    // Each thread opens its own Registry on the same file, so anything the two share passes
    // through that file rather than through one object.
    Registry registry(f.registry.file());
    // Five rounds per thread raise the chance of interleaving; the loop stops at the first result
    // other than complete, which end then keeps.
    for (int round = 0; round < 5; ++round) {
      // No shell is given here, only the slow runner, and every round is still expected to
      // complete.
      end = installer::install(f.folders, {&messages, nullptr, &shell, &registry});
      if (end != InstallEnd::complete) break;
    }
    for (const auto& m : messages.shown) shown.push_back(m.text);
    whole = shell.whole;
  };
  std::vector<std::string> shown_a, shown_b;
  bool whole_a = false, whole_b = false;
  InstallEnd end_a{}, end_b{};
  std::thread a(installer, std::ref(shown_a), std::ref(whole_a), std::ref(end_a));
  std::thread b(installer, std::ref(shown_b), std::ref(whole_b), std::ref(end_b));
  a.join();
  b.join();
  EXPECT_EQ(end_a, InstallEnd::complete);
  EXPECT_EQ(end_b, InstallEnd::complete);
  EXPECT_TRUE(shown_a.empty() && shown_b.empty());
  EXPECT_TRUE(whole_a && whole_b);
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(*platform::read_file_bytes(f.installed_control()), control);
  EXPECT_EQ(tree_of(f.folders.system).size(), 3u);
  const auto tree = f.registry.load();
  ASSERT_TRUE(tree);
  // Seven category subkeys after up to ten installs means repeated registrations add no
  // duplicates.
  EXPECT_EQ(tree->subkey_names(Root::local_machine, kCategories).size(), 7u);
}

// The install folder the build assembles holds what the control reads and
// what the installer starts, and none of the editor's compile inputs (the
// player program and the two picture archives are no part of the plug-in).
TEST(Install, TheAssembledInstallFolderShipsOnlyThePlugInsFiles) {
  // This is the folder the build produced next to the data, not a fixture, so the test checks real
  // build output.
  const fs::path plugset = fs::path(CORVANE_DATA_DIR) / "plugset";
  for (const char* present : {"ACorvaneProj1.ocx", "libplatform_com.so", "regsvr", "corvane-page", "1.htm", "1.nem", "res/allyp.txt", "res/allfcs.txt",
                              "res/guti.bmp", "res/muwen.jpg", "res/sb100.bmp", "res/white/sb100.bmp",
                              "res/balance/b_weight_5.bmp", "sound/bubble.wav"})
    EXPECT_TRUE(fs::is_regular_file(plugset / present)) << present;
  for (const char* absent : {"res/chemexe.tm", "res/res001.obj", "res/res002.obj"})
    EXPECT_FALSE(fs::exists(plugset / absent)) << absent;
}
