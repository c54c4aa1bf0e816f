/*
 * Checks start_player, which opens an experiment appended to a player executable laid out by
 * compiled() as player bytes, archive length and archive, document length and document, then the
 * player's length. Each test writes such an executable under the fixture root, starts it against
 * the fixture's data folder, and checks the PlayerStart result, the messages shown, the files
 * unpacked and the Lab the bench holds. fresh_bench between starts stands for a new program run on
 * the same data folder, so later starts see what earlier ones left there.
 */
#include "lab/play/player_start.h"

#include <gtest/gtest.h>

#include "play_fixture.h"
#include "platform/folders.h"

namespace lab::play_test {
namespace {

// "打开失败！" with the reason the unpacking gave on the next line.
bool refused_with_reason(const std::string& text) {
  const std::string head = std::string(kCannotUnpack) + "\n";
  // The size test demands at least one character after the newline, so the bare heading without a
  // reason does not match.
  return text.size() > head.size() && text.compare(0, head.size(), head) == 0;
}

TEST(PlayerStart, ACompiledExampleOpensReadyToRunFromTheDataFolder) {
  PlayFixture f("ready");
  const std::string document = example("hydrogen");
  ASSERT_FALSE(document.empty());
  EXPECT_EQ(f.start(f.exe("hydrogen.exe", compiled(shaded_archive(), document))), PlayerStart::ready);
  // The streamed text is built only when the expectation fails, that is when a message exists, so
  // front() has an element.
  EXPECT_TRUE(f.messages().empty()) << f.messages().front();

  EXPECT_EQ(f.lab().app_path, f.data());
  EXPECT_EQ(f.lab().bmp_path, f.data() / "res");
  // The document is unpacked byte for byte into chem_data.tmp.
  EXPECT_EQ(bytes_of(f.data() / "chem_data.tmp"), document);
  EXPECT_EQ(bytes_of(f.data() / "res/allyp.txt"), bytes_of(kData / "res/allyp.txt"));
  EXPECT_GT(f.lab().allyp.count(), 0);
  EXPECT_NE(f.lab().water_entry, nullptr);

  // The same bench as the document in the editor's folder, drawn on white.
  Lab reference;
  reference.app_path = kData;
  ASSERT_TRUE(reference.load_libraries());
  ASSERT_TRUE(reference.open_file((kData / "examples/hydrogen.cvn").string(), 1));
  EXPECT_EQ(f.lab().rq_count(), reference.rq_count());
  EXPECT_EQ(f.lab().dg_count(), reference.dg_count());
  EXPECT_EQ(f.lab().document_lines, *platform::load_lines(kData / "examples/hydrogen.cvn"));
  EXPECT_EQ(f.lab().ground_color, 0xFFFFFF);
  EXPECT_EQ(f.lab().run_state, kStopped);
  EXPECT_TRUE(f.bench->controls().bench_enabled);
  EXPECT_EQ(f.bench->bench().width(), 700);
  // A pixel near the corner shows the white ground, not an object.
  EXPECT_EQ(f.bench->bench().pixel(2, 2), 0xFFFFFF);
  EXPECT_NE(f.lab().picture_width(kComposedSlot), 0) << "the first object's picture came from the archive";
}

TEST(PlayerStart, TwoExperimentsInARowEachShowTheirOwnDocument) {
  PlayFixture f("two");
  const fs::path first = f.exe("a.exe", compiled(shaded_archive(), example("hydrogen")));
  const fs::path second = f.exe("b.exe", compiled(bytes_of(kData / "res/res002.obj"), example("copper_sulfate")));
  // Running hydrogen, copper sulfate, then hydrogen again makes each start replace what the
  // previous one left instead of keeping it.
  for (const auto& [exe, name] : {std::pair{first, "hydrogen"}, std::pair{second, "copper_sulfate"},
                                  std::pair{first, "hydrogen"}}) {
    f.fresh_bench();
    ASSERT_EQ(f.start(exe), PlayerStart::ready) << name;
    EXPECT_EQ(bytes_of(f.data() / "chem_data.tmp"), example(name));
    Lab reference;
    reference.app_path = kData;
    ASSERT_TRUE(reference.load_libraries());
    ASSERT_TRUE(reference.open_file((kData / "examples" / (std::string(name) + ".cvn")).string(), 1));
    EXPECT_EQ(f.lab().rq_count(), reference.rq_count()) << name;
    EXPECT_EQ(f.lab().document_lines, reference.document_lines) << name;
  }
  // The line drawings of set 0 were unpacked into "res" itself.
  f.fresh_bench();
  ASSERT_EQ(f.start(second), PlayerStart::ready);
  // Only the second archive carries this drawing, and it must land in res itself, not in a
  // subfolder.
  EXPECT_EQ(bytes_of(f.data() / "res/sg0.bmp"), bytes_of(kData / "res/white/sg0.bmp"));
}

TEST(PlayerStart, RefusedExecutablesEndTheStartWithTheDataFolderAsItWas) {
  PlayFixture f("refused");
  ASSERT_EQ(f.start(f.exe("old.exe", compiled(shaded_archive(), example("hydrogen")))), PlayerStart::ready);
  // The folder as a good start left it; every refused start below must leave it exactly so.
  const auto before = snapshot(f.data());
  const std::string good = compiled(shaded_archive(), example("copper_sulfate"));
  struct Case {
    const char* what;
    fs::path exe;
    std::string message;
    std::string caption;
  };
  const Case cases[] = {
      // This very test program stands for the bare player: nothing appended.
      {"the bare player", platform::program_folder() / "lab_play_tests", std::string(kNoExperiment), ""},
      {"bytes after the trailer", f.exe("tail.exe", good + "more"), std::string(kNoExperiment), ""},
      {"an unreadable program", f.root / "missing.exe", std::string(kUnreadableProgram),
       std::string(kUnreadableProgramCaption)},
  };
  for (const Case& c : cases) {
    f.fresh_bench();
    f.ts.messages.shown.clear();
    EXPECT_EQ(f.start(c.exe), PlayerStart::quit) << c.what;
    ASSERT_EQ(f.ts.messages.shown.size(), 1u) << c.what;
    EXPECT_EQ(f.ts.messages.shown[0].text, c.message) << c.what;
    EXPECT_EQ(f.ts.messages.shown[0].caption, c.caption) << c.what;
    EXPECT_EQ(snapshot(f.data()), before) << c.what;
    EXPECT_EQ(f.lab().rq_count(), 0) << c.what << ": the earlier experiment is not opened";
  }
}

TEST(PlayerStart, EmptyArchiveOrDocument) {
  PlayFixture f("empty_parts");
  // A = 0 on a fresh folder: "打开失败！", then nothing to load.
  EXPECT_EQ(f.start(f.exe("a0.exe", compiled("", example("hydrogen")))), PlayerStart::empty_bench);
  ASSERT_FALSE(f.messages().empty());
  EXPECT_TRUE(refused_with_reason(f.messages().front())) << f.messages().front();
  EXPECT_TRUE(f.ts.messages.shown.front().warning);

  // After a good start, A = 0 goes on with the libraries and pictures there.
  f.fresh_bench();
  ASSERT_EQ(f.start(f.exe("ok.exe", compiled(shaded_archive(), example("hydrogen")))), PlayerStart::ready);
  f.fresh_bench();
  f.ts.messages.shown.clear();
  // A good start earlier left libraries and pictures in the folder, so the document still opens
  // despite the refusal message.
  EXPECT_EQ(f.start(f.exe("a0.exe", compiled("", example("copper_sulfate")))), PlayerStart::ready);
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_TRUE(refused_with_reason(f.messages().front())) << f.messages().front();
  EXPECT_GT(f.lab().rq_count(), 0);

  // D = 0: the document does not open and the bench stays empty.
  f.fresh_bench();
  f.ts.messages.shown.clear();
  // An empty document gives an empty, disabled bench and a single message from the document
  // reader.
  EXPECT_EQ(f.start(f.exe("d0.exe", compiled(shaded_archive(), ""))), PlayerStart::empty_bench);
  EXPECT_EQ(f.lab().rq_count(), 0);
  EXPECT_FALSE(f.bench->controls().bench_enabled);
  EXPECT_EQ(f.messages().size(), 1u) << "the document reader says why";
}

TEST(PlayerStart, AnArchiveLeavingTheDataFolderIsRefused) {
  PlayFixture f("evil");
  const std::string evil = *platform::read_file_bytes(kData / "res/res001.obj");
  // The stored name "res/allyp.txt" has as many bytes as "../../evil.tx".
  std::string renamed = evil;
  for (std::size_t at = renamed.find("res/allyp.txt"); at != std::string::npos;
       at = renamed.find("res/allyp.txt", at + 1))
    renamed.replace(at, 13, "../../evil.tx");
  // Only side effects are checked: nothing escapes the data folder and not even res is created, so
  // refusal precedes any unpacking.
  f.start(f.exe("evil.exe", compiled(renamed, example("hydrogen"))));
  EXPECT_FALSE(fs::exists(f.windows / "evil.tx"));
  EXPECT_FALSE(fs::exists(f.data() / "res"));
  ASSERT_FALSE(f.messages().empty());
  EXPECT_TRUE(refused_with_reason(f.messages().front())) << f.messages().front();
}

TEST(PlayerStart, MissingFoldersAreMadeAndAnUnwritableOneIsReported) {
  PlayFixture f("folders");
  fs::remove_all(f.windows);
  EXPECT_EQ(f.start(f.exe("a.exe", compiled(shaded_archive(), example("hydrogen")))), PlayerStart::ready);

  PlayFixture g("folders_blocked");
  fs::remove_all(g.windows);
  (void)platform::write_file_atomic(g.windows, "a file where the temp folder's parent should be");
  EXPECT_EQ(g.start(g.exe("a.exe", compiled(shaded_archive(), example("hydrogen")))), PlayerStart::quit);
  ASSERT_EQ(g.messages().size(), 1u);
  // rfind from position 0 returning 0 is a prefix test: the message opens with the folder text and
  // may add a reason.
  EXPECT_EQ(g.messages()[0].rfind(std::string(kCannotPrepareFolder), 0), 0u);
  EXPECT_EQ(g.lab().rq_count(), 0);
}

}  // namespace
}  // namespace lab::play_test
