// Start-up of the editor: the empty bench with the splash, a document from
// the command line, and what happens when start-up files are missing.

#include <gtest/gtest.h>

#include <fstream>

#include "editor/core/editor_texts.h"
#include "editor_fixture.h"
#include "lab/model/document.h"
#include "lab/model/messages.h"
#include "platform/canvas/color.h"

namespace editor_test {
namespace {

// Every test compares bench pixels against this colour, so it must differ from kWhite to tell the
// splash from an empty bench.
constexpr platform::TColor kSplashColour = 0x3366CC;

platform::Bitmap solid(int width, int height, platform::TColor colour) {
  platform::Bitmap b(width, height);
  b.fill(colour);
  return b;
}

TEST(StartUp, WithoutDocumentShowsTheCentredSplashOnAnEmptyBench) {
  EditorFixture f;
  f.renderer->splash = solid(100, 50, kSplashColour);
  f.start();

  const auto& bench = f.editor->bench();
  // With no document the bench is 400 x 300, the size the splash offsets below are centred in.
  ASSERT_EQ(bench.width(), 400);
  ASSERT_EQ(bench.height(), 300);
  // The splash covers (150, 125) .. (249, 174).
  EXPECT_EQ(bench.pixel(150, 125), kSplashColour);
  EXPECT_EQ(bench.pixel(249, 174), kSplashColour);
  // The pixels just left of the top-left corner and just right of the bottom-right corner stay
  // white, so an offset that is off by one in either direction fails.
  EXPECT_EQ(bench.pixel(149, 125), platform::kWhite);
  EXPECT_EQ(bench.pixel(250, 174), platform::kWhite);

  EXPECT_EQ(f.lab().rq_count(), 0);
  EXPECT_TRUE(f.lab().file_name.empty());
  // Start-up leaves exactly one snapshot in the undo list, so undo and redo have nothing to step
  // to.
  EXPECT_EQ(f.lab().undo_list.count(), 1);
  const auto& c = f.editor->controls();
  EXPECT_FALSE(c.run.undo);
  EXPECT_FALSE(c.run.redo);
  // At the starting zoom only zooming in is offered.
  EXPECT_TRUE(c.zoom_in);
  EXPECT_FALSE(c.zoom_out);
  EXPECT_TRUE(c.run.run_button);
  EXPECT_FALSE(c.run.stop_button);
  EXPECT_FALSE(c.run.pause_button);
  EXPECT_TRUE(f.messages().shown.empty());
  // Libraries come from the data folder.
  EXPECT_GT(f.lab().allyp.count(), 100);
  EXPECT_GT(f.lab().allfcs.count(), 100);
  EXPECT_TRUE(f.lab().water_entry);
}

TEST(StartUp, SplashLargerThanTheCanvasKeepsItsCentreOnTheCanvasCentre) {
  EditorFixture f;
  platform::Bitmap splash = solid(600, 400, kSplashColour);
  // Only the centre pixel differs, so it shows where the splash's middle lands: -100 + 300 = 200
  // and -50 + 200 = 150.
  splash.set_pixel(300, 200, 0x00FF00);  // the splash's centre pixel
  f.renderer->splash = splash;
  f.start();
  // Drawn at ((400 - 600) / 2, (300 - 400) / 2) = (-100, -50).
  EXPECT_EQ(f.editor->bench().pixel(200, 150), 0x00FF00);
  // The splash overhangs every side, so even the corner pixel is splash-coloured.
  EXPECT_EQ(f.editor->bench().pixel(0, 0), kSplashColour);
}

TEST(StartUp, WithDocumentOpensItAtItsZoomAndSnapshotsIt) {
  const auto dir = fresh_folder("start_with_document");
  const std::string path = (dir / "bench.cvn").string();
  {
    // This fixture ends with its block, so the saved file is all it shares with the editor started
    // below.
    EditorFixture author;
    author.start();
    add_small_bench(author.lab());
    author.lab().zoom = 1.5;
    ASSERT_TRUE(author.lab().save_file(path, 1));
  }

  EditorFixture f;
  f.renderer->splash = solid(100, 50, kSplashColour);
  f.start(path);

  EXPECT_EQ(f.lab().file_name, path);
  EXPECT_EQ(f.lab().rq_count(), 2);
  EXPECT_DOUBLE_EQ(f.lab().zoom, 1.5);
  // 400 x 300 at zoom 1.5 gives 600 x 450.
  EXPECT_EQ(f.editor->bench().width(), 600);
  EXPECT_EQ(f.editor->bench().height(), 450);
  EXPECT_FALSE(f.editor->canvas_fills_view());
  // The repaint after opening covers the splash.
  EXPECT_EQ(f.editor->bench().pixel(300, 225), platform::kWhite);
  // Both zoom commands are possible at 1.5.
  EXPECT_TRUE(f.editor->controls().zoom_in);
  EXPECT_TRUE(f.editor->controls().zoom_out);
  ASSERT_EQ(f.lab().undo_list.count(), 1);
  // The one snapshot is the document as written from the opened lab, which is why nothing counts
  // as unsaved.
  EXPECT_EQ(*f.lab().undo_list.current(), lab::write_lab_document(f.lab()));
  EXPECT_FALSE(f.editor->has_unsaved_changes());
}

// A window manager may give the window its final size only after start-up:
// the bench follows the view (times the document's zoom) and the splash,
// while nothing else was drawn, stays centred on the bigger bench.
TEST(StartUp, ABenchResizedAfterStartUpFollowsTheViewAndKeepsTheSplash) {
  const auto dir = fresh_folder("resized_after_start_up");
  struct Case {
    double zoom;  // 0: no document
    int width, height;
  };
  // Zoom 0 leaves path empty, so no document opens; the other sizes are the 800 x 600 view times
  // the zoom, with 1.5 giving 1200 x 900.
  for (const Case c : {Case{0, 800, 600}, Case{1.0, 800, 600}, Case{1.5, 1200, 900}}) {
    std::string path;
    if (c.zoom > 0) {
      path = (dir / "bench.cvn").string();
      EditorFixture author;
      author.start();
      add_small_bench(author.lab());
      author.lab().zoom = c.zoom;
      ASSERT_TRUE(author.lab().save_file(path, 1));
    }
    EditorFixture f;
    f.renderer->splash = solid(100, 50, kSplashColour);
    f.start(path);
    f.editor->set_view_size(800, 600);
    f.editor->resized();
    EXPECT_EQ(f.editor->bench().width(), c.width) << c.zoom;
    EXPECT_EQ(f.editor->bench().height(), c.height) << c.zoom;
    const platform::TColor centre = f.editor->bench().pixel(c.width / 2, c.height / 2);
    // With a document, the repaint after opening has already replaced the splash, so only the
    // empty start keeps it at the new centre.
    EXPECT_EQ(centre, path.empty() ? kSplashColour : platform::kWhite) << c.zoom;
  }
}

TEST(StartUp, TheSplashGoesWithTheFirstRedrawAndDoesNotComeBackOnResize) {
  EditorFixture f;
  f.renderer->splash = solid(100, 50, kSplashColour);
  f.start();
  f.editor->redraw();
  // The redraw clears the splash; after the resize the bench is 600 x 400, and its centre at (300,
  // 200) stays white.
  EXPECT_EQ(f.editor->bench().pixel(200, 150), platform::kWhite);
  f.editor->set_view_size(600, 400);
  f.editor->resized();
  EXPECT_EQ(f.editor->bench().pixel(300, 200), platform::kWhite);
}

TEST(StartUp, UnreadableDocumentLeavesAnEmptyUnnamedBench) {
  const auto dir = fresh_folder("start_with_bad_document");
  const std::string path = (dir / "broken.cvn").string();
  // The file holds one line of plain text, which opening must reject.
  std::ofstream(path) << "not a lab document\r\n";

  EditorFixture f;
  f.start(path);
  EXPECT_TRUE(f.lab().file_name.empty());  // Save cannot overwrite the unread file
  EXPECT_EQ(f.lab().rq_count(), 0);
  // Exactly one notice is shown, for the unreadable file.
  EXPECT_EQ(f.messages().shown.size(), 1u);
  EXPECT_EQ(f.lab().undo_list.count(), 1);
}

// Copies the two libraries of the build into a data folder of its own.
std::filesystem::path folder_with_libraries(const std::string& name) {
  const auto dir = fresh_folder(name);
  // Only the two library files are copied into res, so every picture is missing while the
  // libraries still load.
  std::filesystem::create_directories(dir / "res");
  for (const char* lib : {"allyp.txt", "allfcs.txt"})
    std::filesystem::copy_file(std::filesystem::path(CORVANE_DATA_DIR) / "res" / lib, dir / "res" / lib);
  return dir;
}

TEST(StartUp, MissingPicturesAreReportedOnceAndTheEditorWorks) {
  const auto app = folder_with_libraries("missing_pictures");
  EditorFixture f(true);
  f.start("", app);

  ASSERT_EQ(f.messages().shown.size(), 1u);
  const std::string& text = f.messages().shown[0].text;
  // The single notice lists every missing picture; five of their names are checked here.
  for (const char* name : {"index.bmp", "guti.bmp", "muwen.jpg", "b_weight_box_5.bmp", "b_weight_100.bmp"})
    EXPECT_NE(text.find(name), std::string::npos) << name;

  // Start-up finished: snapshot taken, commands work, the bench repaints.
  EXPECT_EQ(f.lab().undo_list.count(), 1);
  const int a = f.lab().add_zhu_shi_s();
  f.lab().allzhushi[static_cast<std::size_t>(a)].lines = {"注释"};
  // save_to_list records the new note as a snapshot, which makes undo available, and undo then
  // takes the note away again.
  f.lab().save_to_list();
  EXPECT_TRUE(f.editor->controls().run.undo);
  f.editor->undo();
  EXPECT_EQ(f.lab().zhu_shi_s_count(), 0);
  f.editor->zoom_in();
  // One step in makes the bench 400 x 1.1 = 440 wide.
  EXPECT_EQ(f.editor->bench().width(), 440);
  EXPECT_EQ(f.messages().shown.size(), 1u);  // nothing reported twice
}

TEST(StartUp, MissingLibrariesAreNamedInTheNotice) {
  const auto app = fresh_folder("missing_libraries");
  EditorFixture f;
  f.start("", app);
  int library_notices = 0;
  for (const auto& shown : f.messages().shown) {
    // rfind with position 0 matches only at the start, so only notices that begin with
    // kCannotReadLibrary are counted.
    if (shown.text.rfind(std::string(lab::msg::kCannotReadLibrary), 0) != 0) continue;
    ++library_notices;
  }
  // One notice for each of the two library files.
  EXPECT_EQ(library_notices, 2);
  EXPECT_EQ(f.lab().allyp.count(), 0);
  // Start-up still finishes with its snapshot when neither library could be read.
  EXPECT_EQ(f.lab().undo_list.count(), 1);
}

}  // namespace
}  // namespace editor_test
