// Every palette button and picker variant: the tool it arms creates its
// object on the bench, with the pictures its plan names present in the
// generated data folder, and the button's icon is there too.

#include "editor/core/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <set>
#include <vector>

#include "lab/bench/object_creation.h"
#include "lab/render/picture_tables.h"
#include "platform/folders.h"
#include "platform/services.h"

namespace editor {
namespace {

// Holds a button's label (with "/variant" for picker entries), the tool it arms and the stem of
// its icon file.
struct Armed {
  std::string button;
  Tool tool;
  std::string icon;
};

// Flattens the palette. A button with panel 0 arms its tool directly. Any other button yields one
// entry per button of its picker panel. An unknown panel number is reported and skipped.
std::vector<Armed> every_tool() {
  std::vector<Armed> tools;
  for (const PaletteGroup& g : palette_groups())
    for (const PaletteButton& b : g.buttons) {
      if (b.panel == 0) {
        tools.push_back({std::string(b.name), b.tool, std::string(b.icon)});
        continue;
      }
      const PickerPanel* panel = picker_panel(b.panel);
      EXPECT_TRUE(panel) << b.name;
      if (!panel) continue;
      for (const PickerButton& v : panel->buttons)
        tools.push_back({std::string(b.name) + "/" + std::string(v.name), v.tool, std::string(v.icon)});
    }
  return tools;
}

TEST(Palette, GroupsPanelsAndCountsAsInTheBox) {
  ASSERT_EQ(palette_groups().size(), 2u);
  EXPECT_EQ(palette_groups()[0].caption, "反应器件");
  EXPECT_EQ(palette_groups()[1].caption, "辅助器件");
  EXPECT_EQ(palette_groups()[0].buttons.size(), 23u);
  EXPECT_EQ(palette_groups()[1].buttons.size(), 19u);
  std::set<int> panels_used;
  for (const PaletteGroup& g : palette_groups())
    for (const PaletteButton& b : g.buttons)
      if (b.panel) EXPECT_TRUE(panels_used.insert(b.panel).second) << b.name;
  EXPECT_EQ(panels_used.size(), 12u);
  // Picker sizes follow their buttons.
  for (const PickerPanel& p : picker_panels()) {
    // Each picker button takes 25 pixels of width, and every button's height matches its panel's
    // height.
    EXPECT_EQ(p.width, 25 * static_cast<int>(p.buttons.size())) << p.number;
    for (const PickerButton& b : p.buttons) EXPECT_EQ(b.height, p.height) << p.number;
  }
  EXPECT_EQ(picker_panel(3)->buttons[1].tool, (Tool{101, 45}));
  EXPECT_EQ(picker_panel(5)->buttons[2].tool, (Tool{1001, 1}));
  EXPECT_EQ(picker_panel(5)->buttons[3].tool, (Tool{1001, 2}));
  EXPECT_EQ(picker_panel(6)->buttons[1].tool, (Tool{202, 1000}));
  EXPECT_EQ(picker_panel(7)->buttons[1].tool, (Tool{201, 1000}));
  // Panel numbers stop at 12, so 13 gives nullptr.
  EXPECT_EQ(picker_panel(13), nullptr);
}

// Every variant says in Chinese what it is (the stands, the tubes and the
// Kipp parts had no hint, and the 1000 ml bottles said "100ml"); two buttons
// share a hint only when they arm the same tool.
TEST(Palette, EveryVariantHasItsOwnChineseHint) {
  for (const PickerPanel& p : picker_panels()) {
    std::map<std::string_view, Tool> tool_of_hint;
    for (const PickerButton& b : p.buttons) {
      SCOPED_TRACE(std::string(b.name));
      EXPECT_FALSE(b.hint.empty());
      // Requires at least one byte of 0x80 or above, which is how UTF-8 encodes Chinese
      // characters, so a hint cannot be plain ASCII.
      EXPECT_TRUE(std::any_of(b.hint.begin(), b.hint.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
          << b.hint;
      // emplace keeps the first tool stored under a hint, so a repeated hint must arm that same
      // tool.
      const auto [it, fresh] = tool_of_hint.emplace(b.hint, b.tool);
      EXPECT_EQ(it->second, b.tool) << b.hint;
      // For kinds below 287 with a size of 100 or more, the hint must state the size. For example,
      // size 1000 needs "1000ml".
      if (b.tool.size >= 100 && b.tool.kind < 287) EXPECT_NE(b.hint.find(std::to_string(b.tool.size) + "ml"), std::string_view::npos);
    }
  }
}

TEST(Palette, EveryToolCreatesItsObjectWithItsPicturesAndIcon) {
  platform::TestServices services;
  lab::Lab lab;
  lab.services = services.services();
  lab.app_path = CORVANE_DATA_DIR;
  lab.set_picture_set(1);
  ASSERT_TRUE(lab.load_libraries());
  lab::BenchPictures pictures;
  lab::CreationContext context;
  context.pictures = &pictures;
  const std::filesystem::path icons = platform::data_path(lab.app_path, kPaletteFolder);
  // Tools whose objects come from their dialogs are covered with them.
  const std::set<int> with_dialogs{318, 320, 1000, 2000};
  for (const Armed& a : every_tool()) {
    SCOPED_TRACE(a.button);
    // The icon is checked before the skip below, so tools created through dialogs are also checked
    // for an icon.
    EXPECT_TRUE(std::filesystem::is_regular_file(icons / (a.icon + ".bmp"))) << a.icon;
    if (with_dialogs.count(a.tool.kind)) continue;
    // Resetting the data for each tool keeps back() and index 0 pointing at the object this tool
    // just created.
    lab.new_all_data();
    lab.tool_type = a.tool.kind;
    lab.tool_size = a.tool.size;
    ASSERT_TRUE(lab::mousedown_left_create(lab, context, 300, 300));
    if (a.tool.kind == lab::kTubeKind) {
      ASSERT_EQ(lab.dg_count(), 1);
      EXPECT_EQ(lab.alldg[0].variant, a.tool.size);
      continue;
    }
    if (a.tool.kind == lab::kCurveKind) {
      EXPECT_EQ(lab.allgraph[0].in_use, 1);
      continue;
    }
    const lab::RONGQI& rq = lab.allrq.back();
    EXPECT_EQ(rq.kind, a.tool.kind);
    // A Kipp valve is always created with size 25, whatever size its tool carries.
    EXPECT_EQ(rq.size, a.tool.kind == lab::kKippValve ? 25 : a.tool.size);
    EXPECT_EQ(lab.sel_type, a.tool.kind);
    // Creating an object selects it and disarms the tool.
    EXPECT_EQ(lab.tool_type, 0);
    EXPECT_GT(lab.rq_width(lab.rq_count() - 1), 0);
    const lab::PicturePlan plan = lab::picture_plan(rq);
    for (const lab::SlotPlan& slot : plan.slots) {
      if (slot.fill != lab::SlotFill::file) continue;
      // A slot's file is looked up under the data folder or the picture folder, depending on its
      // plan.
      const auto folder = slot.folder == lab::PictureFolder::data ? lab.app_path : lab.bmp_path;
      EXPECT_TRUE(std::filesystem::is_regular_file(platform::data_path(folder, slot.file))) << slot.file;
    }
  }
  // No creation in the whole loop may show a message box.
  EXPECT_TRUE(services.messages.shown.empty());
}

}  // namespace
}  // namespace editor
