#include "lab/package/compiled_experiment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "package_fixture.h"
#include "platform/error_text.h"
#include "tests/support/file_size_cap.h"

namespace lab::package {
namespace {

using namespace testing;

std::string le(std::int32_t v) { return little_endian32(v); }

// player + A + archive + D + document + P, then `tail` appended.
std::string compiled(const std::string& player, const std::string& archive, const std::string& document,
                     const std::string& tail = "") {
  return player + le(static_cast<std::int32_t>(archive.size())) + archive +
         le(static_cast<std::int32_t>(document.size())) + document + le(static_cast<std::int32_t>(player.size())) +
         tail;
}

TEST(PayloadLayout, ConsistentLengthsAreFoundFromTheEnd) {
  const std::string player(100, 'P');
  auto layout = read_payload_layout(compiled(player, "ZIPDATA", "doc"));
  ASSERT_TRUE(layout) << layout.error();
  EXPECT_EQ(layout->player_length, 100);
  EXPECT_EQ(layout->archive_offset, 104);
  EXPECT_EQ(layout->archive_length, 7);
  EXPECT_EQ(layout->document_offset, 115);
  EXPECT_EQ(layout->document_length, 3);

  // The trailer need not follow the document directly.
  const std::string gap = player + le(2) + "AA" + le(1) + "D" + "gap" + le(100);
  auto with_gap = read_payload_layout(gap);
  ASSERT_TRUE(with_gap);
  EXPECT_EQ(with_gap->document_offset, 110);

  auto empty_parts = read_payload_layout(compiled("", "", ""));
  ASSERT_TRUE(empty_parts);
  EXPECT_EQ(empty_parts->archive_length, 0);
  EXPECT_EQ(empty_parts->document_length, 0);
}

TEST(PayloadLayout, LengthsThatDoNotFitTheFileAreRefused) {
  const std::string player(64, 'P');
  const std::string good = compiled(player, "ZIPDATA", "document");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"bytes after the trailer", good + "junk"},
      {"one byte after the trailer", good + "x"},
      {"truncated", good.substr(0, good.size() - 1)},
      {"document cut short", good.substr(0, good.size() - 6) + le(64)},
      {"negative player length", player + le(7) + "ZIPDATA" + le(8) + "document" + le(-1)},
      {"player length beyond the file", player + le(7) + "ZIPDATA" + le(8) + "document" + le(5000)},
      {"negative archive length", player + le(-7) + "ZIPDATA" + le(8) + "document" + le(64)},
      {"archive beyond the file", player + le(0x7fffffff) + "ZIPDATA" + le(8) + "document" + le(64)},
      {"negative document length", player + le(7) + "ZIPDATA" + le(-8) + "document" + le(64)},
      {"document beyond the file", player + le(7) + "ZIPDATA" + le(0x7ffffff0) + "document" + le(64)},
      // A program ending in zeros points at its own start, "\x7fELF" as A.
      {"a bare program", std::string("\x7f" "ELF", 4) + std::string(200, '\0') + le(0)},
      {"shorter than a trailer", "abc"},
      {"empty", ""},
  };
  for (const Case& c : cases) EXPECT_FALSE(read_payload_layout(c.bytes)) << c.what;
}

struct Inputs {
  ScratchFolder dir{"compile"};
  fs::path player = dir / "chemexe.tm";
  fs::path archive = dir / "res001.obj";
  fs::path document = dir / "tovask_chem.tmp";
  Inputs() {
    put(player, std::string(3000, 'P') + std::string("\0\1\2", 3));
    put(archive, "PK archive bytes");
    put(document, "document\r\nlines\r\n");
  }
};

TEST(CompiledExperiment, WrittenFileReadsBackByteIdenticalAndRuns) {
  Inputs in;
  const fs::path target = in.dir / "lab1.exe";
  put(target, "an older file of that name");
  CompileResult result = write_compiled_experiment(in.player, in.archive, in.document, target);
  ASSERT_TRUE(result.ok()) << result.error;

  const std::string bytes = slurp(target);
  const std::string player = slurp(in.player);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), le(static_cast<std::int32_t>(player.size())));
  EXPECT_EQ(bytes.substr(player.size(), 4), le(static_cast<std::int32_t>(slurp(in.archive).size())));
  EXPECT_EQ(bytes, compiled(player, slurp(in.archive), slurp(in.document)));
  EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST(CompiledExperiment, FailuresLeaveNoPartialFile) {
  Inputs in;
  // The player cannot be copied: into a missing folder, or from a missing player.
  EXPECT_EQ(write_compiled_experiment(in.player, in.archive, in.document, in.dir / "no" / "lab.exe").failure,
            CompileFailure::player_copy);
  EXPECT_EQ(write_compiled_experiment(in.dir / "missing.tm", in.archive, in.document, in.dir / "a.exe").failure,
            CompileFailure::player_copy);
  EXPECT_FALSE(fs::exists(in.dir / "a.exe"));
  // A missing archive or document: the copied player is deleted again.
  EXPECT_EQ(write_compiled_experiment(in.player, in.dir / "res002.obj", in.document, in.dir / "b.exe").failure,
            CompileFailure::write);
  EXPECT_FALSE(fs::exists(in.dir / "b.exe"));
  EXPECT_EQ(write_compiled_experiment(in.player, in.archive, in.dir / "none.tmp", in.dir / "c.exe").failure,
            CompileFailure::write);
  EXPECT_FALSE(fs::exists(in.dir / "c.exe"));
}

// An older file of the chosen name: a compile that fails leaves it as it
// was (the user's earlier compiled experiment is not lost), a read-only one
// is refused, and one still playing is replaced by the finished file.
TEST(CompiledExperiment, AnOlderFileSurvivesAFailedCompile) {
  Inputs in;
  struct Case {
    const char* what;
    fs::path player, archive, document;
    CompileFailure failure;
  };
  const Case cases[] = {
      {"missing player", in.dir / "missing.tm", in.archive, in.document, CompileFailure::player_copy},
      {"missing archive", in.player, in.dir / "res002.obj", in.document, CompileFailure::write},
      {"missing document", in.player, in.archive, in.dir / "none.tmp", CompileFailure::write},
  };
  const fs::path target = in.dir / "older.exe";
  for (const Case& c : cases) {
    put(target, "the earlier compiled experiment");
    EXPECT_EQ(write_compiled_experiment(c.player, c.archive, c.document, target).failure, c.failure) << c.what;
    EXPECT_EQ(slurp(target), "the earlier compiled experiment") << c.what;
  }

  fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(write_compiled_experiment(in.player, in.archive, in.document, target).failure,
            CompileFailure::player_copy);
  EXPECT_EQ(slurp(target), "the earlier compiled experiment");
  fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);

  // A program started from the target keeps running while it is replaced.
  fs::copy_file("/bin/sleep", target, fs::copy_options::overwrite_existing);
  const pid_t child = fork();
  if (child == 0) {
    execl(target.c_str(), "sleep", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(child, 0);
  usleep(200 * 1000);
  const CompileResult replaced = write_compiled_experiment(in.player, in.archive, in.document, target);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(replaced.ok()) << replaced.error;
  EXPECT_EQ(slurp(target), compiled(slurp(in.player), slurp(in.archive), slurp(in.document)));

  for (const auto& entry : fs::directory_iterator(in.dir.path()))
    EXPECT_NE(entry.path().extension(), ".part~") << "left behind: " << entry.path();
}

// The compiled file is replaced as documents are: what the target was stays
// (a link, its mode), hard links parting is said, and a failure gives its
// real reason with the older file untouched.
TEST(CompiledExperiment, ReplacingKeepsWhatTheTargetWasAndSaysTheRealReason) {
  Inputs in;
  const std::string expected = compiled(slurp(in.player), slurp(in.archive), slurp(in.document));
  const fs::path target = in.dir / "lab.exe";

  // A link is written through and stays a link.
  put(in.dir / "real" / "lab.exe", "older");
  fs::create_symlink(in.dir / "real" / "lab.exe", in.dir / "link.exe");
  ASSERT_TRUE(write_compiled_experiment(in.player, in.archive, in.document, in.dir / "link.exe").ok());
  EXPECT_TRUE(fs::is_symlink(in.dir / "link.exe"));
  EXPECT_EQ(slurp(in.dir / "real" / "lab.exe"), expected);

  // The mode stays; execute is added only for those who may read.
  struct Mode {
    fs::perms before, after;
  };
  const Mode modes[] = {
      {fs::perms::owner_all, fs::perms::owner_all},
      {fs::perms(0644), fs::perms(0755)},
      {fs::perms(0640), fs::perms(0750)},
  };
  for (const Mode& m : modes) {
    put(target, "older");
    fs::permissions(target, m.before);
    ASSERT_TRUE(write_compiled_experiment(in.player, in.archive, in.document, target).ok());
    EXPECT_EQ(fs::status(target).permissions(), m.after) << static_cast<int>(m.before);
  }

  // A hard link parts from the new file, and the user is told.
  fs::create_hard_link(target, in.dir / "other-name.exe");
  const CompileResult linked = write_compiled_experiment(in.player, in.archive, in.document, target);
  ASSERT_TRUE(linked.ok()) << linked.error;
  EXPECT_NE(linked.note.find("硬链接"), std::string::npos) << linked.note;

  // A size limit is a write failure with its reason, not a read-only target.
  put(target, "older");
  CompileResult capped;
  {
    test_support::FileSizeCap cap(1000);
    capped = write_compiled_experiment(in.player, in.archive, in.document, target);
  }
  EXPECT_EQ(capped.failure, CompileFailure::write);
  EXPECT_NE(capped.error.find(platform::reason_of(EFBIG)), std::string::npos) << capped.error;
  EXPECT_EQ(slurp(target), "older");
  for (const auto& entry : fs::directory_iterator(in.dir.path()))
    EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << "left behind: " << entry.path();
}

// A compile cut off by a killed editor leaves its visible temporary file;
// the next compile of that name removes it, but not one still being written.
TEST(CompiledExperiment, TheNextCompileRemovesWhatAKilledOneLeft) {
  Inputs in;
  const fs::path target = in.dir / "lab.exe";
  const fs::path killed = in.dir / "lab.exe~a1B2c3";
  const fs::path young = in.dir / "lab.exe~d4E5f6";
  const fs::path other = in.dir / "other.exe~g7H8i9";
  for (const fs::path& p : {killed, young, other}) put(p, "part of a compiled file");
  for (const fs::path& p : {killed, other})
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  ASSERT_TRUE(write_compiled_experiment(in.player, in.archive, in.document, target).ok());
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(young)) << "may still be written by another program";
  EXPECT_TRUE(fs::exists(other)) << "belongs to another file";
}

}  // namespace
}  // namespace lab::package
