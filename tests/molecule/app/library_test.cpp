// Model library files, the picker and the library command.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app_test_support.h"
#include "molecule/app/library_file.h"
#include "molecule/app/structure_placement.h"

namespace molecule::testing {
namespace {

// Builds a structure whose extent along x runs from min_x to max_x and along y from 0 to 3. The
// first atom sits at min_x, the second at max_x with y 3, and the single bond runs from min_x to
// max_x. The placement tests can then check that the atoms and the bond end move by the same
// amount.
ShowStruct spanning(float min_x, float max_x) {
  ShowStruct s;
  Atom a;
  a.x = min_x;
  s.atoms.push_back(a);
  a.x = max_x;
  a.y = 3;
  s.atoms.push_back(a);
  Bond b;
  b.x1 = min_x;
  b.x2 = max_x;
  s.bonds.push_back(b);
  return s;
}

// Reading multiplies each coordinate and radius by four and leaves colour components alone. The
// second atom's x, given as 2.5, comes back as 10.
TEST(LibraryFile, ReadsAndScalesByFour) {
  platform::Result<ShowStruct> s = read_library_lines(library_lines("氢", {1, 2.5f}));
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(s->name, "氢");
  ASSERT_EQ(s->atom_count(), 2);
  EXPECT_FLOAT_EQ(s->atoms[1].x, 10);
  EXPECT_FLOAT_EQ(s->atoms[0].r1, 1.6f);
  EXPECT_FLOAT_EQ(s->atoms[0].r2, 0.8f);
  EXPECT_FLOAT_EQ(s->atoms[0].colour[0], 0.2f);  // colours as they stand
  ASSERT_EQ(s->bond_count(), 1);
  EXPECT_FLOAT_EQ(s->bonds[0].x2, 10);
  EXPECT_FLOAT_EQ(s->bonds[0].radius, 0.22f);
  EXPECT_FLOAT_EQ(s->bonds[0].colour[1], 0.5f);
}

TEST(LibraryFile, RefusesBadFilesWithTheFormatMessage) {
  const std::vector<std::string> good = library_lines("x", {0, 1});
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string reason;
  };
  // Copies the valid file and replaces just one line. Each case then differs from a readable file
  // in exactly that line, and the reported line number must name it.
  auto with = [&](std::size_t line, std::string text) {
    std::vector<std::string> l = good;
    l[line] = std::move(text);
    return l;
  };
  // `last` is the line count of the valid file. Dropping the final line makes the reader run short
  // while it still expects line `last`, counted from 1.
  const std::size_t last = good.size();
  const Case cases[] = {
      {"mark 2106", with(0, "2106"), "（第1行：不是分子模型库文件）"},
      {"mark not a number", with(0, "abc"), "（第1行：不是分子模型库文件）"},
      {"too many atoms", with(2, "2001"), "（第3行：数目超出容量）"},
      {"negative bond count", with(3, "-1"), "（第4行：数目超出容量）"},
      {"a real that is no number", with(10, "x"), "（第11行：不是实数）"},
      {"a real beyond single precision after scaling", with(13, "1E38"), "（第14行：数值超出范围）"},
      {"file ends early", std::vector<std::string>(good.begin(), good.end() - 1),
       "（第" + std::to_string(last) + "行：文件不完整）"},
      {"empty file", {}, "（文件是空的）"},
      {"one blank line", {""}, "（文件是空的）"},
  };
  // Each refusal names its reason after the format message.
  for (const Case& c : cases) {
    // A refusal is a false Result, and the full text is in error(): the format message followed by
    // the bracketed reason.
    platform::Result<ShowStruct> s = read_library_lines(c.lines);
    ASSERT_FALSE(s) << c.what;
    EXPECT_EQ(s.error(), std::string(kMessageBadLibraryFile) + c.reason) << c.what;
  }
}

// Read from a file, an empty or foreign one is refused the same way, whether
// its first line is found wanting while reading or before.
TEST(LibraryFile, AnEmptyOrForeignFileIsRefusedWithItsReason) {
  // Every case writes the same file name in this folder. Truncating on each write keeps a longer
  // earlier case from leaking bytes into a shorter later one.
  const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "library_file";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  } const cases[] = {
      {"no bytes", "", "文件的格式不正确，无法打开（文件是空的）"},
      {"one blank line", "\r\n", "文件的格式不正确，无法打开（文件是空的）"},
      {"another kind of file", "VERSION\r\n1\r\n", "文件的格式不正确，无法打开（第1行：不是分子模型库文件）"},
  };
  // These expectations spell out the whole message as literals instead of building it from
  // kMessageBadLibraryFile. They therefore also pin down the format message's own text.
  for (const Case& c : cases) {
    const auto path = dir / "case.mol";
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes; }
    auto structure = read_library_file(path);
    ASSERT_FALSE(structure) << c.what;
    EXPECT_EQ(structure.error(), c.message) << c.what;
  }
}

// Round trip through library_file_lines and read_library_lines. Reading multiplies by four, so
// each expected coordinate is the written value times 4. Exact equality holds because multiplying
// by a power of two is exact. The 1e-5 value also shows that the written text keeps the float
// exactly. Bonds come back with the colour passed to the writer; atoms keep their own.
TEST(LibraryFile, ReadsWhatItWrites) {
  ShowStruct s;
  s.name = "金刚石";
  Atom a;
  a.label = "C(1)";
  a.r1 = 1.7f;
  a.r2 = 0.35f;
  a.colour = {0.1f, 0.2f, 0.3f};
  a.x = -1.25f;
  a.y = 1e-5f;
  a.z = 3;
  s.atoms = {a, a};
  Bond b;
  b.label = "C(1)-C(2)";
  b.x1 = 0.1f;
  b.z2 = -7.5f;
  s.bonds = {b};
  platform::Result<ShowStruct> back = read_library_lines(library_file_lines(s, {0.9f, 0.8f, 0.7f}));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->name, s.name);
  EXPECT_EQ(back->atoms[1].label, "C(1)");
  EXPECT_EQ(back->atoms[1].x, a.x * 4);
  EXPECT_EQ(back->atoms[1].y, a.y * 4);
  EXPECT_EQ(back->atoms[1].r2, a.r2 * 4);
  EXPECT_EQ(back->atoms[1].colour, a.colour);
  EXPECT_EQ(back->bonds[0].label, b.label);
  EXPECT_EQ(back->bonds[0].z2, b.z2 * 4);
  EXPECT_EQ(back->bonds[0].colour, (Rgb{0.9f, 0.8f, 0.7f}));
}

TEST(StructurePlacement, MovesStructuresApartIncludingTheOrigin) {
  struct Case {
    std::vector<std::pair<float, float>> spans;
    std::vector<float> first_atom_x;  // after placement
  };
  const Case cases[] = {
      {{{-10, 10}, {-10, 10}}, {-30.5f, 10.5f}},  // moved by -20.5 and +20.5
      {{{5, 10}}, {5}},                           // one structure stays
      {{{5, 10}, {5, 10}}, {-5.5f, 15.5f}},       // extents start at 0: moved by 10.5
  };
  // Checking bonds[0].x1 against the first atom shows that bond ends are shifted together with the
  // atoms.
  for (const Case& c : cases) {
    std::vector<ShowStruct> list;
    for (auto [lo, hi] : c.spans) list.push_back(spanning(lo, hi));
    place_show_structs(list);
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_FLOAT_EQ(list[i].atoms[0].x, c.first_atom_x[i]);
      EXPECT_FLOAT_EQ(list[i].bonds[0].x1, c.first_atom_x[i]);
      EXPECT_FLOAT_EQ(list[i].atoms[0].y, 0);
    }
  }
}

// With four structures, x moves as in the two-structure case (±20.5). y moves by the height of
// 0..3 plus 0.5, which is 3.5. The first two structures go to y -3.5 and the last two to +3.5.
TEST(StructurePlacement, ThreeOrFourGoIntoTheQuarters) {
  std::vector<ShowStruct> list(4, spanning(-10, 10));  // y from 0 to 3: height 3.5
  place_show_structs(list);
  const float expected[4][2] = {{-30.5f, -3.5f}, {10.5f, -3.5f}, {-30.5f, 3.5f}, {10.5f, 3.5f}};
  for (int i = 0; i < 4; ++i) {
    // The loop index is an int and the vector takes size_t, so each subscript is cast.
    EXPECT_FLOAT_EQ(list[static_cast<std::size_t>(i)].atoms[0].x, expected[i][0]);
    EXPECT_FLOAT_EQ(list[static_cast<std::size_t>(i)].atoms[0].y, expected[i][1]);
    EXPECT_FLOAT_EQ(list[static_cast<std::size_t>(i)].bonds[0].y1, expected[i][1]);
  }
}

TEST(LibraryCommand, TwoStructuresLoadSideBySideAndHideTheTemplateBar) {
  Harness h;
  h.write_library_file("a.txt", library_lines("A", {-2.5f, 2.5f}));  // -10..10 in scene units
  h.write_library_file("b.txt", library_lines("B", {-2.5f, 2.5f}));
  // on_picker runs while the picker is open; passing every listed name to ok() accepts them all.
  h.port.on_picker = [](LibraryPicker& picker) {
    ASSERT_EQ(picker.file_names(), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(picker.ok(picker.file_names()));
  };
  h.c().click_button("SpeedButton25");
  ASSERT_EQ(h.model().structure_count(), 2);
  EXPECT_FLOAT_EQ(h.model().structures[0].atoms[0].x, -30.5f);
  EXPECT_FLOAT_EQ(h.model().structures[1].atoms[0].x, 10.5f);
  EXPECT_EQ(h.model().library_element_count, 3);
  EXPECT_EQ(h.model().current_file_name, "0");
  const std::string library = (h.folder / "模型").string();
  EXPECT_EQ(h.c().caption(),
            "Quenvarolistex--三维分子模型-[-" + library + "/a.txt-" + library + "/b.txt-]");
  EXPECT_EQ(h.port.progress_text, "正在创建对象，请稍侯....");
  EXPECT_EQ(h.port.progress.calls, (std::vector<std::string>{"show", "close"}));
  EXPECT_EQ(h.scene().tables.object_count(), 6);  // 4 spheres, 2 cylinders
  EXPECT_FALSE(h.c().board().visible("CoolBar2"));
  EXPECT_FALSE(h.c().board().enabled("SpeedButton2"));
  EXPECT_FALSE(h.c().board().down("N28"));
  h.c().choose_item("N28");  // showing the bar enables its buttons again
  EXPECT_TRUE(h.c().board().enabled("SpeedButton2"));
  // Save asks for a name instead of writing a file named "0".
  h.c().choose_item("N4");
  // With the model named "0", Save opens a name dialog instead of writing. The relative path "0"
  // in the working directory must not appear.
  ASSERT_EQ(h.seams.files.requests.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("0"));
}

// modification_counter is zeroed so that no save prompt comes before the picker. A file whose
// first line is "2106" is refused. The refusal leaves the picker with nothing chosen and its flag
// unset. The model, caption and file name stay as they were.
TEST(LibraryCommand, A2106FileKeepsThePickerOpenAndTheModelAsItWas) {
  Harness h;
  h.place_methane(400, 300);
  h.model().modification_counter = 0;
  std::vector<std::string> old_format = library_lines("old", {0});
  old_format[0] = "2106";
  h.write_library_file("old.txt", old_format);
  h.write_library_file("new.txt", library_lines("new", {0, 1}));
  const std::string caption = h.c().caption();
  bool refused = false;
  h.port.on_picker = [&](LibraryPicker& picker) {
    refused = !picker.ok({"old.txt"});
    EXPECT_TRUE(picker.chosen_paths().empty());
    EXPECT_FALSE(picker.ok_flag());
  };
  h.c().choose_item("N20");
  EXPECT_TRUE(refused);
  ASSERT_EQ(h.seams.messages.shown.size(), 1u);
  EXPECT_EQ(h.seams.messages.shown[0].text,
            "文件的格式不正确，无法打开（第1行：不是分子模型库文件）\n" + (h.folder / "模型" / "old.txt").string());
  EXPECT_EQ(h.model().store.molecule_count, 1);
  EXPECT_EQ(h.c().caption(), caption);
  EXPECT_EQ(h.model().current_file_name, "");
  // In the same showing a valid choice then loads.
  h.port.on_picker = [&](LibraryPicker& picker) {
    // A refused choice followed by a valid one in the same showing loads the valid one. That
    // replaces the methane with a single library structure.
    EXPECT_FALSE(picker.ok({"old.txt"}));
    EXPECT_TRUE(picker.ok({"new.txt"}));
  };
  h.c().choose_item("N20");
  EXPECT_EQ(h.model().store.molecule_count, 0);
  EXPECT_EQ(h.model().structure_count(), 1);
}

TEST(LibraryCommand, FiveSelectedFilesTakeTheFirstFourAndNoneEmptiesTheModel) {
  Harness h;
  // Five one-letter files, named without an extension, each holding one atom.
  for (char c = 'a'; c <= 'e'; ++c) h.write_library_file(std::string(1, c), library_lines(std::string(1, c), {0}));
  h.port.on_picker = [](LibraryPicker& picker) { picker.ok(picker.file_names()); };
  h.c().choose_item("N20");
  // Only the first four chosen files are loaded, so the fourth structure is "d" and "e" is
  // dropped.
  ASSERT_EQ(h.model().structure_count(), 4);
  EXPECT_EQ(h.model().structures[3].name, "d");

  // Accepting an empty choice empties the model. The caption then lists no path, and the name
  // stays "0".
  h.port.on_picker = [](LibraryPicker& picker) { picker.ok({}); };
  h.c().choose_item("N20");
  EXPECT_EQ(h.model().structure_count(), 0);
  EXPECT_EQ(h.c().caption(), "Quenvarolistex--三维分子模型-[-]");
  EXPECT_EQ(h.model().current_file_name, "0");
}

TEST(LibraryCommand, CancelLeavesEverythingAsItWas) {
  Harness h;
  h.place_methane(400, 300);
  h.place_methane(100, 300);
  // Two methanes leave unsaved work, so one prompt comes first. The answer "no" lets the picker
  // open. Cancelling it keeps both molecules and the template bar, but placement armed by
  // SpeedButton2 is still switched off.
  h.c().click_button("SpeedButton2");  // armed placement is switched off all the same
  h.port.prompt_answers = {SaveAnswer::no};
  h.port.on_picker = [](LibraryPicker& picker) { picker.cancel(); };
  h.c().choose_item("N20");
  EXPECT_EQ(h.port.prompts, 1);
  EXPECT_EQ(h.model().store.molecule_count, 2);
  EXPECT_EQ(h.c().state().methane_placement, 0);
  EXPECT_TRUE(h.c().board().visible("CoolBar2"));
}

}  // namespace
}  // namespace molecule::testing
