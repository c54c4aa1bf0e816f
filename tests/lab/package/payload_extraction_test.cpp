/*
 * Exercises extract_payload and unpack_archive. extract_payload reads a compiled experiment,
 * copies its archive to res.obj and its document to chem_data.tmp in a data folder, and creates
 * that folder and its parents. unpack_archive then expands res.obj inside the folder. compiled()
 * builds the executable image from a player, two length-prefixed blocks and a trailer. Every
 * refusal must report an ExtractOutcome and leave the data folder exactly as snapshot saw it
 * before.
 */
#include "lab/package/payload_extraction.h"

#include <gtest/gtest.h>

#include "lab/package/compiled_experiment.h"
#include "package_fixture.h"
#include "platform/zip/zip_writer.h"

namespace lab::package {
namespace {

using namespace testing;

// Player bytes come first, then the archive and the document, each after its 32-bit length, then
// the player's length as the last four bytes. With the 4096-byte player, an n-byte archive and
// "doc", the image is 4096 + 4 + n + 4 + 3 + 4 bytes long.
std::string compiled(const std::string& player, const std::string& archive, const std::string& document) {
  return player + little_endian32(static_cast<std::int32_t>(archive.size())) + archive +
         little_endian32(static_cast<std::int32_t>(document.size())) + document +
         little_endian32(static_cast<std::int32_t>(player.size()));
}

std::string archive_of(const std::vector<platform::zip::ZipInput>& files) { return *platform::zip::zip_bytes(files); }

const std::string kPlayer(4096, 'P');

struct Player {
  ScratchFolder dir{"extract"};
  // Three levels below the scratch folder, none of which exists before the first extraction, so
  // extract_payload has to create them.
  fs::path data = dir / "windows/temp/tovask_chem";
  fs::path exe(const std::string& name, const std::string& bytes) const {
    put(dir / name, bytes);
    return dir / name;
  }
};

TEST(ExtractPayload, CopiesAndUnpacksByteIdenticalFiles) {
  Player p;
  const std::string archive = archive_of({{"res/allyp.txt", "library"}, {"res/balance/b_weight_5.bmp", "BMweight"}});
  const std::string document = "version\r\nlab one\r\n";
  // The data folder and its missing parents are created.
  ExtractResult result = extract_payload(p.exe("lab1.exe", compiled(kPlayer, archive, document)), p.data);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(slurp(p.data / "res.obj"), archive);
  EXPECT_EQ(slurp(p.data / "chem_data.tmp"), document);
  ASSERT_TRUE(unpack_archive(p.data));
  EXPECT_EQ(slurp(p.data / "res/allyp.txt"), "library");
  EXPECT_EQ(slurp(p.data / "res/balance/b_weight_5.bmp"), "BMweight");
}

TEST(ExtractPayload, TwoExperimentsInARowEachLeaveTheirOwnFiles) {
  Player p;
  const fs::path first = p.exe("a.exe", compiled(kPlayer, archive_of({{"res/allyp.txt", "first"}}), "doc one"));
  // The second document is one byte longer and the third round goes back to the shorter first one,
  // so a copy that kept old trailing bytes would fail the comparison.
  const fs::path second = p.exe("b.exe", compiled(kPlayer, archive_of({{"res/allyp.txt", "second"}}), "doc two!"));
  for (const auto& [exe, library, document] :
       {std::tuple{first, "first", "doc one"}, std::tuple{second, "second", "doc two!"},
        std::tuple{first, "first", "doc one"}}) {
    ASSERT_TRUE(extract_payload(exe, p.data).ok());
    ASSERT_TRUE(unpack_archive(p.data));
    EXPECT_EQ(slurp(p.data / "chem_data.tmp"), document);
    EXPECT_EQ(slurp(p.data / "res/allyp.txt"), library);
  }
}

TEST(ExtractPayload, RefusedExecutablesLeaveTheDataFolderUntouched) {
  Player p;
  ASSERT_TRUE(extract_payload(p.exe("old.exe", compiled(kPlayer, archive_of({{"res/allyp.txt", "old"}}), "old doc")),
                              p.data)
                  .ok());
  ASSERT_TRUE(unpack_archive(p.data));
  // Taken after a successful unpack, so every refusal below is compared against a populated
  // folder.
  const auto before = snapshot(p.data);

  const std::string good = compiled(kPlayer, archive_of({{"res/allyp.txt", "new"}}), "new doc");
  struct Case {
    const char* what;
    fs::path exe;
    ExtractOutcome outcome;
  };
  // Appending bytes or cutting ten off moves the trailer away from the real player length. The
  // bare player carries an ELF header and a zero trailer. The last two paths cannot be read as a
  // file.
  const Case cases[] = {
      {"bytes after the trailer", p.exe("tail.exe", good + "appended"), ExtractOutcome::no_payload},
      {"truncated", p.exe("cut.exe", good.substr(0, good.size() - 10)), ExtractOutcome::no_payload},
      {"the bare player", p.exe("bare.exe", std::string("\x7f" "ELF", 4) + kPlayer + std::string(4, '\0')),
       ExtractOutcome::no_payload},
      {"a missing executable", p.dir / "missing.exe", ExtractOutcome::unreadable},
      {"a folder", p.dir.path(), ExtractOutcome::unreadable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(extract_payload(c.exe, p.data).outcome, c.outcome) << c.what;
    EXPECT_EQ(snapshot(p.data), before) << c.what;
  }
}

TEST(ExtractPayload, EmptyArchiveOrDocumentGiveEmptyCopies) {
  Player p;
  ASSERT_TRUE(extract_payload(p.exe("a0.exe", compiled(kPlayer, "", "doc")), p.data).ok());
  EXPECT_EQ(slurp(p.data / "res.obj"), "");
  EXPECT_FALSE(unpack_archive(p.data)) << "an empty archive does not unpack";
  ASSERT_TRUE(extract_payload(p.exe("d0.exe", compiled(kPlayer, archive_of({{"res/a.txt", "a"}}), "")), p.data).ok());
  EXPECT_EQ(slurp(p.data / "chem_data.tmp"), "");
  EXPECT_TRUE(unpack_archive(p.data));
}

TEST(ExtractPayload, ArchivesLeavingTheDataFolderAreRefused) {
  Player p;
  for (const char* name : {"../x", "/etc/x", "res/../../x"}) {
    const fs::path exe = p.exe("evil.exe", compiled(kPlayer, archive_of({{"res/a.txt", "a"}, {name, "evil"}}), "doc"));
    // Extraction only copies the blocks, so it succeeds; entry names are judged when unpacking.
    ASSERT_TRUE(extract_payload(exe, p.data).ok()) << name;
    EXPECT_FALSE(unpack_archive(p.data)) << name;
    // Not even the well-formed res/a.txt entry is written, so the whole archive is refused before
    // any entry lands.
    EXPECT_FALSE(fs::exists(p.data / "res")) << name;
    EXPECT_FALSE(fs::exists(p.data.parent_path() / "x")) << name;
  }
}

TEST(ExtractPayload, AFolderThatCannotBeMadeIsReported) {
  Player p;
  // A plain file where the first folder to create belongs makes creating the data folder fail.
  put(p.dir / "windows", "a file where the Windows folder should be");
  const fs::path exe = p.exe("a.exe", compiled(kPlayer, archive_of({{"res/a.txt", "a"}}), "doc"));
  ExtractResult result = extract_payload(exe, p.data);
  EXPECT_EQ(result.outcome, ExtractOutcome::folder_failed);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace lab::package
