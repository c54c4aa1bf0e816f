/*
 * Checks the shipped plug-in folder as real programs: the build's plugset folder is copied into a
 * temporary machine outside the build tree, WINDIR points at a fresh windows folder, and
 * installer::install runs with the real ProcessRunner, so the real registration tool writes the
 * registry file. readelf and ldd output is parsed to check that library search paths are relative
 * and that every library resolves outside the build tree. One test spawns the page host offscreen
 * and watches its extracted courseware and its /proc maps. The last test runs the registration
 * tool directly against broken registries, a file size limit and a read-only folder and reads its
 * error text.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "installer/core/install_plan.h"
#include "platform/line_list.h"
#include "platform/program_run.h"
#include "platform/registry/registry.h"

// Declared for posix_spawn, which takes the environment explicitly; passing it hands the child the
// QT_QPA_PLATFORM value set just before.
extern char** environ;

namespace fs = std::filesystem;
using installer::InstallEnd;
using platform::registry::Registry;
using platform::registry::Root;

namespace {

const fs::path kBin = CORVANE_DATA_DIR;
// The parent of the data folder, the prefix that no resolved library or mapping may fall under.
const fs::path kBuild = fs::path(CORVANE_DATA_DIR).parent_path();
// Read under the classes root; registration counts as done when this value holds the installed
// control's path.
const std::string kInprocServer = "CLSID\\{D00E1305-4581-11D7-9E38-000021EED117}\\InprocServer32";

// Runs the command through the shell and appends all of its standard output in 4 KiB blocks; if
// popen fails the text is empty, which the parsers turn into no entries.
std::string output_of(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;) out.append(block, n);
    ::pclose(pipe);
  }
  return out;
}

// Single quotes keep paths with spaces as one shell word.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

bool is_elf(const fs::path& file) {
  // A file shorter than four bytes leaves zeros in magic, so it never matches the ELF signature.
  char magic[4] = {};
  std::ifstream(file, std::ios::binary).read(magic, 4);
  return std::string(magic, 4) == "\x7f" "ELF";
}

std::vector<fs::path> elf_files(const fs::path& root) {
  std::vector<fs::path> files;
  // Every regular file anywhere below root counts, including ones in subfolders.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && is_elf(entry.path())) files.push_back(entry.path());
  return files;
}

// The library search paths a binary names (RPATH and RUNPATH), as readelf
// shows them: "Library runpath: [$ORIGIN:/somewhere]".
std::vector<std::string> search_paths(const fs::path& binary) {
  std::vector<std::string> paths;
  const std::string text = output_of("readelf -d " + quoted(binary) + " 2>/dev/null");
  // "Library r" matches both the rpath and the runpath lines; at is moved one past each match so
  // the next search finds the following line.
  for (std::size_t at = 0; (at = text.find("Library r", at)) != std::string::npos; ++at) {
    const std::size_t open = text.find('[', at), close = text.find(']', at);
    if (open == std::string::npos || close == std::string::npos) break;
    std::string list = text.substr(open + 1, close - open - 1);
    // start may equal the size so an empty or colon-ended list still yields an entry:
    // "[$ORIGIN:/x]" gives "$ORIGIN" and "/x", and "[]" gives "", which then fails the $ORIGIN
    // check.
    for (std::size_t start = 0; start <= list.size();) {
      const std::size_t colon = std::min(list.find(':', start), list.size());
      paths.push_back(list.substr(start, colon - start));
      start = colon + 1;
    }
  }
  return paths;
}

// Where the loader finds each library a binary needs ("name" -> path).
std::map<std::string, std::string> resolved_libraries(const fs::path& binary) {
  std::map<std::string, std::string> found;
  // Standard error is merged so lines such as "libx.so => not found" are parsed too; their path is
  // "not found", which never lies under the build folder.
  const std::string text = output_of("ldd " + quoted(binary) + " 2>&1");
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // Lines without " => ", such as the loader's own line, are skipped.
    const std::size_t arrow = line.find(" => ");
    if (arrow == std::string::npos) continue;
    // Leading whitespace is dropped from the name: "\tlibplatform_com.so => /a/libplatform_com.so
    // (0x…)" gives name "libplatform_com.so" and, after cutting at " (", path
    // "/a/libplatform_com.so".
    const std::string name = line.substr(line.find_first_not_of(" \t"), arrow - line.find_first_not_of(" \t"));
    std::string path = line.substr(arrow + 4);
    path = path.substr(0, path.find(" ("));
    found[name] = path;
  }
  return found;
}

// The trailing slash keeps a sibling folder whose name only starts with the build folder's name
// from counting as inside it.
bool under(const std::string& path, const fs::path& folder) { return path.rfind(folder.string() + "/", 0) == 0; }

// A copy of the install folder and a Windows folder, both outside the
// build tree, as on a machine that never saw the build.
struct Machine {
  // The process id and name in the folder keep concurrent test processes and separate tests apart.
  explicit Machine(const std::string& name)
      : root(fs::temp_directory_path() / ("corvane-plugset-" + std::to_string(::getpid()) + "-" + name)) {
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(kBin / "plugset", source, fs::copy_options::recursive);
    // WINDIR is then set for the whole process, so child programs such as the registration tool
    // inherit it and use this machine's windows folder.
    fs::create_directories(windows);
    ::setenv("WINDIR", windows.c_str(), 1);
  }
  // The error_code overload keeps cleanup from throwing inside the destructor.
  ~Machine() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // The registration tool and page host are taken from the copy, so nothing is run from the build
  // tree.
  installer::InstallFolders folders() const {
    return {source, windows, windows / "system", source / "regsvr", source / "corvane-page"};
  }
  // Each call builds its own runner and registry object, so concurrent installs share only the
  // files on disk.
  InstallEnd install(platform::MessageBoxes& messages, platform::Shell& shell) const {
    platform::ProcessRunner runner;
    Registry registry(windows / "registry.reg");
    return installer::install(folders(), {&messages, &shell, &runner, &registry});
  }
  // nullopt when the registry file cannot be loaded; otherwise the InprocServer32 value, which the
  // tests compare with the installed control's path.
  std::optional<std::string> registered_library() const {
    const auto tree = Registry(windows / "registry.reg").load();
    if (!tree) return std::nullopt;
    return tree->value(Root::classes_root, kInprocServer);
  }
  fs::path installed_control() const { return windows / "system" / "ACorvaneProj1.ocx"; }

  fs::path root;
  // Members initialise in declaration order, so root is set before source and windows are built
  // from it.
  fs::path source = root / "plugset";
  fs::path windows = root / "windows";
};

std::vector<std::string> texts(const platform::RecordingMessageBoxes& messages) {
  std::vector<std::string> out;
  for (const auto& m : messages.shown) out.push_back(m.text);
  return out;
}

}  // namespace

// No shipped program or library names an absolute folder to load
// libraries from: only folders relative to itself.
TEST(InstalledBinaries, NameNoAbsoluteLibraryFolder) {
  const std::vector<fs::path> binaries = elf_files(kBin);
  // Each listed program must be among the ELF files found, so the search path check below cannot
  // pass on an empty or incomplete list.
  for (const char* shipped : {"plugset/Plugset", "plugset/regsvr", "plugset/corvane-page", "plugset/ACorvaneProj1.ocx",
                              "plugset/libplatform_com.so"})
    EXPECT_NE(std::find(binaries.begin(), binaries.end(), kBin / shipped), binaries.end()) << shipped;
  // A binary with no search paths passes; any path it names must begin with $ORIGIN.
  for (const fs::path& binary : binaries)
    for (const std::string& path : search_paths(binary))
      EXPECT_TRUE(path.rfind("$ORIGIN", 0) == 0) << binary << " names " << path;
}

// Installs from a copied install folder in several states; the real
// registration tool runs from the copy.
TEST(InstallFolder, LayoutsInstallOrSayWhyNot) {
  struct Layout {
    const char* what;
    std::function<void(Machine&)> prepare;
    InstallEnd end;
    std::string message;  // a part of the one message shown, "" for none
    bool registered;
  } const layouts[] = {
      {"moved", [](Machine&) {}, InstallEnd::complete, "", true},
      {"library missing", [](Machine& m) { fs::remove(m.source / "libplatform_com.so"); }, InstallEnd::control_missing,
       "找不到插件文件 libplatform_com.so，安装没有完成。", false},
      {"damaged registry",
       [](Machine& m) { std::ofstream(m.windows / "registry.reg") << "CORVANE REGISTRY 1\n[A]\n"; },
       InstallEnd::registration_failed, "控件注册失败：", false},
      {"empty registry", [](Machine& m) { std::ofstream(m.windows / "registry.reg") << ""; }, InstallEnd::complete, "",
       true},
  };
  for (const Layout& layout : layouts) {
    // The layout's index in the array names its machine folder, giving each layout a fresh copy.
    Machine machine(std::string("layout-") + std::to_string(&layout - layouts));
    layout.prepare(machine);
    platform::RecordingMessageBoxes messages;
    platform::RecordingShell shell;
    EXPECT_EQ(machine.install(messages, shell), layout.end) << layout.what;
    const std::vector<std::string> shown = texts(messages);
    if (layout.message.empty()) {
      EXPECT_TRUE(shown.empty()) << layout.what << ": " << (shown.empty() ? "" : shown[0]);
    } else {
      ASSERT_EQ(shown.size(), 1u) << layout.what;
      EXPECT_NE(shown[0].find(layout.message), std::string::npos) << layout.what << ": " << shown[0];
    }
    // The registry names the installed control only for layouts where registration succeeded;
    // otherwise the value must be absent.
    EXPECT_EQ(machine.registered_library(),
              layout.registered ? std::optional<std::string>(machine.installed_control().string()) : std::nullopt)
        << layout.what;
    EXPECT_EQ(shell.calls.size(), layout.registered ? 1u : 0u) << layout.what;  // the page only after a registration
  }
}

TEST(InstallFolder, ADamagedRegistryIsNamedWithTheLineInTheRegistrationMessage) {
  Machine machine("damaged");
  // The expected message takes this text as damaged at its third line.
  std::ofstream(machine.windows / "registry.reg") << "CORVANE REGISTRY 1\n[A]\n";
  platform::RecordingMessageBoxes messages;
  platform::RecordingShell shell;
  ASSERT_EQ(machine.install(messages, shell), InstallEnd::registration_failed);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].warning);
  EXPECT_NE(messages.shown[0].text.find("注册表文件已损坏：" + (machine.windows / "registry.reg").string() + "（第 3 行）"),
            std::string::npos)
      << messages.shown[0].text;
}

TEST(InstallFolder, TwoInstallersAtOnceBothSucceed) {
  Machine machine("two");
  // Both threads install into the same machine folders with their own message boxes and shells, so
  // only the files and the registry on disk are shared.
  auto installer = [&](InstallEnd& end, std::vector<std::string>& shown) {
    platform::RecordingMessageBoxes messages;
    platform::RecordingShell shell;
    end = machine.install(messages, shell);
    shown = texts(messages);
  };
  InstallEnd end_a{}, end_b{};
  std::vector<std::string> shown_a, shown_b;
  std::thread a(installer, std::ref(end_a), std::ref(shown_a));
  std::thread b(installer, std::ref(end_b), std::ref(shown_b));
  a.join();
  b.join();
  EXPECT_EQ(end_a, InstallEnd::complete);
  EXPECT_EQ(end_b, InstallEnd::complete);
  // at(0) is evaluated only when the expectation fails, that is when the list is not empty.
  EXPECT_TRUE(shown_a.empty()) << shown_a.at(0);
  EXPECT_TRUE(shown_b.empty()) << shown_b.at(0);
  EXPECT_EQ(machine.registered_library(), machine.installed_control().string());
  EXPECT_EQ(*platform::read_file_bytes(machine.installed_control()),
            *platform::read_file_bytes(machine.source / "ACorvaneProj1.ocx"));
}

// The copied programs and the installed control load the shared library
// from their own folders, although a library still lies at the path in
// the build tree that they once named; nothing resolves into the build
// tree.
TEST(InstallFolder, CopiedProgramsLoadNothingFromTheBuildTree) {
  // The library must still exist in the build tree, so resolving to the copy proves the programs
  // do not fall back to the build.
  ASSERT_TRUE(fs::exists(kBin / "libplatform_com.so"));
  Machine machine("resolve");
  platform::RecordingMessageBoxes messages;
  platform::RecordingShell shell;
  ASSERT_EQ(machine.install(messages, shell), InstallEnd::complete);
  const std::pair<fs::path, fs::path> expected[] = {
      {machine.source / "regsvr", machine.source},
      {machine.source / "corvane-page", machine.source},
      {machine.source / "Plugset", machine.source},
      {machine.installed_control(), machine.windows / "system"},
  };
  // Each binary must find the library in its own folder: the programs in the copied source, the
  // control in the system folder.
  for (const auto& [binary, folder] : expected) {
    const auto libraries = resolved_libraries(binary);
    ASSERT_TRUE(libraries.count("libplatform_com.so")) << binary;
    EXPECT_EQ(libraries.at("libplatform_com.so"), (folder / "libplatform_com.so").string()) << binary;
    for (const auto& [name, path] : libraries) EXPECT_FALSE(under(path, kBuild)) << binary << ": " << name << " " << path;
  }
}

// A copy of the install folder installs, and the page host it starts plays
// the demonstration page with the control from the system folder, mapping
// nothing of the build tree.
TEST(InstallFolder, AMovedFolderInstallsAndPlaysTheDemonstrationPage) {
  Machine machine("play");
  platform::RecordingMessageBoxes messages;
  platform::RecordingShell shell;
  ASSERT_EQ(machine.install(messages, shell), InstallEnd::complete);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0], "start " + (machine.source / "corvane-page").string() + " " +
                                (machine.source / "1.htm").string());

  // The page host as the installer starts it, here with its process id.
  const std::string program = (machine.source / "corvane-page").string();
  const std::string page = (machine.source / "1.htm").string();
  // argv matches the start call the installer recorded: the page host followed by the page file.
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(page.c_str()), nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  pid_t pid = 0;
  // posix_spawn rather than the shell gives the host's own process id, needed to read its /proc
  // maps and to kill it.
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);

  const std::string courseware = *platform::read_file_bytes(machine.source / "1.nem");
  // The first four bytes are a little-endian length: bytes 10 00 00 00 give 16, and the document
  // is then the 16 bytes after them.
  const std::uint32_t length = static_cast<unsigned char>(courseware[0]) |
                               static_cast<unsigned char>(courseware[1]) << 8 |
                               static_cast<unsigned char>(courseware[2]) << 16 |
                               static_cast<std::uint32_t>(static_cast<unsigned char>(courseware[3])) << 24;
  const std::string document = courseware.substr(4, length);
  // The page host is expected to write that document here, inside this machine's windows folder.
  const fs::path extracted = machine.windows / "temp" / "corvan.nem";
  const fs::path maps = "/proc/" + std::to_string(pid) + "/maps";
  std::string mapped;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  bool played = false;
  // Played means the extracted file equals the document and the installed control appears in the
  // host's mappings; polling stops then or after 120 s.
  while (!played && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto bytes = platform::read_file_bytes(extracted);
    if (const auto now = platform::read_file_bytes(maps)) mapped = *now;
    played = bytes && *bytes == document && mapped.find(machine.installed_control().string()) != std::string::npos;
  }
  // Give the load a moment to finish while the process is watched.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // waitpid with WNOHANG returns 0 only while the child is still running, so alive is false if the
  // host exited during the pause.
  const bool alive = ::waitpid(pid, nullptr, WNOHANG) == 0;
  // Maps are read once more after the pause so libraries loaded late are also checked against the
  // build tree.
  if (const auto now = platform::read_file_bytes(maps)) mapped = *now;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);

  EXPECT_TRUE(played);
  EXPECT_TRUE(alive);
  EXPECT_NE(mapped.find((machine.source / "libplatform_com.so").string()), std::string::npos);
  // No mapping may come from inside the build folder.
  EXPECT_EQ(mapped.find(kBuild.string() + "/"), std::string::npos);
}

// The registration tool says in Chinese why a registration failed, and an
// empty registry file is an empty registry.
TEST(Regsvr, SaysWhyARegistrationFails) {
  const fs::path windows = fs::temp_directory_path() / ("corvane-regsvr-" + std::to_string(::getpid()));
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string shell_prefix;  // run through the shell with this first
    bool succeeds;
    std::string reason;
  };
  const fs::path registry = windows / "registry.reg";
  std::vector<Case> cases = {
      {"empty registry file", [&] { std::ofstream(registry) << ""; }, "", true, ""},
      {"damaged registry", [&] { std::ofstream(registry) << "CORVANE REGISTRY 1\n[A]\n"; }, "", false,
       "注册表文件已损坏：" + registry.string() + "（第 3 行）"},
      {"a folder in the registry's place", [&] { fs::create_directories(registry); }, "", false,
       "无法读取注册表：不能读取文件“" + registry.string() + "”：这是一个文件夹，不是文件"},
      {"file size limit", [] {}, "ulimit -f 0; exec ", false, "：文件超过了允许的大小"},
  };
  if (::geteuid() != 0)  // permissions do not hold the superuser back
    cases.push_back({"read-only folder", [&] { fs::permissions(windows, fs::perms::owner_read | fs::perms::owner_exec); },
                     "", false, "没有访问权限"});
  for (const Case& c : cases) {
    fs::remove_all(windows);
    fs::create_directories(windows);
    ::setenv("WINDIR", windows.c_str(), 1);
    c.prepare();
    platform::ProcessRunner runner;
    const std::string regsvr = (kBin / "regsvr").string(), control = (kBin / "ACorvaneProj1.ocx").string();
    // With a prefix the tool runs through /bin/sh -c, so "ulimit -f 0" applies to it after exec;
    // the single quotes keep both paths whole.
    const platform::ProgramRun run =
        c.shell_prefix.empty() ? runner.run(regsvr, {control})
                               : runner.run("/bin/sh", {"-c", c.shell_prefix + "'" + regsvr + "' '" + control + "'"});
    // Permissions are restored before the checks and before the next case removes the folder.
    fs::permissions(windows, fs::perms::owner_all);
    EXPECT_EQ(run.succeeded(), c.succeeds) << c.what << ": " << run.error_output;
    if (c.succeeds) {
      // A successful run must leave a loadable registry holding the InprocServer32 value.
      EXPECT_TRUE(Registry(registry).load()->value(Root::classes_root, kInprocServer)) << c.what;
    } else {
      EXPECT_NE(run.error_output.find(c.reason), std::string::npos) << c.what << ": " << run.error_output;
      // The failure text must give the reason rather than a raw code starting with 0x8004.
      EXPECT_EQ(run.error_output.find("0x8004"), std::string::npos) << c.what << ": " << run.error_output;
    }
  }
  fs::remove_all(windows);
}
