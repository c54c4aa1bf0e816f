/*
 * Tests run_state_command, which applies a popup item name to the selected object: tilt (N18),
 * invert (N45), stopper and option toggles, ring and clamp changes, and the condenser dialog. The
 * fixture swaps the reload and redraw hooks in StateCommandSeams for recorders, so the tests can
 * see which objects were reloaded and how many redraws ran. Expected pictures are read back
 * through picture_plan for the object's current fields. Other tests check the support guards that
 * stop ring, clamp, delete and cut under a load, and that tilting twice saves the same document.
 */
#include "lab/bench/state_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/model/rongqi_slots.h"
#include "lab/bench/carried_objects.h"
#include "lab/bench/clipboard.h"
#include "lab/physics/support_solver.h"
#include "platform/message_box.h"
#include "lab/render/picture_tables.h"
#include "tests/lab/bench/bench_test_fixture.h"

namespace lab::test {
namespace {

class StateCommands : public MouseBenchFixture {
 protected:
  StateCommands() {
    // Each reload appends the object index, so the order and count of reloads can be compared as a
    // vector.
    seams.reload = [this](Lab&, int i) { reloaded.push_back(i); };
    seams.redraw = [this] { ++redraws; };
  }
  int select_new(int kind, int size, int state = kUpright) {
    const int i = add(kind, size, 200, 200, 40, 80, state);
    lab->sel_type = kind;
    lab->sel_index = i;
    return i;
  }
  bool run(const char* item) { return run_state_command(*lab, item, seams); }
  // picture and mask read the file names that picture_plan picks from the object's current state
  // and slots. They see a change as soon as the command writes its fields.
  std::string picture(int i) { return picture_plan(rq(i)).slots[kPlanPicture].file; }
  std::string mask(int i) { return picture_plan(rq(i)).slots[kPlanMask].file; }
  // Returns the four stopper box slots in the order left, top, right, bottom.
  std::array<int, 4> stopper_box(int i) {
    const OptBox& b = VesselSlots::stopper_box;
    return {rq(i)[b.left], rq(i)[b.top], rq(i)[b.right], rq(i)[b.bottom]};
  }

  StateCommandSeams seams;
  std::vector<int> reloaded;
  int redraws = 0;
};

// changed holds the pictures after the first command; upright holds them after the same command
// runs a second time.
struct PictureRow {
  int kind, size;
  const char* changed;
  const char* changed_mask;
  const char* upright;
  const char* upright_mask;
};

TEST_F(StateCommands, TiltLoadsTheTiltedPicturesAndTiltingAgainTheUprightOnes) {
  const PictureRow rows[] = {
      {kTestTube, 0, "\\dsg.bmp", "\\_dsg.bmp", "\\sg0.bmp", "\\_sg0.bmp"},
      {kTestTube, 45, "\\dsg.bmp", "\\_dsg.bmp", "\\sg45.bmp", "\\_sg45.bmp"},
      {kBeaker, 100, "\\dsb100.bmp", "\\_dsb100.bmp", "\\sb100.bmp", "\\_sb100.bmp"},
      {kBeaker, 200, "\\dsb200.bmp", "\\_dsb200.bmp", "\\sb200.bmp", "\\_sb200.bmp"},
      {kBeaker, 500, "\\dsb500.bmp", "\\_dsb500.bmp", "\\sb500.bmp", "\\_sb500.bmp"},
      {kConicalFlask, 100, "\\dzxp100.bmp", "\\_dzxp100.bmp", "\\zxp100.bmp", "\\_zxp100.bmp"},
      {kConicalFlask, 250, "\\dzxp250.bmp", "\\_dzxp250.bmp", "\\zxp250.bmp", "\\_zxp250.bmp"},
      {kRoundFlask, 100, "\\dydsp100.bmp", "\\_dydsp100.bmp", "\\ydsp100.bmp", "\\_ydsp100.bmp"},
      {kFlatFlask, 100, "\\dpdsp100.bmp", "\\_dpdsp100.bmp", "\\pdsp100.bmp", "\\_pdsp100.bmp"},
      {kHardGlassTube, 100, "\\dblg.bmp", "\\_dblg.bmp", "\\blg.bmp", "\\_blg.bmp"},
      {kGasJar, 100, "\\djqp.bmp", "\\_djqp.bmp", "\\jqp.bmp", "\\_jqp.bmp"},
      {kEvaporatingDish, 50, "\\dzfm_50.bmp", "\\_dzfm_50.bmp", "\\zfm_50.bmp", "\\_zfm_50.bmp"},
      {kWideBottle, 100, "\\dgkp.bmp", "\\_dgkp.bmp", "\\gkp.bmp", "\\_gkp.bmp"},
      {kWideBottle, 1000, "\\dgkp_z.bmp", "\\_dgkp.bmp", "\\gkp_z.bmp", "\\_gkp.bmp"},
      {kNarrowBottle, 100, "\\dxkp.bmp", "\\_dxkp.bmp", "\\xkp.bmp", "\\_xkp.bmp"},
      {kNarrowBottle, 1000, "\\dxkp_z.bmp", "\\_dxkp.bmp", "\\xkp_z.bmp", "\\_xkp.bmp"},
      {kMeasuringCylinder, 50, "\\dlt50.bmp", "\\_dlt50.bmp", "\\lt50.bmp", "\\_lt50.bmp"},
      {kMeasuringCylinder, 250, "\\dlt250.bmp", "\\_dlt250.bmp", "\\lt250.bmp", "\\_lt250.bmp"},
      {kVolumetricFlask, 100, "\\drlp_100.bmp", "\\_drlp_100.bmp", "\\rlp_100.bmp", "\\_rlp_100.bmp"},
      // The upright filter paper is the data folder's own picture.
      {kFilterPaper, 0, "\\dfilter_paper.bmp", "\\_dfilter_paper.bmp", "\\res\\filter_paper.bmp",
       "\\res\\_filter_paper.bmp"},
  };
  for (const PictureRow& row : rows) {
    const int i = select_new(row.kind, row.size);
    // reloaded gathers across rows, so it is cleared to hold only this row's two reloads.
    reloaded.clear();
    ASSERT_TRUE(run("N18")) << row.kind << " " << row.size;
    EXPECT_EQ(rq(i).state, kTilted);
    EXPECT_EQ(picture(i), row.changed);
    EXPECT_EQ(mask(i), row.changed_mask);
    ASSERT_TRUE(run("N18"));
    EXPECT_EQ(rq(i).state, kUpright);
    EXPECT_EQ(picture(i), row.upright);
    EXPECT_EQ(mask(i), row.upright_mask);
    // Each successful command reloads the object once, so two runs give {i, i}.
    EXPECT_EQ(reloaded, (std::vector<int>{i, i}));
  }
}

TEST_F(StateCommands, InvertTurnsThePictureAndTheMouthLine) {
  const PictureRow rows[] = {
      {kTestTube, 0, "\\sg180.bmp", "\\_sg180.bmp", "\\sg0.bmp", "\\_sg0.bmp"},
      {kBeaker, 200, "\\dzsb200.bmp", "\\_dzsb200.bmp", "\\sb200.bmp", "\\_sb200.bmp"},
      {kRoundFlask, 100, "\\dzydsp100.bmp", "\\_dzydsp100.bmp", "\\ydsp100.bmp", "\\_ydsp100.bmp"},
      {kGasJar, 100, "\\dzjqp.bmp", "\\_dzjqp.bmp", "\\jqp.bmp", "\\_jqp.bmp"},
      {kDropper, 0, "\\dzjtdg_2.bmp", "\\_dzjtdg_2.bmp", "\\jtdg_2.bmp", "\\_jtdg_2.bmp"},
      {kVolumetricFlask, 50, "\\dzrlp_50.bmp", "\\_dzrlp_50.bmp", "\\grlp_50.bmp", "\\_rlp_50.bmp"},
  };
  for (const PictureRow& row : rows) {
    const int i = select_new(row.kind, row.size);
    if (row.kind == kVolumetricFlask) rq(i)[VesselSlots::stopper] = 1;  // only a stoppered flask turns over
    rq(i)[VesselSlots::stopper_box.left] = 99;                          // whatever the mouth was
    ASSERT_TRUE(run("N45")) << row.kind;
    EXPECT_EQ(rq(i).state, kInverted);
    EXPECT_EQ(picture(i), row.changed);
    EXPECT_EQ(mask(i), row.changed_mask);
    ASSERT_TRUE(run("N45"));
    EXPECT_EQ(picture(i), row.upright);
    EXPECT_EQ(mask(i), row.upright_mask);
    int mouth[4];
    // For kinds where mouth_line gives an upright mouth, turning back restores the stopper box
    // left and bottom from it. Otherwise the 99 written before stays.
    if (mouth_line(row.kind, row.size, false, mouth)) {
      EXPECT_EQ(rq(i)[VesselSlots::stopper_box.left], mouth[0]) << row.kind;
      EXPECT_EQ(rq(i)[VesselSlots::stopper_box.bottom], mouth[3]);
    } else {
      EXPECT_EQ(rq(i)[VesselSlots::stopper_box.left], 99);
    }
  }
  const int tube = select_new(kTestTube, 0);
  ASSERT_TRUE(run("N45"));
  // The first invert gives {-7, 38, 7, 48}, and turning back gives {-7, -38, 7, -48}: the same box
  // with its vertical values negated.
  EXPECT_EQ(stopper_box(tube), (std::array<int, 4>{-7, 38, 7, 48}));
  ASSERT_TRUE(run("N45"));
  EXPECT_EQ(stopper_box(tube), (std::array<int, 4>{-7, -38, 7, -48}));
}

TEST_F(StateCommands, TiltAndInvertRefuseEachOthersStateAndStoppers) {
  // An inverted beaker refuses tilt, and a tilted beaker then refuses invert. The state stays as
  // it was in both cases.
  const int beaker = select_new(kBeaker, 100, kInverted);
  EXPECT_FALSE(run("N18"));
  EXPECT_EQ(rq(beaker).state, kInverted);
  rq(beaker).state = kTilted;
  EXPECT_FALSE(run("N45"));
  EXPECT_EQ(rq(beaker).state, kTilted);
  const int flask = select_new(kConicalFlask, 100);
  rq(flask)[VesselSlots::stopper] = 1;
  EXPECT_FALSE(run("N18"));  // stoppered
  // A test tube of size 97 refuses both commands and stays upright.
  const int slanted = select_new(kTestTube, 97);
  EXPECT_FALSE(run("N18"));
  EXPECT_FALSE(run("N45"));
  EXPECT_EQ(rq(slanted).state, kUpright);
  // A stale selection (the object was deleted) does nothing.
  lab->sel_index = 40;
  EXPECT_FALSE(run("N2"));
  // None of the refused commands reloaded a picture.
  EXPECT_TRUE(reloaded.empty());
}

TEST_F(StateCommands, OptionCommandsSetTheirFields) {
  constexpr OptSlot kStopper = VesselSlots::stopper, kCapped = LampSlots::capped, kClamp = StandSlots::clamp,
                    kRing = StandSlots::ring, kPaper = VesselSlots::filter_paper;
  // Each case sets before, runs the item and expects after. N2 toggles 0 and 1, N44 toggles 0 and
  // 2, any nonzero cap clears to 0, N14 goes 0 to 2, 2 to 1 and 1 to 2, and N40 leaves a paper
  // value of 5 as it was.
  struct Case {
    int kind, size;
    OptSlot slot;
    int before;
    const char* item;
    int after;
  } cases[] = {
      {kConicalFlask, 100, kStopper, 0, "N2", 1},  {kConicalFlask, 100, kStopper, 1, "N2", 0},
      {kConicalFlask, 100, kStopper, 0, "N44", 2}, {kConicalFlask, 100, kStopper, 2, "N44", 0},
      {kTestTube, 0, kStopper, 3, "N2", 0},  // a slide mark counts as a stopper
      {kAlcoholLamp, 0, kCapped, 1, "N9", 0},      {kAlcoholLamp, 0, kCapped, 0, "N9", 1},
      {kBlastLamp, 0, kCapped, 7, "N9", 0},        {kIronStand, 0, kClamp, 1, "N11", 0},
      {kIronStand, 0, kClamp, 0, "N11", 1},        {kIronStand, 0, kRing, 0, "N12", 1},
      {kIronStand, 0, kRing, 2, "N12", 0},         {kIronStand, 0, kRing, 0, "N14", 2},
      {kIronStand, 0, kRing, 2, "N14", 1},         {kIronStand, 0, kRing, 1, "N14", 2},
      {kFunnel, 50, kPaper, 0, "N40", 1},          {kFunnel, 50, kPaper, 1, "N40", 0},
      {kFunnel, 50, kPaper, 5, "N40", 5},
  };
  for (const Case& c : cases) {
    const int i = select_new(c.kind, c.size);
    rq(i)[c.slot] = c.before;
    ASSERT_TRUE(run(c.item)) << c.item << " " << c.kind;
    EXPECT_EQ(rq(i)[c.slot], c.after) << c.item << " " << c.kind << " from " << c.before;
  }
  // A round flask also gets the second stopper and both stopper colours. The second N2 undoes the
  // first, then N44 sets the other stopper and colours.
  const int flask = select_new(kRoundFlask, 100);
  ASSERT_TRUE(run("N2"));
  EXPECT_EQ(rq(flask)[VesselSlots::second_stopper], 1);
  EXPECT_EQ(rq(flask)[VesselSlots::stopper_colour], 0x6E6E6E);
  EXPECT_EQ(rq(flask)[VesselSlots::second_stopper_colour], 0x6E6E6E);
  ASSERT_TRUE(run("N2"));
  ASSERT_TRUE(run("N44"));
  EXPECT_EQ(rq(flask)[VesselSlots::second_stopper], 2);
  EXPECT_EQ(rq(flask)[VesselSlots::stopper_colour], 0xCBC8C8);
  EXPECT_EQ(rq(flask)[VesselSlots::second_stopper_colour], 0x696464);
}

TEST_F(StateCommands, TheStopperCommandRerunsTheSolversSoALyingSlideCoversAgain) {
  const int jar = add(kGasJar, 100, 200, 300, 50, 60);
  add(kGlassSlide, 0, 200, 268, 60, 6);
  // The support solvers see the slide lying on the jar and set its stopper to 3.
  set_rq_support(*lab);
  ASSERT_EQ(rq(jar)[VesselSlots::stopper], 3);
  lab->sel_type = kGasJar;
  lab->sel_index = jar;
  // N2 on the covered jar reruns the solvers, so the stopper comes back as 3 and no second stopper
  // is set.
  ASSERT_TRUE(run("N2"));
  EXPECT_EQ(rq(jar)[VesselSlots::stopper], 3);
  EXPECT_EQ(rq(jar)[VesselSlots::second_stopper], 0);
  // Tilting reruns nothing: the slide's cover mark stays as it was.
  rq(jar)[VesselSlots::stopper] = 0;
  ASSERT_TRUE(run("N18"));
  EXPECT_EQ(rq(jar)[VesselSlots::stopper], 0);
}

TEST_F(StateCommands, AVolumetricFlasksStopperOnlyChangesItsPicture) {
  const int flask = select_new(kVolumetricFlask, 100);
  // N2 sets the stopper and switches to the stoppered picture. It sets no second stopper and
  // reloads the flask once.
  ASSERT_TRUE(run("N2"));
  EXPECT_EQ(rq(flask)[VesselSlots::stopper], 1);
  EXPECT_EQ(rq(flask)[VesselSlots::second_stopper], 0);
  EXPECT_EQ(picture(flask), "\\grlp_100.bmp");
  EXPECT_EQ(mask(flask), "\\_rlp_100.bmp");
  EXPECT_EQ(reloaded, std::vector<int>{flask});
}

TEST_F(StateCommands, WhileRunningOnlyTheSeatChangingCommandsRedraw) {
  lab->run_state = kRunning;
  struct Case {
    int kind;
    const char* item;
    int redraws;
  } cases[] = {{kBeaker, "N18", 0}, {kBeaker, "N45", 0}, {kFunnel, "N40", 0},
               {kTestTube, "N2", 1}, {kIronStand, "N12", 1}, {kAlcoholLamp, "N9", 1}};
  for (const Case& c : cases) {
    // Beakers use size 100; the other kinds use 0.
    select_new(c.kind, c.kind == kBeaker ? 100 : 0);
    redraws = 0;
    ASSERT_TRUE(run(c.item));
    EXPECT_EQ(redraws, c.redraws) << c.item;
  }
}

TEST_F(StateCommands, TheCondenserCommandOpensItsDialogAndPreparesAStoppedBench) {
  const int condenser = select_new(kCondenser, 0);
  int prepared = 0;
  seams.prepar = [&] { ++prepared; };
  // Without a condenser_dialog hook the command fails.
  EXPECT_FALSE(run("N46"));  // no dialog
  // The dialog hook stands for the user setting a temperature.
  seams.condenser_dialog = [](Lab& l, int i) { l.allrq[i].temperature = -12.5; };
  ASSERT_TRUE(run("N46"));
  EXPECT_DOUBLE_EQ(rq(condenser).temperature, -12.5);
  // With the bench stopped, prepar runs once after the dialog.
  EXPECT_EQ(prepared, 1);
  lab->run_state = kRunning;
  // While running, the dialog still applies but prepar is not called again.
  ASSERT_TRUE(run("N46"));
  EXPECT_EQ(prepared, 1);
}

// A ring, gauze or clamp is not taken from under what it carries, nor the
// stand deleted or cut: a message says to move the object first, and the
// bench stays as it was. Without a load the same commands go ahead.
TEST_F(StateCommands, ASupportIsNotRemovedFromUnderWhatItCarries) {
  // The recorder keeps each shown box, so the text and the warning flag can be checked.
  platform::RecordingMessageBoxes boxes;
  lab->services.messages = &boxes;
  const int stand = add_stand(0, 200, 300, 140, 72, 1);
  const int dish = add(kEvaporatingDish, 50, 190, 380, 70, 24);
  seat(dish, kSupportStandRing, stand);
  const int tube = add(kTestTube, 0, 180, 310, 20, 100);
  seat(tube, kSupportStandClamp, stand);
  struct Case {
    const char* item;
    OptSlot slot;
    std::string_view message;
  } cases[] = {{"N12", StandSlots::ring, kRingHoldsSomething},
               {"N14", StandSlots::ring, kRingHoldsSomething},
               {"N11", StandSlots::clamp, kClampHoldsSomething}};
  for (const Case& c : cases) {
    lab->sel_type = kIronStand;
    lab->sel_index = stand;
    // before shows that a refused command leaves the slot unchanged.
    const int before = rq(stand)[c.slot];
    boxes.shown.clear();
    EXPECT_FALSE(run(c.item)) << c.item;
    EXPECT_EQ(rq(stand)[c.slot], before) << c.item;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.item;
    EXPECT_EQ(boxes.shown[0].text, c.message);
    EXPECT_TRUE(boxes.shown[0].warning);
  }
  lab->sel_type = kIronStand;
  lab->sel_index = stand;
  boxes.shown.clear();
  EXPECT_FALSE(delete_selected_with_question(*lab));
  MemoryClipboard clipboard;
  EXPECT_FALSE(cut_selected(*lab, clipboard));
  // The stand, the dish and the tube are all still on the bench.
  EXPECT_EQ(lab->rq_count(), 3);
  // Delete and cut each showed one message.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, kCarriesSomething);

  // Moved away, the parts come off.
  rq(dish).support_kind = kSupportNone;
  rq(dish).support_name.clear();
  rq(tube).support_kind = kSupportNone;
  rq(tube).support_name.clear();
  for (const char* item : {"N12", "N11"}) {
    lab->sel_type = kIronStand;
    lab->sel_index = stand;
    EXPECT_TRUE(run(item)) << item;
  }
  EXPECT_EQ(rq(stand)[StandSlots::ring], 0);
  EXPECT_EQ(rq(stand)[StandSlots::clamp], 0);
}

TEST_F(StateCommands, TiltThenUprightGivesTheSameDocument) {
  const int beaker = select_new(kBeaker, 200);
  rq(beaker).temperature = 31.5;
  select_new(kIronStand, 0);
  lab->sel_index = beaker;
  lab->sel_type = kBeaker;
  // save_file fills document_lines, which serve as the saved document to compare.
  ASSERT_TRUE(lab->save_file("", 0));
  const platform::LineList before = lab->document_lines;
  ASSERT_TRUE(run("N18"));
  ASSERT_TRUE(lab->save_file("", 0));
  // While tilted, the saved document differs.
  EXPECT_NE(lab->document_lines, before);
  ASSERT_TRUE(run("N18"));
  ASSERT_TRUE(lab->save_file("", 0));
  // Tilting back restores every saved line, including the temperature and the selection.
  EXPECT_EQ(lab->document_lines, before);
}

}  // namespace
}  // namespace lab::test
