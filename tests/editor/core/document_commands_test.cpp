// New, Open, browse-open, Save, Save As, undo and redo, the reloads and the
// close query.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "editor/core/editor_texts.h"
#include "editor_fixture.h"
#include "lab/model/document.h"

namespace editor_test {
namespace {

using platform::Answer;

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void answer_save_dialog(EditorFixture& f, const std::string& path) {
  f.ts.files.script(platform::FileDialogAnswer{path, 0});
}

// A started editor with the small bench saved as `name` in `folder`.
std::string saved_small_bench(EditorFixture& f, const std::filesystem::path& folder, const std::string& name) {
  f.start();
  add_small_bench(f.lab());
  f.editor->prepar();  // totals and free volumes, as after any edit
  const std::string path = (folder / name).string();
  answer_save_dialog(f, path);
  EXPECT_TRUE(f.editor->save_as());
  return path;
}

TEST(Documents, SaveThenOpenRoundTripsByteForByte) {
  const auto dir = fresh_folder("round_trip");
  EditorFixture f;
  const std::string first = saved_small_bench(f, dir, "first");
  EXPECT_EQ(f.lab().file_name, first + ".cvn");  // the document extension is added
  f.editor->new_document();
  EXPECT_EQ(f.lab().rq_count(), 0);

  f.ts.files.script(platform::FileDialogAnswer{first + ".cvn", 0});
  f.editor->open_document();
  EXPECT_EQ(f.lab().rq_count(), 2);
  const std::string second = (dir / "second.cvn").string();
  answer_save_dialog(f, second);
  ASSERT_TRUE(f.editor->save_as());
  EXPECT_EQ(file_bytes(first + ".cvn"), file_bytes(second));
  EXPECT_FALSE(file_bytes(second).empty());

  // Saving a named document again writes to it without a dialog.
  const auto requests = f.ts.files.requests.size();
  f.lab().allrq[0].x += 5;
  EXPECT_TRUE(f.editor->has_unsaved_changes());
  ASSERT_TRUE(f.editor->save());
  EXPECT_EQ(f.ts.files.requests.size(), requests);
  EXPECT_NE(file_bytes(first + ".cvn"), file_bytes(second));
  EXPECT_FALSE(f.editor->has_unsaved_changes());
}

TEST(Documents, AFailedSaveKeepsTheOldFileAndTheDocumentName) {
  const auto dir = fresh_folder("failed_save");
  EditorFixture f;
  const std::string path = saved_small_bench(f, dir, "kept.cvn");
  const std::string before = file_bytes(path);
  f.editor->set_modified(true);

  // A character the document's code page cannot hold makes the write fail.
  f.lab().allzhushi[0].lines = {"😀"};
  const auto notices = f.messages().shown.size();
  EXPECT_FALSE(f.editor->save());
  EXPECT_EQ(file_bytes(path), before);
  EXPECT_TRUE(f.editor->modified());
  EXPECT_EQ(f.messages().shown.size(), notices + 1);

  answer_save_dialog(f, (dir / "other.cvn").string());
  EXPECT_FALSE(f.editor->save_as());
  EXPECT_EQ(f.lab().file_name, path);
  EXPECT_FALSE(std::filesystem::exists(dir / "other.cvn"));
}

// Two editors with one document: a save over the other's newer save asks
// whether to overwrite (是), save under another name (否) or not save (取消),
// and nothing the other wrote is lost unasked.
TEST(Documents, SavingOverAnotherEditorsNewerSaveAsks) {
  struct Case {
    const char* what;
    Answer answer;
    bool saved;
    bool file_is_second;  // the shared file holds the second editor's bench
    bool written_elsewhere;
  };
  const Case cases[] = {
      {"取消", Answer::Cancel, false, false, false},
      {"覆盖", Answer::Yes, true, true, false},
      {"另存为", Answer::No, true, false, true},
  };
  for (const Case& c : cases) {
    const auto dir = fresh_folder(std::string("two_editors_") + std::to_string(static_cast<int>(c.answer)));
    EditorFixture first;
    const std::string path = saved_small_bench(first, dir, "shared.cvn");
    EditorFixture second;
    second.start();
    second.ts.files.script(platform::FileDialogAnswer{path, 0});
    second.editor->open_document();
    ASSERT_EQ(second.lab().file_name, path);

    const auto asked_first = first.messages().shown.size();
    first.lab().allrq[0].x += 40;
    ASSERT_TRUE(first.editor->save());
    first.lab().allrq[0].x += 40;
    ASSERT_TRUE(first.editor->save());
    EXPECT_EQ(first.messages().shown.size(), asked_first) << "its own saves ask nothing";
    const std::string by_first = file_bytes(path);

    second.lab().allrq[1].y += 25;
    second.messages().script(c.answer);
    if (c.answer == Answer::No) answer_save_dialog(second, (dir / "mine.cvn").string());
    EXPECT_EQ(second.editor->save(), c.saved) << c.what;
    ASSERT_FALSE(second.messages().shown.empty()) << c.what;
    const auto& asked = second.messages().last();
    EXPECT_EQ(asked.buttons, platform::Buttons::YesNoCancel) << c.what;
    EXPECT_NE(asked.text.find("另存为"), std::string::npos) << asked.text;
    EXPECT_NE(asked.text.find(path), std::string::npos) << asked.text;
    (void)second.lab().save_file("", 0);  // in memory
    const std::string by_second = *platform::encode_gbk_lines(second.lab().document_lines);
    EXPECT_EQ(file_bytes(path), c.file_is_second ? by_second : by_first) << c.what;
    EXPECT_EQ(std::filesystem::exists(dir / "mine.cvn"), c.written_elsewhere) << c.what;
    if (c.written_elsewhere) EXPECT_EQ(file_bytes(dir / "mine.cvn"), by_second);
  }
}

struct PromptCase {
  const char* name;
  std::vector<Answer> answers;     // to the save prompt
  bool save_dialog_answered;       // when Yes leads to Save As
  bool bench_cleared;
  bool file_written;
};

TEST(Documents, NewAsksAboutUnsavedWork) {
  const std::vector<PromptCase> cases{
      {"cancel", {Answer::Cancel}, false, false, false},
      {"no", {Answer::No}, false, true, false},
      {"yes", {Answer::Yes}, true, true, true},
      {"yes, save dialog cancelled", {Answer::Yes}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = fresh_folder("new_prompt");
    EditorFixture f;
    f.start();
    add_small_bench(f.lab());
    for (Answer a : c.answers) f.messages().script(a);
    if (c.save_dialog_answered) answer_save_dialog(f, (dir / "work.cvn").string());
    f.editor->new_document();

    ASSERT_EQ(f.messages().shown.size(), 1u);
    EXPECT_EQ(f.messages().shown[0].text, editor::text::kSavePrompt);
    EXPECT_EQ(f.messages().shown[0].caption, editor::text::kQuestionCaption);
    EXPECT_EQ(f.messages().shown[0].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(f.lab().rq_count() == 0, c.bench_cleared);
    EXPECT_EQ(std::filesystem::exists(dir / "work.cvn"), c.file_written);
    if (c.bench_cleared) {
      EXPECT_EQ(f.lab().undo_list.count(), 1);
      EXPECT_FALSE(f.editor->has_unsaved_changes());
    }
  }
}

TEST(Documents, CancelledOpenRestartsTheHistoryAndAnUnreadableFileChangesNothing) {
  const auto dir = fresh_folder("open_cases");
  EditorFixture f;
  const std::string path = saved_small_bench(f, dir, "a.cvn");
  f.lab().save_to_list();
  f.lab().save_to_list();
  f.editor->set_modified(true);
  f.messages().script(Answer::No);
  f.editor->open_document();  // the dialog is cancelled
  EXPECT_FALSE(f.editor->modified());
  EXPECT_EQ(f.lab().undo_list.count(), 1);
  EXPECT_EQ(f.lab().rq_count(), 2);

  std::ofstream(dir / "broken.cvn") << "Quenvarolistex Tovask V3.0\r\n3\r\n";
  f.ts.files.script(platform::FileDialogAnswer{(dir / "broken.cvn").string(), 0});
  f.editor->open_document();
  EXPECT_EQ(f.lab().file_name, path);
  EXPECT_EQ(f.lab().rq_count(), 2);
}

TEST(Documents, UndoAndRedoWalkTheSnapshots) {
  EditorFixture f;
  f.start();
  // Nothing to undo: the command does nothing.
  const auto loads = f.renderer->calls.size();
  f.editor->undo();
  f.editor->redo();
  EXPECT_EQ(f.renderer->calls.size(), loads);

  add_small_bench(f.lab());
  f.lab().save_to_list();  // snapshot 2: two objects
  f.lab().allrq[0].x = 250;
  f.lab().save_to_list();  // snapshot 3: moved
  EXPECT_TRUE(f.editor->controls().run.undo);
  EXPECT_FALSE(f.editor->controls().run.redo);

  f.editor->undo();
  EXPECT_EQ(f.lab().allrq[0].x, 100);
  EXPECT_TRUE(f.editor->controls().run.redo);
  f.editor->undo();
  EXPECT_EQ(f.lab().rq_count(), 0);
  EXPECT_FALSE(f.editor->controls().run.undo);
  f.editor->redo();
  f.editor->redo();
  EXPECT_EQ(f.lab().allrq[0].x, 250);
  EXPECT_FALSE(f.editor->controls().run.redo);

  // A new edit after an undo drops the redo snapshot.
  f.editor->undo();
  f.lab().allrq[0].y = 7;
  f.lab().save_to_list();
  EXPECT_FALSE(f.editor->controls().run.redo);
}

TEST(Documents, BrowseOpenPreviewsHighlightedDocumentsAndCancelRestores) {
  const auto dir = fresh_folder("browse");
  EditorFixture f;
  const std::string other = saved_small_bench(f, dir, "other.cvn");
  f.editor->new_document();
  const int a = f.lab().add_zhu_shi_s();
  f.lab().allzhushi[static_cast<std::size_t>(a)].lines = {"before"};
  f.lab().zoom = 1.3;
  f.messages().script(Answer::No);

  std::vector<int> counts_seen;
  f.editor->on_bench_changed = [&] { counts_seen.push_back(f.lab().rq_count()); };
  f.browse.highlights = {other, (dir / "missing.cvn").string(), (dir / "notes.txt").string()};
  f.editor->browse_open();  // cancelled
  EXPECT_NE(std::find(counts_seen.begin(), counts_seen.end(), 2), counts_seen.end());  // the preview
  EXPECT_EQ(f.lab().rq_count(), 0);
  ASSERT_EQ(f.lab().zhu_shi_s_count(), 1);
  EXPECT_EQ(f.lab().allzhushi[0].lines, std::vector<std::string>{"before"});
  EXPECT_DOUBLE_EQ(f.lab().zoom, 1.3);
  EXPECT_TRUE(f.lab().file_name.empty());

  f.messages().script(Answer::No);
  f.browse.answer = other;
  f.editor->browse_open();
  EXPECT_EQ(f.lab().rq_count(), 2);
  EXPECT_EQ(f.lab().file_name, other);
  EXPECT_EQ(f.lab().undo_list.count(), 1);
}

struct CloseCase {
  const char* name;
  int run_state;  // 0 stopped, 1 running, 2 paused
  bool edited;
  std::vector<Answer> answers;
  std::vector<std::string> questions;
  bool closes;
};

TEST(Documents, CloseQueryAsksByRunStateAndUnsavedWork) {
  const std::string running(editor::text::kCloseWhileRunning), save(editor::text::kSavePrompt);
  const std::vector<CloseCase> cases{
      {"stopped, saved", 0, false, {}, {}, true},
      {"stopped, edited, no", 0, true, {Answer::No}, {save}, true},
      {"stopped, edited, cancel", 0, true, {Answer::Cancel}, {save}, false},
      {"running, yes", 1, true, {Answer::Yes}, {running}, true},
      {"running, no", 1, false, {Answer::No}, {running}, false},
      {"running, cancel", 1, false, {Answer::Cancel}, {running}, false},
      {"paused, edited, no", 2, true, {Answer::No}, {save}, true},
      {"paused, not edited", 2, false, {}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f;
    f.start();
    if (c.edited) add_small_bench(f.lab());
    if (c.run_state != 0) f.editor->run();
    if (c.run_state == 2) f.editor->pause();
    for (Answer a : c.answers) f.messages().script(a);
    EXPECT_EQ(f.editor->close_query(), c.closes);
    std::vector<std::string> asked;
    for (const auto& s : f.messages().shown) asked.push_back(s.text);
    EXPECT_EQ(asked, c.questions);
    if (c.closes) EXPECT_FALSE(f.timer.active());
  }
}

TEST(Documents, ClosingPausedWithYesSavesTheBenchFromBeforeRun) {
  const auto dir = fresh_folder("close_paused");
  EditorFixture f;
  const std::string path = saved_small_bench(f, dir, "paused.cvn");
  f.lab().allrq[0].x = 222;
  f.editor->prepar();
  const platform::LineList before_run = lab::write_lab_document(f.lab());
  f.editor->run();
  f.lab().allrq[0].yp_mol[0] = 0.5;  // the run changed the bench
  f.editor->pause();
  f.messages().script(Answer::Yes);
  EXPECT_TRUE(f.editor->close_query());
  auto saved = platform::load_lines(path);
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, before_run);
}

TEST(Documents, CommandsCheckTheirRuleWhenInvokedWhileRunning) {
  const auto dir = fresh_folder("locked");
  EditorFixture f;
  const std::string path = saved_small_bench(f, dir, "locked.cvn");
  f.lab().save_to_list();
  f.editor->run();
  const auto requests = f.ts.files.requests.size();
  const std::string bytes = file_bytes(path);

  f.editor->new_document();
  f.editor->open_document();
  f.editor->browse_open();
  EXPECT_FALSE(f.editor->save());
  EXPECT_FALSE(f.editor->save_as());
  f.editor->undo();
  f.editor->set_ground_color(0x808080);
  bool asked = false;
  f.editor->lab_settings([&](int, bool) {
    asked = true;
    return std::optional<int>(0);
  });
  EXPECT_FALSE(asked);
  EXPECT_EQ(f.lab().run_state, lab::kRunning);
  EXPECT_EQ(f.lab().rq_count(), 2);
  EXPECT_EQ(f.ts.files.requests.size(), requests);
  EXPECT_TRUE(f.browse.requests.empty());
  EXPECT_TRUE(f.messages().shown.empty());
  EXPECT_EQ(file_bytes(path), bytes);
  EXPECT_EQ(f.lab().tietu_mode, 1);
}

TEST(Documents, BackgroundColourPicksThePictureSet) {
  EditorFixture f;
  f.start();
  add_small_bench(f.lab());
  auto reloads = [&] { return std::count(f.renderer->calls.begin(), f.renderer->calls.end(), "set_rq_bitmap"); };

  const auto before = reloads();
  f.editor->set_ground_color(0xFFFFFF);  // white keeps set 1: repaint only
  EXPECT_EQ(reloads(), before);
  EXPECT_EQ(f.renderer->calls.back(), "redraw");

  f.editor->set_ground_color(0x808080);
  EXPECT_EQ(f.lab().tietu_mode, 0);
  EXPECT_EQ(f.lab().bmp_path, f.lab().app_path / "res" / "white");
  EXPECT_EQ(reloads(), before + 1);
  EXPECT_EQ(f.lab().rq_count(), 2);

  f.editor->set_ground_color(0xFFFFFF);
  EXPECT_EQ(f.lab().tietu_mode, 1);
  EXPECT_EQ(f.lab().bmp_path, f.lab().app_path / "res");
}

TEST(Documents, LabSettingsReloadWithTheChosenPictureSetShadedOnlyOnWhite) {
  struct Case {
    const char* what;
    int ground;
    std::optional<int> answer;
    bool shaded_offered;
    int mode_after;
  };
  const Case cases[] = {
      {"white, line drawings chosen", 0xFFFFFF, 0, true, 0},
      {"white, shaded kept", 0xFFFFFF, 1, true, 1},
      {"white, cancelled", 0xFFFFFF, std::nullopt, true, 1},
      {"grey, shaded refused", 0x808080, 1, false, 0},
      {"grey, cancelled", 0x808080, std::nullopt, false, 0},
      {"white, unknown set", 0xFFFFFF, 7, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture f;
    f.start();
    add_small_bench(f.lab());
    f.editor->set_ground_color(c.ground);
    const int before = f.lab().tietu_mode;
    auto reloads = [&] { return std::count(f.renderer->calls.begin(), f.renderer->calls.end(), "set_rq_bitmap"); };
    const auto reloaded = reloads();

    std::optional<bool> offered;
    f.editor->lab_settings([&](int current, bool shaded_allowed) {
      EXPECT_EQ(current, before);
      offered = shaded_allowed;
      return c.answer;
    });
    EXPECT_EQ(offered, c.shaded_offered);
    EXPECT_EQ(f.lab().tietu_mode, c.mode_after);
    EXPECT_EQ(f.lab().bmp_path, c.mode_after == 1 ? f.lab().app_path / "res" : f.lab().app_path / "res" / "white");
    // Even a cancel reloads every picture, and the bench stays.
    EXPECT_EQ(reloads(), reloaded + 1);
    EXPECT_EQ(f.lab().rq_count(), 2);
  }
}

}  // namespace
}  // namespace editor_test
