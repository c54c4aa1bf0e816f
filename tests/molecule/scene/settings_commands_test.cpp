// The style, line-width, font, environment and precision commands and the
// logic of their two dialogs.

#include <gtest/gtest.h>

#include "molecule/scene/settings_commands.h"
#include "platform/message_box.h"
#include "scene_test_support.h"

namespace molecule {
namespace {

class RecordingWindow final : public SettingsWindow {
 public:
  // Each override records its call, so tests can check what a command asked of the window.
  void show_busy_cursor(bool busy) override { cursor.push_back(busy); }
  void show_style_index(int index) override { style_index = index; }
  void focus_key_box() override { ++focused; }
  void tick_line_width(int item) override { ticked = item; }
  std::vector<bool> cursor;
  int style_index = -1;
  int focused = 0;
  int ticked = -1;
};

struct Fixture {
  std::unique_ptr<Model> model = testing::benzene_model();
  MoleculeScene s{*model, 400, 600};
  RecordingWindow window;
  int repaints = 0;
  // Every repaint request is counted, so tests can check how many times the scene was redrawn.
  Fixture() { s.request_repaint = [this] { ++repaints; }; }
};

TEST(StyleCommand, EachListIndexSetsItsStyleAndRebuilds) {
  struct Case {
    int index;
    ModelStyle before;
    ModelStyle after;
  };
  // A ModelStyle has four fields. Each case shows the style before and after one list index;
  // style_list_index must map the result back to that index.
  const Case cases[] = {
      {0, {2, 0, 1, 0}, {0, 1, 1, 0}},  // type I keeps the character flags
      {1, {1, 1, 0, 0}, {0, 0, 0, 0}},
      {2, {2, 0, 1, 0}, {1, 0, 1, 0}},  // 3-D characters stay set under space-filling
      {3, {0, 1, 0, 1}, {2, 1, 1, 0}},
      {4, {0, 1, 1, 0}, {2, 1, 0, 1}},
      {5, {0, 0, 0, 0}, {3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.s.style = c.before;
    style_command(f.s, f.window, c.index);
    EXPECT_EQ(f.s.style, c.after) << c.index;
    EXPECT_EQ(style_list_index(f.s.style), c.index);
    EXPECT_EQ(f.window.style_index, c.index);
    EXPECT_EQ(f.window.focused, 1);
    // The busy cursor is switched on for the rebuild and then off again.
    EXPECT_EQ(f.window.cursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.repaints, 1);  // the rebuilt scene is drawn
    EXPECT_GT(f.s.tables.object_count(), 0);
  }
  Fixture f;
  // Index 6 is out of range: nothing is shown and nothing is redrawn.
  style_command(f.s, f.window, 6);
  EXPECT_EQ(f.repaints, 0);
  EXPECT_EQ(f.window.style_index, -1);
}

TEST(LineWidthCommand, TicksItsItemAndWidensRingCircles) {
  Fixture f;
  style_command(f.s, f.window, 4);
  // Item 5 sets width 8, and the ring circle's thickness becomes 8 * 0.2 = 1.6. Each of the two
  // commands asks for one repaint.
  line_width_command(f.s, f.window, 5);  // "8"
  EXPECT_EQ(f.window.ticked, 5);
  EXPECT_FLOAT_EQ(f.model->environment.line_width, 8);
  const TOGLObject& disk = *f.s.tables.object_table[0];
  ASSERT_EQ(disk.kind, object_kind::disk);
  EXPECT_NEAR(disk.outer_radius - disk.inner_radius, 1.6f, 1e-4);
  EXPECT_EQ(f.repaints, 2);
}

TEST(FontCommand, ChosenFontRebuildsCancelChangesNothing) {
  Fixture f;
  style_command(f.s, f.window, 4);
  // A cancelled font choice leaves the font and the repaint count from the style command
  // unchanged.
  font_command(f.s, f.window, std::nullopt);
  EXPECT_EQ(f.repaints, 1);
  EXPECT_EQ(f.s.character_font, SceneFont{});
  SceneFont kai;
  kai.face = "楷体_GB2312";
  kai.point_size = 14;
  font_command(f.s, f.window, kai);
  EXPECT_EQ(f.repaints, 2);
  EXPECT_EQ(f.s.tables.bitmap_text_table[0]->font, kai);
}

// Shows the environment dialog the way the widget does: FormShow, then a button.
void show_environment(EnvironmentDialogModel& dialog, bool ok, const std::function<void()>& user = {}) {
  dialog.form_show();
  // The user's actions run between form_show and the button, as they would in the widget.
  if (user) user();
  ok ? dialog.ok() : dialog.cancel();
}

TEST(EnvironmentCommand, CancelRoundsColoursAndStillReloadsLightAndRebuilds) {
  Fixture f;
  EnvironmentSettings& env = f.model->environment;
  EnvironmentDialogModel dialog(env, f.model->modification_counter);
  platform::RecordingMessageBoxes messages;
  // Passing true means no missing-picture message is shown.
  dialog.form_create(true, &messages);
  EXPECT_TRUE(messages.shown.empty());
  env.carbon_colour = {0.25f, 0.21f, 0.15f};
  env.light_diffuse = {0.905f, 0.9f, 0.9f, 1};
  env.light_specular = {0.3f, 0.3f, 0.3f, 1};
  env.light_position = {1, 1, 1, 0};
  f.s.scene.light_model_ambient = {0, 0, 0, 1};
  environment_command(f.s, dialog, [&] {
    EXPECT_EQ(dialog.bar(EnvironmentDialogModel::light_x), 6);  // (1, 1, 1) shows as 6, 6, 6
    EXPECT_EQ(dialog.bar(EnvironmentDialogModel::light_z), 6);
    show_environment(dialog, false, [&] {
      dialog.set_bar(EnvironmentDialogModel::background_red, 200);
      dialog.swatch_chosen(EnvironmentDialogModel::hydrogen, 0x0000FF);
    });
  });
  // 0.21 * 255 = 53.55 is stored back as 53, so even a cancel leaves the colours on whole steps of
  // 1/255.
  EXPECT_FLOAT_EQ(env.carbon_colour[1], 53.0f / 255.0f);  // 0.21 came back as 53/255
  EXPECT_FLOAT_EQ(env.hydrogen_colour[0], 68.0f / 255.0f);  // the chosen swatch colour is undone
  EXPECT_FLOAT_EQ(env.background_colour[0], 0);
  EXPECT_FLOAT_EQ(env.light_diffuse[0], 0.9f);  // steps of 0.01
  EXPECT_EQ(env.light_specular, env.light_diffuse);
  // Cancel leaves the counter alone, yet the light and ambient below are still reloaded and the
  // scene is rebuilt once.
  EXPECT_EQ(f.model->modification_counter, 0);  // cancel is no modification
  ASSERT_NE(f.s.light->loaded(), nullptr);
  EXPECT_EQ(f.s.light->loaded()->diffuse, env.light_diffuse);
  EXPECT_EQ(f.s.light->loaded()->position, (Rgba{1, 1, 1, 0}));
  EXPECT_EQ(f.s.scene.loaded_ambient(), env.ambient);
  EXPECT_EQ(f.repaints, 1);
}

TEST(EnvironmentCommand, OkKeepsTheChangesAndCountsAsModification) {
  Fixture f;
  EnvironmentSettings& env = f.model->environment;
  EnvironmentDialogModel dialog(env, f.model->modification_counter);
  dialog.form_create(true, nullptr);
  environment_command(f.s, dialog, [&] {
    show_environment(dialog, true, [&] {
      dialog.set_bar(EnvironmentDialogModel::background_green, 255);
      dialog.set_bar(EnvironmentDialogModel::ambient_blue, 70);
      dialog.set_bar(EnvironmentDialogModel::light_red, 40);
      dialog.set_bar(EnvironmentDialogModel::light_y, 0);
      // The position bar reads as value minus 5: bar 0 gives y = -5 and bar 99, kept at 10, gives
      // z = 5. Bar x keeps its shown 6, which gives 1.
      dialog.set_bar(EnvironmentDialogModel::light_z, 99);  // kept within 0..10
      dialog.swatch_chosen(EnvironmentDialogModel::ring_bond, 0x102030);
      // No colour chosen leaves carbon at its earlier value.
      dialog.swatch_chosen(EnvironmentDialogModel::carbon, std::nullopt);
    });
  });
  EXPECT_EQ(f.model->modification_counter, 1);
  EXPECT_FLOAT_EQ(env.background_colour[1], 1);
  EXPECT_EQ(dialog.preview_colour(), 0x00FF00u);
  EXPECT_FLOAT_EQ(env.ambient[2], 0.7f);
  // Bar 40 gives 0.4, and the specular follows the diffuse.
  EXPECT_FLOAT_EQ(env.light_diffuse[0], 0.4f);
  EXPECT_FLOAT_EQ(env.light_specular[0], 0.4f);
  EXPECT_EQ(env.light_position, (Rgba{1, -5, 5, 0}));
  EXPECT_EQ(env.ring_bond_colour, (Rgb{0x30 / 255.0f, 0x20 / 255.0f, 0x10 / 255.0f}));
  EXPECT_FLOAT_EQ(env.carbon_colour[0], 0.25f);
  EXPECT_EQ(f.s.light->loaded()->position, (Rgba{1, -5, 5, 0}));
  EXPECT_FLOAT_EQ(f.s.scene.loaded_ambient()[2], 0.7f);
  // The ring bonds are rebuilt in the new colour.
  bool found = false;
  for (const TOGLObject* o : f.s.tables.object_table) found |= o->colour == (Rgba{0x30 / 255.0f, 0x20 / 255.0f, 0x10 / 255.0f, 1});
  EXPECT_TRUE(found);
}

TEST(EnvironmentDialog, MissingPreviewPictureIsReportedOnce) {
  auto model = std::make_unique<Model>();
  model->environment.ambient[3] = 0.5f;
  model->environment.light_position[3] = 1;
  EnvironmentDialogModel dialog(model->environment, model->modification_counter);
  platform::RecordingMessageBoxes messages;
  // Passing false reports the missing picture once. It also forces the ambient alpha to 1 and the
  // light position w to 0.
  dialog.form_create(false, &messages);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "相关目录下的文件被不恰当的修改致使无法打开图片");
  EXPECT_FLOAT_EQ(model->environment.ambient[3], 1);
  EXPECT_FLOAT_EQ(model->environment.light_position[3], 0);
}

TEST(PrecisionCommand, SetsLargePrecisionWhicheverButtonAndRebuilds) {
  struct Case {
    bool ok;
    int bar;
    float precision;
    float large;
  };
  // Cancel still sets the large precision to 5 below the precision (25 gives 20). OK with bar 55
  // keeps the precision at 40, giving 35. The sphere slices then follow the precision.
  for (const Case c : {Case{false, 40, 25, 20}, Case{true, 12, 12, 7}, Case{true, 55, 40, 35}}) {
    Fixture f;
    EXPECT_FLOAT_EQ(f.model->environment.precision_large, 15);
    PrecisionDialogModel dialog(f.model->environment.precision);
    precision_command(f.s, [&] {
      dialog.form_show();
      EXPECT_EQ(dialog.bar(), 25);
      dialog.set_bar(c.bar);
      c.ok ? dialog.ok() : dialog.cancel();
    });
    EXPECT_FLOAT_EQ(f.model->environment.precision, c.precision);
    EXPECT_FLOAT_EQ(f.model->environment.precision_large, c.large);
    EXPECT_FLOAT_EQ(f.s.tables.object_table[0]->slices, c.precision);
    EXPECT_EQ(f.repaints, 1);
  }
}

TEST(PrecisionDialog, BarKeepsThePrecisionWithinItsRange) {
  struct Case {
    float precision;
    int bar;
  };
  // The bar shows the precision cut to a whole number and kept in 10 to 40: 25.9 gives 25, 77
  // gives 40, and NaN gives 10.
  for (const Case c : {Case{25.9f, 25}, Case{3.0f, 10}, Case{77.0f, 40}, Case{NAN, 10}}) {
    float p = c.precision;
    PrecisionDialogModel dialog(p);
    dialog.form_show();
    EXPECT_EQ(dialog.bar(), c.bar) << c.precision;
  }
}

}  // namespace
}  // namespace molecule
