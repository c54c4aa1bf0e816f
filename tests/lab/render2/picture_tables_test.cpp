// Which pictures every object gets, the reload of the bench's pictures, and
// how missing, foreign and oversize pictures are handled.

#include "lab/render/picture_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lab/model/rongqi_slots.h"
#include "lab/render/block_drawing.h"
#include "lab/render/curve_objects.h"
#include "lab/render/picture_host.h"
#include "platform/canvas/picture_file.h"
#include "platform/folders.h"
#include "render_fixture.h"

namespace lab::test {
namespace {

namespace fs = std::filesystem;

// Builds a bench object from only the fields the picture plan reads: kind, size and state, plus
// the stopper and filter-paper vessel slots. The defaults are upright with neither fitted, so each
// case below only spells out what differs from a plain standing object.
RONGQI object(int kind, int size, int state = kUpright, int stopper = 0, int filter_paper = 0) {
  RONGQI rq;
  rq.kind = kind;
  rq.size = size;
  rq.state = state;
  rq[VesselSlots::stopper] = stopper;
  rq[VesselSlots::filter_paper] = filter_paper;
  return rq;
}

// Table test for objects that use one picture and one mask. For each case it checks the file named
// for the picture slot and the mask slot, the folder it comes from, and how the composed and extra
// slots are filled.
TEST(PicturePlan, VesselPicturesAndMasksByKindSizeAndState) {
  struct Case {
    RONGQI rq;
    const char* picture;  // "" = created empty
    const char* mask;
    PictureFolder folder;
  };
  // Every single-picture case reads from the chosen picture set except the upright filter paper,
  // which comes from the data folder.
  const PictureFolder set = PictureFolder::picture_set;
  const Case cases[] = {
      {object(kWideBottle, 1000), "\\gkp_z.bmp", "\\_gkp.bmp", set},
      {object(kWideBottle, 1000, kTilted), "\\dgkp_z.bmp", "\\_dgkp.bmp", set},
      {object(kFunnel, 50, kUpright, 0, 1), "\\ld_lz.bmp", "\\_ld.bmp", set},
      {object(kVolumetricFlask, 100, kUpright, 1), "\\grlp_100.bmp", "\\_rlp_100.bmp", set},
      {object(kVolumetricFlask, 100, kInverted, 1), "\\dzrlp_100.bmp", "\\_dzrlp_100.bmp", set},
      {object(kCondenser, 0, kTilted), "\\lng.bmp", "\\lng.bmp", set},
      {object(kKippValve, 0), "\\qpfsq_3.bmp", "\\qpfsq_3.bmp", set},
      {object(kTestTube, 0, kInverted), "\\sg180.bmp", "\\_sg180.bmp", set},
      {object(kTestTube, 45, kTilted), "\\dsg.bmp", "\\_dsg.bmp", set},
      {object(kTestTube, 97, kTilted), "\\sg97.bmp", "\\_sg97.bmp", set},
      {object(kRoundFlask, 7), "\\ydsp100.bmp", "\\_ydsp100.bmp", set},
      // Tilted objects keep the picture the tilt command gave them.
      {object(kHardGlassTube, 100, kTilted), "\\dblg.bmp", "\\_dblg.bmp", set},
      {object(kFilterPaper, 0, kTilted), "\\dfilter_paper.bmp", "\\_dfilter_paper.bmp", set},
      {object(kFilterPaper, 0), "\\res\\filter_paper.bmp", "\\res\\_filter_paper.bmp", PictureFolder::data},
      // No picture for these: the slots exist and stay empty.
      {object(kTestTube, 45, kInverted), "", "", set},
      {object(kDropper, 0, kTilted), "", "", set},
      {object(kConicalFlask, 100, kInverted), "", "", set},
      {object(kBeaker, 300), "", "", set},
  };
  // Each case is checked independently, so one wrong row does not hide the others.
  for (const Case& c : cases) {
    // Labels a failure with kind/size/state, because several rows share a kind and differ only in
    // size or state.
    SCOPED_TRACE(std::to_string(c.rq.kind) + "/" + std::to_string(c.rq.size) + "/" + std::to_string(c.rq.state));
    const PicturePlan plan = picture_plan(c.rq);
    const SlotPlan& picture = plan.slots[kPlanPicture];
    const SlotPlan& mask = plan.slots[kPlanMask];
    // Dereferencing the name tests its first character. Any named file must give SlotFill::file,
    // and a blank name must give SlotFill::empty, meaning the slot exists without pixels.
    EXPECT_EQ(picture.fill, *c.picture ? SlotFill::file : SlotFill::empty);
    EXPECT_EQ(picture.file, c.picture);
    EXPECT_EQ(mask.file, c.mask);
    // The folder is compared only when a file is named, since no file is read for an empty slot.
    if (*c.picture) EXPECT_EQ(picture.folder, c.folder);
    // The composed slot is filled as a copy of the picture whenever there is one, and stays empty
    // when the picture slot does.
    EXPECT_EQ(plan.slots[kPlanComposed].fill, *c.picture ? SlotFill::copy_of_picture : SlotFill::empty);
    // No kind in this table creates the extra slot at all.
    EXPECT_EQ(plan.slots[kPlanExtra].fill, SlotFill::none);
  }
}

// Objects drawn from several parts spread them over the four slots, and some kinds get a picture
// built in code, recorded in `made`, instead of one read from a file.
TEST(PicturePlan, MultiPartAndSpecialKinds) {
  struct Case {
    RONGQI rq;
    std::array<const char*, 4> files;  // slots 20, 120, 220, 320; nullptr: not created, "": empty
    MadePicture made;
  };
  const Case cases[] = {
      {object(kIronStand, 0), {"\\tieq0.bmp", "\\tiej0.bmp", "\\tiejt0.bmp", "\\shimm.bmp"}, MadePicture::none},
      {object(kIronStand, 1), {"\\tieq1.bmp", "\\tiej1.bmp", "\\tiejt1.bmp", "\\shimm1.bmp"}, MadePicture::none},
      {object(kIronStand, 5), {"", "", "", ""}, MadePicture::none},
      {object(kAlcoholLamp, 0), {"\\jjd_g.bmp", "\\jjd.bmp", "\\jjd.bmp", nullptr}, MadePicture::none},
      {object(kBlastLamp, 0), {"\\jjpd.bmp", "\\jjpd.bmp", "\\jjpd.bmp", nullptr}, MadePicture::none},
      {object(kBalance, 0),
       {"\\res\\balance\\b_horizontal.bmp", "\\res\\balance\\b_tray.bmp", "\\res\\balance\\b_base.bmp",
        "\\res\\balance\\b_vernier.bmp"},
       MadePicture::none},
      {object(kWeightBox, 0), {nullptr, nullptr, "\\res\\balance\\b_weight_box.bmp", nullptr}, MadePicture::none},
      {object(kThermometer, 0), {"\\wendj.bmp", nullptr, "\\wendj.bmp", nullptr}, MadePicture::none},
      {object(kPhPaper, 2), {"\\ph_sz.bmp", nullptr, "\\ph_sz.bmp", nullptr}, MadePicture::none},
      {object(kGlassRod, 3), {"", nullptr, "", nullptr}, MadePicture::none},
      {object(kClothStrip, 0), {nullptr, nullptr, "\\ysbt.bmp", nullptr}, MadePicture::none},
      {object(kWoodBlock, 0), {nullptr, nullptr, "", nullptr}, MadePicture::wood_block},
      {object(kPictureObject, 0), {"", nullptr, "", ""}, MadePicture::picture_object},
      {object(kAlkaliMetal, 0), {nullptr, nullptr, "", nullptr}, MadePicture::alkali_metal},
  };
  // Slot s of the plan is compared with files[s], so the plan's slot order must match the base
  // order 20, 120, 220, 320 in the table.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rq.kind) + "/" + std::to_string(c.rq.size));
    const PicturePlan plan = picture_plan(c.rq);
    EXPECT_EQ(plan.made, c.made);
    for (std::size_t s = 0; s < 4; ++s) {
      // A null entry means the plan must leave that slot uncreated, so its file name is not
      // compared.
      if (!c.files[s]) {
        EXPECT_EQ(plan.slots[s].fill, SlotFill::none) << s;
        continue;
      }
      EXPECT_EQ(plan.slots[s].fill, *c.files[s] ? SlotFill::file : SlotFill::empty) << s;
      EXPECT_EQ(plan.slots[s].file, c.files[s]) << s;
    }
  }
  // Every slot of the balance, uncreated ones included, must name the data folder and be drawn
  // transparent.
  const PicturePlan balance = picture_plan(object(kBalance, 0));
  for (const SlotPlan& s : balance.slots) {
    EXPECT_EQ(s.folder, PictureFolder::data);
    EXPECT_TRUE(s.transparent);
  }
}

// Every reload test gets a fresh lab, services and bench pictures from RenderFixture.
class PictureReload : public RenderFixture {};

// Each slot's pixels of every object, for comparing two reloads.
std::vector<std::vector<platform::Bitmap>> snapshot(Lab& lab) {
  // Rows follow object index, and columns follow the base order below, so column 2 is the composed
  // slot.
  std::vector<std::vector<platform::Bitmap>> all;
  for (int i = 0; i < lab.rq_count(); ++i) {
    std::vector<platform::Bitmap> slots;
    for (int base : {kPictureSlot, kMaskSlot, kComposedSlot, kExtraSlot}) {
      const platform::Bitmap* b = slot_bitmap(lab, base + i);
      // A slot that does not exist is stored as an empty bitmap, so two snapshots can still be
      // compared slot by slot.
      slots.push_back(b ? *b : platform::Bitmap());
    }
    all.push_back(std::move(slots));
  }
  return all;
}

// Loads 14 kinds with the current picture set, switches to set 0 and reloads. Each object must
// differ in at least one slot, except filter paper, balance and weight box, whose pictures come
// from the data folder.
TEST_F(PictureReload, PictureSetChangesEveryPictureButFilterPaperAndBalance) {
  const int kinds[][2] = {{kTestTube, 0}, {kBeaker, 100},    {kConicalFlask, 250}, {kWideBottle, 1000}, {kFunnel, 50},
                          {kKippBody, 0}, {kIronStand, 0},   {kAlcoholLamp, 0},    {kThermometer, 0},   {kPhPaper, 2},
                          {kGlassRod, 1}, {kFilterPaper, 0}, {kWeightBox, 0},      {kBalance, 0}};
  for (const auto& k : kinds) add(k[0], k[1], 100, 100);
  rq(4)[VesselSlots::filter_paper] = 1;  // filter paper in the funnel
  set_rq_bitmap(*lab, pictures);
  const auto shaded = snapshot(*lab);
  // The composed slot must be non-empty for every object before the switch. Otherwise an object
  // with no picture would pass as "fixed" just because two empty slots compare equal.
  for (int i = 0; i < lab->rq_count(); ++i)
    EXPECT_FALSE(shaded[static_cast<std::size_t>(i)][2].empty()) << "object " << i << " has a picture";

  lab->set_picture_set(0);
  set_rq_bitmap(*lab, pictures);
  const auto plain = snapshot(*lab);
  // The streamed front() is only evaluated when the expectation fails, that is, when the list is
  // non-empty.
  EXPECT_TRUE(services.messages.shown.empty()) << services.messages.shown.front().text;
  for (int i = 0; i < lab->rq_count(); ++i) {
    const int kind = rq(i).kind;
    const bool fixed = kind == kFilterPaper || kind == kBalance || kind == kWeightBox;
    // `same` stays true only if all four slots match pixel for pixel, so one changed slot marks
    // the object as changed.
    bool same = true;
    for (std::size_t s = 0; s < 4; ++s)
      same =
          same && platform::same_pixels(shaded[static_cast<std::size_t>(i)][s], plain[static_cast<std::size_t>(i)][s]);
    EXPECT_EQ(same, fixed) << "kind " << kind;
  }
}

// Points the data folder at an empty directory so that every picture lookup fails.
TEST_F(PictureReload, MissingFilesLeaveEmptySlotsAndAreReportedOnce) {
  const fs::path empty_folder = fs::path(CORVANE_TEST_OUTPUT_DIR) / "render2-no-pictures";
  fs::create_directories(empty_folder);
  lab->app_path = empty_folder;
  lab->set_picture_set(1);
  // The beaker uses one picture, and the stand uses four parts.
  const int beaker = add(kBeaker, 100, 100, 100);
  const int stand = add(kIronStand, 1, 200, 200);
  set_rq_bitmap(*lab, pictures);
  // A missing file still leaves each slot created but empty, so later drawing code finds a bitmap
  // rather than null.
  for (int base : {kPictureSlot, kMaskSlot, kComposedSlot}) {
    ASSERT_NE(slot(base + beaker), nullptr);
    EXPECT_TRUE(slot(base + beaker)->empty());
  }
  // The stand's four slots exist even though none of its parts could be read.
  for (int base : {kPictureSlot, kMaskSlot, kComposedSlot, kExtraSlot}) ASSERT_NE(slot(base + stand), nullptr);
  // One load gives a single notice naming every missing file, here both the beaker's and the
  // stand's.
  ASSERT_EQ(services.messages.shown.size(), 1u);
  EXPECT_NE(services.messages.shown[0].text.find("sb100.bmp"), std::string::npos);
  EXPECT_NE(services.messages.shown[0].text.find("tiejt1.bmp"), std::string::npos);

  // Reloads, redraws and the 97-degree clamp (asked for twice) add one
  // notice for the clamp and nothing else.
  set_rq_bitmap(*lab, pictures);
  // Asking for the clamp twice must not report its missing picture twice.
  pictures.clamp_97(*lab);
  pictures.clamp_97(*lab);
  ASSERT_EQ(services.messages.shown.size(), 2u);
  EXPECT_NE(services.messages.shown[1].text.find("tiej1_97.bmp"), std::string::npos);
}

// Picture objects name their own file. The table checks which files give pixels and at what size
// each one is shown.
TEST_F(PictureReload, PictureObjectsLoadBmpAndJpegByTheirBytesAndOtherwiseStayEmpty) {
  const fs::path folder = fs::path(CORVANE_TEST_OUTPUT_DIR) / "render2-picture-objects";
  fs::create_directories(folder);
  // The 30x20 source size is what the loaded slot must keep for every readable file.
  platform::Bitmap sample(30, 20);
  sample.fill(0x2080C0);
  ASSERT_TRUE(platform::save_bmp(sample, folder / "a.bmp"));
  ASSERT_TRUE(platform::save_jpeg(sample, folder / "b.jpg"));
  ASSERT_TRUE(platform::save_bmp(sample, folder / "c.jpg"));  // a bitmap under a JPEG name
  // PNG data is not among the formats read, so this file must leave every slot empty.
  std::ofstream(folder / "d.png") << "\x89PNG\r\n\x1a\n not a picture we read";
  // Even valid bitmap bytes are not read under a .gif name, while a .jpg name with the same bytes
  // is.
  ASSERT_TRUE(platform::save_bmp(sample, folder / "e.gif"));
  std::ofstream(folder / "f.bmp") << "BM\x10\x00";  // truncated
  // Gives the lab a document folder, used when a stored path is not found as written.
  lab->file_name = (folder / "doc.cvn").string();

  struct Case {
    const char* file;
    int display_w, display_h;
    int loaded_w, loaded_h;  // slot 320+i
    int shown_w, shown_h;    // slots 20+i and 220+i
  };
  // Worked case: a.bmp asked to show at 60x40 keeps 30x20 in slot 320+i and is scaled to 60x40 in
  // slots 20+i and 220+i. The last case asks for width 0, so it still loads at 30x20 but shows at
  // 0x0.
  const Case cases[] = {
      {"a.bmp", 60, 40, 30, 20, 60, 40}, {"b.jpg", 15, 10, 30, 20, 15, 10}, {"c.jpg", 30, 20, 30, 20, 30, 20},
      {"d.png", 60, 40, 0, 0, 0, 0},     {"e.gif", 60, 40, 0, 0, 0, 0},     {"f.bmp", 60, 40, 0, 0, 0, 0},
      {"gone.bmp", 60, 40, 0, 0, 0, 0},  {"a.bmp", 0, 40, 30, 20, 0, 0},
  };
  for (const Case& c : cases) {
    // One object per case. The check below indexes cases by object index, which holds only while
    // the fixture's lab starts empty.
    const int i = lab->create_rq(kPictureObject, 0, 100, 100);
    rq(i).text1 = (folder / c.file).string();
    rq(i)[PictureSlots::width] = c.display_w;
    rq(i)[PictureSlots::height] = c.display_h;
  }
  set_rq_bitmap(*lab, pictures);
  for (int i = 0; i < lab->rq_count(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.file);
    ASSERT_NE(slot(kExtraSlot + i), nullptr);
    EXPECT_EQ(slot(kExtraSlot + i)->width(), c.loaded_w);
    EXPECT_EQ(slot(kExtraSlot + i)->height(), c.loaded_h);
    ASSERT_NE(slot(kPictureSlot + i), nullptr);
    ASSERT_NE(slot(kComposedSlot + i), nullptr);
    EXPECT_EQ(slot(kPictureSlot + i)->width(), c.shown_w);
    EXPECT_EQ(slot(kComposedSlot + i)->height(), c.shown_h);
  }
  // The unreadable files and the one that is not there are named, once.
  ASSERT_EQ(services.messages.shown.size(), 1u);
  EXPECT_NE(services.messages.shown[0].text.find("d.png"), std::string::npos);
  EXPECT_NE(services.messages.shown[0].text.find("f.bmp"), std::string::npos);
  EXPECT_NE(services.messages.shown[0].text.find("gone.bmp"), std::string::npos);

  // Drawing while a corner handle is dragged rebuilds each picture from the
  // loaded one at the object's size; the empty ones are left alone.
  lab->zoom = 1.5;
  lab->adjust_key = 1;
  ASSERT_NE(slot(kComposedSlot + 0), nullptr);
  // The dragged size is taken from the composed slot. Object 0 must end up with its picture
  // rebuilt at 90x30 and its stored width set to 90.
  slot(kComposedSlot + 0)->set_size(90, 30);
  DrawContext dc = context();
  draw_picobj(dc, pictures);
  ASSERT_NE(slot(kPictureSlot + 0), nullptr);
  ASSERT_NE(slot(kPictureSlot + 3), nullptr);
  EXPECT_EQ(slot(kPictureSlot + 0)->width(), 90);
  EXPECT_EQ(slot(kPictureSlot + 0)->height(), 30);
  EXPECT_EQ(rq(0)[PictureSlots::width], 90);
  // Object 3 (d.png) has no loaded picture, so nothing is rebuilt for it.
  EXPECT_TRUE(slot(kPictureSlot + 3)->empty());
}

// A stored path whose folder does not exist is retried by file name beside the current document.
TEST_F(PictureReload, PictureObjectFoundBesideItsDocument) {
  const fs::path folder = fs::path(CORVANE_TEST_OUTPUT_DIR) / "render2-moved-document";
  fs::create_directories(folder);
  platform::Bitmap sample(12, 8);
  ASSERT_TRUE(platform::save_bmp(sample, folder / "moved.bmp"));
  lab->file_name = (folder / "doc.cvn").string();
  const int i = lab->create_rq(kPictureObject, 0, 100, 100);
  // Only the final name, moved.bmp, matches a file; the folder part leads nowhere.
  rq(i).text1 = "C:\\old place\\moved.bmp";
  rq(i)[PictureSlots::width] = 12;
  rq(i)[PictureSlots::height] = 8;
  set_rq_bitmap(*lab, pictures);
  ASSERT_NE(slot(kPictureSlot + i), nullptr);
  EXPECT_EQ(slot(kPictureSlot + i)->width(), 12);
}

// Wood blocks are limited to 800x600, with each side cut separately: 1000x700 becomes 800x600.
TEST_F(PictureReload, OversizeWoodBlockIsCutToTheLimit) {
  load_fixed_pictures(*lab, resources, pictures);
  // The grain picture must be at least 800 wide, so the width measured below is the limit and not
  // the picture's own width.
  ASSERT_GE(pictures.muwen_bitmap.width(), 800);
  const int block = add(kWoodBlock, 0, 320, 240);
  rq(block)[PictureSlots::width] = 1000;
  rq(block)[PictureSlots::height] = 700;
  set_rq_bitmap(*lab, pictures);
  EXPECT_EQ(lab->rq_width(block), 800);
  EXPECT_EQ(lab->rq_height(block), 600);

  // A block dragged larger is cut back at its next draw.
  ASSERT_NE(slot(kComposedSlot + block), nullptr);
  // Resizing the composed slot stands in for a drag, and draw_muk must write the cut size back to
  // the object's slots.
  slot(kComposedSlot + block)->set_size(1000, 700);
  DrawContext dc = context();
  draw_muk(dc, pictures);
  EXPECT_EQ(lab->rq_width(block), 800);
  EXPECT_EQ(lab->rq_height(block), 600);
  EXPECT_EQ(rq(block)[PictureSlots::width], 800);
  EXPECT_EQ(rq(block)[PictureSlots::height], 600);
  // Cutting a block to size shows no notice.
  EXPECT_TRUE(services.messages.shown.empty());
}

}  // namespace
}  // namespace lab::test

namespace lab::test {
namespace {

// A document opened from another folder finds its pictures beside itself,
// not beside the document that was open before.
TEST_F(PictureReload, PictureObjectsOfADocumentBeingOpenedAreFoundBesideIt) {
  // Starts from an empty folder so files from an earlier run cannot satisfy the lookup.
  const fs::path root = fs::path(CORVANE_TEST_OUTPUT_DIR) / "render2-opened-beside";
  fs::remove_all(root);
  for (const char* folder : {"old", "new"}) fs::create_directories(root / folder);
  // The two files differ only in size (11x7 old, 23x13 new), which shows which folder the loaded
  // picture came from.
  ASSERT_TRUE(platform::save_bmp(platform::Bitmap(11, 7), root / "old" / "pic.bmp"));
  ASSERT_TRUE(platform::save_bmp(platform::Bitmap(23, 13), root / "new" / "pic.bmp"));

  // The lab holds a pointer to this local host, so it is cleared at the end of the test.
  PictureHost host(pictures, EngineFlavour::editor());
  lab->set_host(&host);
  const int i = lab->create_rq(kPictureObject, 0, 100, 100);
  rq(i).text1 = "C:\\somewhere else\\pic.bmp";
  const std::string opened = (root / "new" / "doc.cvn").string();
  ASSERT_TRUE(lab->save_file(opened, 1));
  // The lab now looks as if the old document were open while the new one is being opened.
  lab->file_name = (root / "old" / "doc.cvn").string();  // the document open until now

  ASSERT_TRUE(lab->open_file(opened, 1));
  ASSERT_NE(slot(kExtraSlot + i), nullptr);
  // A width of 23 proves the picture was found beside the document being opened.
  EXPECT_EQ(slot(kExtraSlot + i)->width(), 23);
  // The name of the document being opened is cleared once opening has finished.
  EXPECT_EQ(lab->opening_file_name, "");
  lab->set_host(nullptr);
}

TEST_F(PictureReload, ReadingADocumentRebuildsPicturesAndParticlesThroughTheHost) {
  PictureHost host(pictures, EngineFlavour::editor());
  lab->set_host(&host);
  const int beaker = add(kBeaker, 200, 100, 100);
  // The beaker is tilted after creation, so its tilted picture must come back from the saved state
  // on reload.
  rq(beaker).state = kTilted;
  add(kIronStand, 0, 300, 200);
  const int g = lab->add_fun_graph();
  ASSERT_TRUE(lab->save_file("", 0));

  lab->set_picture_set(0);  // the reload after a change of the picture set
  ASSERT_TRUE(lab->open_file("", 0));
  const platform::Bitmap* tilted = slot(kPictureSlot + beaker);
  ASSERT_NE(tilted, nullptr);
  // The expected pixels are read straight from the file, without going through the bench's picture
  // tables.
  const platform::Bitmap expected =
      *platform::load_picture(platform::data_path(lab->app_path, "\\res\\white\\dsb200.bmp"));
  EXPECT_TRUE(platform::same_pixels(*tilted, expected)) << "a tilted beaker stays tilted";
  // The beaker gets both bubble and deposit particles, while the stand at index 1 gets neither.
  EXPECT_TRUE(lab->allbuble[static_cast<std::size_t>(beaker)]);
  EXPECT_TRUE(lab->alldeposit[static_cast<std::size_t>(beaker)]);
  EXPECT_FALSE(lab->allbuble[1]) << "a stand owns no particles";
  // Curve objects get their bitmap rebuilt through the host too, as a kCurveSide-wide square side.
  ASSERT_NE(slot(kCurveBitmapSlot + g), nullptr);
  EXPECT_EQ(slot(kCurveBitmapSlot + g)->width(), kCurveSide);
  lab->set_host(nullptr);
}

}  // namespace
}  // namespace lab::test
