// Open, Save, Save As, the save prompt, the command line and undo / redo.

#include <gtest/gtest.h>

#include <fstream>

#include "app_test_support.h"
#include "molecule/app/app_texts.h"
#include "molecule/model/model_file.h"
#include "platform/line_list.h"

namespace molecule::testing {
namespace {

platform::FileDialogAnswer answer(const std::filesystem::path& path) { return {path.string(), 0}; }

// A window with a methane and a benzene, turned by the keys.
void build_example(Harness& h) {
  h.place_methane(100, 300);
  h.place_benzene(600, 300);
  for (int i = 0; i < 5; ++i) h.c().FormKeyDown(view_key::right);
  h.c().FormKeyDown(view_key::down);
}

TEST(FileCommands, SaveThenOpenRoundTripsByteForByte) {
  Harness h;
  build_example(h);
  const int objects = h.scene().tables.object_count();
  const auto saved = h.file("three.cv3");
  h.seams.files.script(answer(h.folder / "three"));  // typed without the extension
  h.c().choose_item("N4");
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(h.model().current_file_name, saved.string());
  EXPECT_EQ(h.c().caption(), "Quenvarolistex-三维分子模型-[" + saved.string() + "]");
  EXPECT_EQ(h.model().modification_counter, 0);
  ASSERT_EQ(h.seams.files.requests.size(), 1u);
  EXPECT_EQ(h.seams.files.requests[0].second.folder, (h.folder / "三维例子").string());

  h.c().choose_item("N2");  // New asks nothing: the model was just saved
  EXPECT_EQ(h.port.prompts, 0);
  EXPECT_EQ(h.model().store.molecule_count, 0);
  EXPECT_EQ(h.c().caption(), "Quenvarolistex--三维分子模型-新建文件");

  h.seams.files.script(answer(saved));
  h.c().choose_item("N3");
  EXPECT_EQ(h.model().store.molecule_count, 2);
  EXPECT_EQ(h.c().caption(), "Quenvarolistex--三维分子模型-[" + saved.string() + "]");
  EXPECT_FLOAT_EQ(h.scene().scene.view_angle_y, 10);
  EXPECT_FLOAT_EQ(h.scene().scene.view_angle_x, 2);
  EXPECT_EQ(h.scene().tables.object_count(), objects);

  h.c().choose_item("N4");  // back to the opened file without a dialog
  EXPECT_EQ(h.seams.files.requests.size(), 2u);
  const auto again = h.file("again.cv3");
  h.seams.files.script(answer(again));
  h.c().choose_item("N5");
  const auto again_bytes = platform::read_file_bytes(again), saved_bytes = platform::read_file_bytes(saved);
  ASSERT_TRUE(again_bytes && saved_bytes);
  EXPECT_EQ(*again_bytes, *saved_bytes);
  EXPECT_EQ(h.model().current_file_name, again.string());
}

TEST(FileCommands, AFileWithAScaledViewOpensScaledWithItsZoomButtons) {
  Harness h;
  h.place_methane(400, 300);
  for (int i = 0; i < 4; ++i) h.c().FormKeyDown(view_key::s);
  const auto saved = h.folder.parent_path() / "small.cv3";  // outside the next harness's folder
  h.seams.files.script(answer(saved));
  h.c().choose_item("N5");
  Harness other;
  other.seams.files.script(answer(saved));
  other.c().choose_item("N3");
  EXPECT_FLOAT_EQ(other.scene().scene.scale_x, 0.8f);
  EXPECT_TRUE(other.scene().scene.normalize());  // normals rescaled, as after zooming
  EXPECT_TRUE(other.c().board().enabled("SpeedButton10"));
  EXPECT_TRUE(other.c().board().enabled("SpeedButton15"));
}

TEST(FileCommands, TheSavePromptComesOnNewOpenAndCloseWithUnsavedChanges) {
  Harness h;
  build_example(h);
  // Cancel: New changes nothing.
  h.port.prompt_answers = {SaveAnswer::cancel};
  h.c().choose_item("N2");
  EXPECT_EQ(h.port.prompts, 1);
  EXPECT_EQ(h.model().store.molecule_count, 2);
  // Closed with the close box: Open shows no dialog.
  h.port.prompt_answers = {SaveAnswer::closed};
  h.c().choose_item("N3");
  EXPECT_EQ(h.port.prompts, 2);
  EXPECT_TRUE(h.seams.files.requests.empty());
  // "是" on an unnamed model asks for a name; cancelling it refuses the close.
  h.port.prompt_answers = {SaveAnswer::yes};
  EXPECT_FALSE(h.c().FormClose());
  EXPECT_EQ(h.port.prompts, 3);
  ASSERT_EQ(h.seams.files.requests.size(), 1u);
  EXPECT_EQ(h.seams.files.requests[0].first, "save");
  EXPECT_EQ(h.c().state().closing, 0);
  // "否" goes on and writes nothing.
  h.port.prompt_answers = {SaveAnswer::no};
  h.c().choose_item("N2");
  EXPECT_EQ(h.model().store.molecule_count, 0);
  EXPECT_EQ(h.port.busy_depth, 0);
}

TEST(FileCommands, AnswerYesSavesAndAFailedWriteAsksAgain) {
  Harness h;
  build_example(h);
  const auto blocked = h.folder / "no-such-folder" / "x.cv3";
  const auto good = h.file("kept.cv3");
  h.port.prompt_answers = {SaveAnswer::yes, SaveAnswer::yes};
  h.seams.files.script(answer(blocked));
  h.seams.files.script(answer(good));
  EXPECT_TRUE(h.c().FormClose());
  EXPECT_EQ(h.port.prompts, 2);
  ASSERT_EQ(h.seams.messages.shown.size(), 1u);
  EXPECT_EQ(h.seams.messages.shown[0].text.rfind(std::string(kMessageCannotSave), 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(good));
  EXPECT_EQ(h.c().state().closing, 1);
  EXPECT_TRUE(h.c().FormClose());  // a second close returns at once
  EXPECT_EQ(h.port.prompts, 2);
}

TEST(FileCommands, NoPromptForOneObjectOrAnUnchangedModel) {
  Harness h;
  h.c().choose_item("N20");  // nothing on screen: the library picker opens straight away
  EXPECT_EQ(h.port.prompts, 0);
  h.place_methane(400, 300);
  h.model().modification_counter = 0;
  h.c().choose_item("N2");
  EXPECT_EQ(h.port.prompts, 0);
}

TEST(FileCommands, ARefusedFileLeavesModelNameAndCaptionAsTheyWere) {
  Harness h;
  build_example(h);
  h.seams.files.script(answer(h.file("a.cv3")));
  h.c().choose_item("N5");
  const std::string caption = h.c().caption();
  const auto bad = h.file("bad.cv3");
  { std::ofstream(bad) << "2106\r\n1\r\n"; }
  h.seams.files.script(answer(bad));
  h.c().choose_item("N3");
  ASSERT_EQ(h.seams.messages.shown.size(), 1u);
  EXPECT_EQ(h.seams.messages.shown[0].text, "不能打开文件（第1行：不是三维分子模型文件）");
  EXPECT_EQ(h.model().store.molecule_count, 2);
  EXPECT_EQ(h.model().current_file_name, h.file("a.cv3").string());
  EXPECT_EQ(h.c().caption(), caption);
  EXPECT_TRUE(h.c().board().enabled("SpeedButton2"));  // the button resets happen all the same
}

TEST(FileCommands, TheCommandLineOpensItsFileAndABadOneStaysUnnamed) {
  std::filesystem::path saved;
  {
    Harness h;
    build_example(h);
    saved = h.folder.parent_path() / "command-line.cv3";
    h.seams.files.script(answer(saved));
    h.c().choose_item("N4");
  }
  Harness h;
  h.c().FormShow(saved.string());
  EXPECT_EQ(h.model().store.molecule_count, 2);
  EXPECT_EQ(h.model().current_file_name, saved.string());
  EXPECT_EQ(h.c().caption(), "Quenvarolistex-三维分子模型-[" + saved.string() + "]");

  Harness other;
  other.c().FormShow("/no/such/file.cv3");
  EXPECT_EQ(other.seams.messages.shown.size(), 1u);
  EXPECT_EQ(other.model().current_file_name, "");
  EXPECT_EQ(other.c().caption(), "Quenvarolistex-三维分子模型");
  EXPECT_EQ(other.c().state().command_line, "/no/such/file.cv3");
}

TEST(FileCommands, UndoAndRedoWalkTheSnapshots) {
  Harness h;
  h.c().application_idle();
  EXPECT_FALSE(h.c().board().enabled("N109"));
  EXPECT_FALSE(h.c().board().enabled("N63"));
  for (int i = 0; i < 3; ++i) h.place_methane(100 + 300 * i, 300);
  h.c().application_idle();
  EXPECT_TRUE(h.c().board().enabled("N109"));
  EXPECT_FALSE(h.c().board().enabled("N63"));
  h.c().choose_item("N109");
  h.c().application_idle();
  h.c().choose_item("N109");
  EXPECT_EQ(h.model().store.molecule_count, 1);
  EXPECT_EQ(h.scene().tables.object_count(), 9);
  EXPECT_EQ(h.c().caption(), "Quenvarolistex-三维分子模型-[]");
  h.c().application_idle();
  EXPECT_FALSE(h.c().board().enabled("N109"));
  EXPECT_TRUE(h.c().board().enabled("N63"));
  h.c().choose_item("N63");
  EXPECT_EQ(h.model().store.molecule_count, 2);
  EXPECT_GT(h.model().modification_counter, 0);
  // New asks first (the model shown is in no file), then keeps the chain:
  // undo brings the earlier model back.
  h.port.prompt_answers = {SaveAnswer::no};
  h.c().choose_item("N2");
  EXPECT_EQ(h.port.prompts, 1);
  EXPECT_EQ(h.model().store.molecule_count, 0);
  h.c().application_idle();  // the window's idle handler runs between two commands
  h.c().choose_item("N109");
  EXPECT_EQ(h.model().store.molecule_count, 1);
  EXPECT_EQ(h.model().current_file_name, "");
}

// Undoing one step of unsaved work must not let the window close without
// asking: the rest of the work would be lost.
TEST(FileCommands, CloseAfterUndoStillOffersToSave) {
  Harness h;
  h.place_methane(100, 300);
  h.place_benzene(600, 300);
  h.c().application_idle();
  h.c().choose_item("N109");
  EXPECT_EQ(h.model().store.molecule_count, 1);
  h.port.prompt_answers = {SaveAnswer::cancel};
  EXPECT_FALSE(h.c().FormClose());
  EXPECT_EQ(h.port.prompts, 1);
}

TEST(FileCommands, NewResetsColoursAndLightButKeepsTheUndoChain) {
  Harness h;
  h.place_methane(400, 300);
  h.model().environment.carbon_colour = {1, 1, 1};
  h.model().modification_counter = 0;
  h.c().choose_item("N2");
  EXPECT_EQ(h.model().environment.carbon_colour, (Rgb{0.25f, 0.21f, 0.15f}));
  EXPECT_EQ(h.scene().light->diffuse, (Rgba{1, 1, 1, 1}));
  EXPECT_EQ(h.c().undo_chain()->last_snapshot(), 1);
  EXPECT_TRUE(h.c().board().visible("CoolBar2"));
}

}  // namespace
}  // namespace molecule::testing
