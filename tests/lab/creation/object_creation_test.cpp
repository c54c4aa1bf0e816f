/*
 * Checks object creation by left click. Each tool and size must yield one object with the expected
 * kind, variant, capacity, option integers, name, position and picture, after which it is selected
 * and the tool is released. Other tests cover kind-specific fields, particle sets, the water
 * trough, the balance created with its weight box, refusals when tables are full, curves,
 * annotations and buttons answered by scripted dialogs, the alkali metal mass check, and picture
 * objects read from BMP files written to a test output folder. Each test builds a fresh
 * CreationLab, so counts and serials start at zero.
 */
#include "lab/bench/object_creation.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <utility>
#include <vector>

#include "lab/model/messages.h"
#include "lab/physics/weight_box.h"
#include "tests/lab/creation/creation_fixture.h"

namespace lab {
namespace {

using testing::CreationLab;

// tool and size are what gets armed; kind and variant are what the created object must show. Only
// the opt entries listed in ints are checked.
struct KindCase {
  int tool;
  int size;
  int kind;  // created kind and variant
  int variant;
  double capacity;
  std::vector<std::pair<int, int>> ints;  // (int n, value), 1-based as the record's labels
};

TEST(ObjectCreation, EveryKindGetsItsVariantCapacityFieldsAndPictures) {
  // The variant and capacity do not always equal the size. Tool 289 at size 2 gives variant 25,
  // and tool 207 at size 50 gives capacity 55.5.
  const std::vector<KindCase> cases = {
      {101, 0, 101, 0, 100.0, {{2, -7}, {3, -38}, {4, 7}, {5, -48}}},
      {101, 45, 101, 45, 100.0, {{2, 0}, {3, 0}, {4, 0}, {5, 0}}},
      {101, 97, 101, 97, 100.0, {{2, 0}, {3, 0}, {4, 0}, {5, 0}}},
      {102, 500, 102, 500, 500.0, {}},
      {103, 250, 103, 250, 250.0, {{2, -8}, {3, -36}, {4, 8}, {5, -27}}},
      {105, 100, 105, 100, 100.0, {{2, -6}, {3, -43}, {4, 8}, {5, -33}, {6, 0x6E6E6E}}},
      {106, 100, 106, 100, 100.0, {{2, -53}, {8, 54}, {11, 8}, {6, 0x6E6E6E}, {12, 0x6E6E6E}}},
      {108, 100, 108, 100, 100.0, {{2, -23}, {8, 23}, {9, -43}, {10, 10}, {11, -33}}},
      {201, 1000, 201, 1000, 100.0, {{13, 1}, {2, -8}, {5, -16}}},
      {202, 100, 202, 100, 100.0, {{13, 1}, {2, -6}, {5, -18}}},
      {203, 10, 203, 10, 10.0, {{1, 1}, {13, 0}}},
      {204, 4, 204, 4, 4.0, {{13, 1}}},
      {207, 50, 207, 50, 55.5, {{13, 1}}},
      {208, 50, 208, 50, 55.5, {{13, 1}}},
      {209, 50, 209, 50, 50.0, {{13, 0}}},
      {213, 50, 213, 50, 56.5, {}},
      {213, 100, 213, 100, 108.6, {}},
      {214, 250, 214, 250, 265.8, {}},
      {286, 0, 286, 0, 10.0, {}},
      {287, 200, 287, 200, 200.0, {}},
      {289, 2, 289, 25, 25.0, {}},
      {290, 0, 290, 0, 100.0, {}},
      {291, 2, 291, 2, 0.0, {}},
      {301, 0, 301, 0, 0.0, {{13, 1}, {14, 2}, {16, 140}, {18, 72}}},
      {301, 1, 301, 1, 1.0, {{13, 1}, {14, 0}, {16, 100}, {18, 72}}},
      {302, 0, 302, 0, 0.0, {{1, 1}}},
      {303, 100, 303, 100, 100.0, {{1, 1}}},
      {312, 0, 312, 0, 0.0, {{1, 0}, {7, 1}, {2, -22}, {3, 43}}},
      {315, 0, 315, 0, 0.0, {{1, 1}}},
      {316, 1, 316, 1, 0.0, {{2, 35}, {3, 30}}},
      {317, 0, 317, 0, 0.0, {}},
      {319, 0, 319, 0, 0.0, {}},
  };
  for (const KindCase& c : cases) {
    // All rows run in one test, so the trace names the failing tool and size.
    SCOPED_TRACE(::testing::Message() << "tool " << c.tool << ", " << c.size);
    // A new lab per row keeps the object at index 0 with serial 0 in its name.
    CreationLab lab;
    ASSERT_TRUE(lab.click(c.tool, c.size, 200, 150));
    ASSERT_EQ(lab->rq_count(), 1);
    const RONGQI& rq = lab->allrq[0];
    EXPECT_EQ(rq.kind, c.kind);
    EXPECT_EQ(rq.size, c.variant);
    EXPECT_DOUBLE_EQ(rq.capacity, c.capacity);
    EXPECT_EQ(rq.name, "容器0");
    EXPECT_EQ(rq.x, 200);
    EXPECT_EQ(rq.y, 150);
    // n - 1 turns the 1-based label into an index, so (2, -7) checks opt[1].
    for (auto [n, value] : c.ints) EXPECT_EQ(rq.opt[static_cast<std::size_t>(n - 1)], value) << "int " << n;
    // Selected, tool released, pictures read from the data folder.
    EXPECT_EQ(lab->sel_type, c.kind);
    EXPECT_EQ(lab->sel_index, 0);
    EXPECT_EQ(lab->tool_type, 0);
    // A positive width shows the picture was read from the data folder.
    EXPECT_GT(lab->rq_width(0), 0);
    EXPECT_TRUE(lab.messages().empty());
  }
}

TEST(ObjectCreation, KindSpecificValuesOutsideTheIntegers) {
  CreationLab lab;
  // These clicks share one lab, so the objects land at indices 0 to 4 in click order.
  lab.click(kKippValve, 2, 10, 10);
  EXPECT_DOUBLE_EQ(lab->allrq[0].dval3, 0.0);
  lab.click(kPhPaper, 1, 10, 10);
  EXPECT_EQ(lab->allrq[1].auto_fcs, 1);
  EXPECT_EQ(lab->allrq[1].ext[0], 1);
  lab.click(kClothStrip, 0, 10, 10);
  EXPECT_EQ(lab->allrq[2].burn_effect, 219);
  EXPECT_EQ(lab->allrq[2].heat_kind, 48);
  EXPECT_EQ(lab->allrq[2].auto_fcs, 48);
  // Glass rods: reaction flag -1 and ends from the loaded picture.
  lab.click(kGlassRod, 1, 10, 10);
  lab.click(kGlassRod, 2, 10, 10);
  const RONGQI& upright = lab->allrq[3];
  const int h = lab->rq_height(3);
  EXPECT_EQ(upright.auto_fcs, -1);
  // Upright rod: opt[1..4] is a vertical line through the centre. Slanting rod: x runs from 1 -
  // w/2 to w/2 - 1. For w = 20 and h2 = 40 that gives {-9, -20, 9, 20}.
  EXPECT_EQ(std::vector<int>(upright.opt.begin() + 1, upright.opt.begin() + 5), (std::vector<int>{0, -h / 2, 0, h / 2}));
  const RONGQI& slanting = lab->allrq[4];
  const int w = lab->rq_width(4);
  const int h2 = lab->rq_height(4);
  EXPECT_EQ(std::vector<int>(slanting.opt.begin() + 1, slanting.opt.begin() + 5),
            (std::vector<int>{1 - w / 2, -h2 / 2, w / 2 - 1, h2 / 2}));
  // Defaults kept from a new object.
  EXPECT_EQ(lab->allrq[0].ext[1], 1);
  EXPECT_EQ(lab->allrq[0].ext[2], 10);
}

TEST(ObjectCreation, ParticleSetsGoToVesselsKippBodyAndOnlyADepositToTheTestCard) {
  CreationLab lab;
  lab.click(kBeaker, 100, 100, 100);
  lab.click(kKippBody, 200, 200, 100);
  lab.click(kPhPaper, 1, 300, 100);
  lab.click(kWideBottle, 100, 400, 100);
  // The particle tables are indexed like the objects. The beaker and the Kipp body get both sets,
  // the pH paper only a deposit, and the wide bottle neither.
  EXPECT_TRUE(lab->allbuble[0] && lab->alldeposit[0]);
  EXPECT_TRUE(lab->allbuble[1] && lab->alldeposit[1]);
  EXPECT_TRUE(!lab->allbuble[2] && lab->alldeposit[2]);
  EXPECT_TRUE(!lab->allbuble[3] && !lab->alldeposit[3]);
}

TEST(ObjectCreation, WaterTroughHoldsWater) {
  CreationLab lab;
  lab.click(kWaterTrough, 1000, 300, 300);
  const RONGQI& trough = lab->allrq[0];
  ASSERT_EQ(trough.yp_count, 1);
  EXPECT_EQ(trough.yp[0]->full_name, "H2O(液体)");
  // 599.9328 / 33.3 = 18.016 g per mol. Mass and volume are equal, as with a density of 1.
  EXPECT_DOUBLE_EQ(trough.yp_mol[0], 33.3);
  EXPECT_DOUBLE_EQ(trough.yp_mass[0], 599.9328);
  EXPECT_DOUBLE_EQ(trough.yp_volume[0], 599.9328);
  EXPECT_DOUBLE_EQ(trough.capacity, 1000.0);
}

TEST(ObjectCreation, ADensityOfZeroGivesNoVolume) {
  // Volume is mass over density: 10 / 2.0 = 5.0. A density of 0 or a null entry gives 0 instead of
  // dividing.
  auto entry = std::make_shared<YAOPIN>();
  entry->density = 0;
  EXPECT_DOUBLE_EQ(volume_of_mass(entry, 10), 0.0);
  entry->density = 2.0;
  EXPECT_DOUBLE_EQ(volume_of_mass(entry, 10), 5.0);
  EXPECT_DOUBLE_EQ(volume_of_mass(nullptr, 10), 0.0);
}

TEST(ObjectCreation, BalanceComesRightAfterItsWeightBox) {
  CreationLab lab;
  // The zoom scales the weight centres in the box.
  lab->zoom = 1.5;
  ASSERT_TRUE(lab.click(kBalance, 0, 100, 100));
  ASSERT_EQ(lab->rq_count(), 2);
  const RONGQI& box = lab->allrq[0];
  const RONGQI& balance = lab->allrq[1];
  EXPECT_EQ(box.kind, kWeightBox);
  EXPECT_EQ(box.name, "容器0");
  EXPECT_EQ(balance.name, "容器1");
  // The box lands at (300, 300), not at the click.
  EXPECT_EQ(std::pair(box.x, box.y), std::pair(300, 300));
  // 300 - 11 x 1.5 = 283.5, rounded toward zero.
  EXPECT_EQ(std::pair(box[kWeights[0].centre.x], box[kWeights[0].centre.y]), std::pair(285, 283));
  EXPECT_EQ(std::pair(box[kWeights[5].centre.x], box[kWeights[5].centre.y]), std::pair(241, 268));
  // All six ext entries of the box hold kWeightBox.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box.ext[static_cast<std::size_t>(k)], kWeightBox);
  // The balance's points are not scaled.
  EXPECT_EQ(std::pair(balance.opt[7], balance.opt[8]), std::pair(1, 122));
  EXPECT_EQ(std::pair(balance.opt[9], balance.opt[10]), std::pair(185, 122));
  EXPECT_EQ(std::pair(balance.opt[14], balance.opt[15]), std::pair(43, 134));
  // The balance is selected, and weight_box_of_balance links it back to the box at index 0.
  EXPECT_EQ(std::pair(lab->sel_type, lab->sel_index), std::pair(int{kBalance}, 1));
  EXPECT_EQ(weight_box_of_balance(*lab, 1), 0);
  EXPECT_GT(lab->rq_width(0), 0);
  EXPECT_GT(lab->rq_width(1), 0);
}

// Clicking with kWeightBox returns false and creates nothing. It clears the selection and
// adjust_key but leaves the tool armed.
TEST(ObjectCreation, AnUnknownToolOnlyClearsTheSelection) {
  CreationLab lab;
  lab.click(kBeaker, 100, 10, 10);
  lab->adjust_key = 2;
  EXPECT_FALSE(lab.click(kWeightBox, 0, 50, 50));
  EXPECT_EQ(lab->rq_count(), 1);
  EXPECT_EQ(lab->sel_type, 0);
  EXPECT_EQ(lab->adjust_key, 0);
  EXPECT_EQ(lab->tool_type, kWeightBox);
}

TEST(ObjectCreation, FullTablesRefuseAndChangeNothing) {
  CreationLab lab;
  // 99 beakers leave one place free; the assertion below shows kMaxObjects is 100.
  for (int i = 0; i < kMaxObjects - 1; ++i) lab.click(kBeaker, 100, i, 10);
  ASSERT_EQ(lab->rq_count(), 99);
  // Kept so the end of the test can show no refused creation replaced the mask picture.
  const LabPicture* mask0 = lab->allbitmap[kMaskSlot].get();
  // The balance needs two places.
  EXPECT_FALSE(lab.click(kBalance, 0, 300, 300));
  EXPECT_EQ(lab->rq_count(), 99);
  // The last free place is filled by a beaker.
  EXPECT_TRUE(lab.click(kBeaker, 100, 5, 5));
  // Refusals must not consume a serial.
  const int serial = lab->rq_serial;
  // Picture and alkali tools release the tool when their dialog is cancelled. Here the tool stays
  // armed, which shows the full check comes before any dialog.
  for (int tool : {int{kBeaker}, int{kPictureObject}, int{kAlkaliMetal}}) {
    SCOPED_TRACE(tool);
    // Cleared so each tool's messages are compared on their own.
    lab.services.messages.shown.clear();
    EXPECT_FALSE(lab.click(tool, 100, 1, 1));
    EXPECT_EQ(lab.messages(), std::vector<std::string>{std::string(msg::kObjectsFull)});
    EXPECT_EQ(lab->rq_count(), kMaxObjects);
    EXPECT_EQ(lab->rq_serial, serial);
    EXPECT_EQ(lab->tool_type, tool);
  }
  EXPECT_EQ(lab->allbitmap[kMaskSlot].get(), mask0);
  EXPECT_EQ(lab.dialogs.annotation_edits, 0);
}

TEST(ObjectCreation, TheNinthCurveObjectIsRefused) {
  CreationLab lab;
  // Each curve object is selected at the index it took.
  for (int k = 0; k < kUsableCurves; ++k) {
    ASSERT_TRUE(lab.click(kCurveKind, 1, 100 + k, 200));
    EXPECT_EQ(std::pair(lab->sel_type, lab->sel_index), std::pair(int{kCurveKind}, k));
  }
  EXPECT_EQ(lab->picture_width(kCurveBitmapSlot), 240);
  EXPECT_DOUBLE_EQ(lab->allgraph[0].origin_height, 13.0);
  // The refused click claims nothing: slot 8 stays unused and the tool stays armed.
  EXPECT_FALSE(lab.click(kCurveKind, 1, 5, 5));
  EXPECT_EQ(lab.messages(), std::vector<std::string>{"您已经用完了实验室中的函数对象。"});
  EXPECT_EQ(lab->allgraph[8].in_use, 0);
  EXPECT_EQ(lab->tool_type, kCurveKind);
}

TEST(ObjectCreation, AnnotationsExistFromTheClickButtonsOnlyWhenConfirmed) {
  CreationLab lab;
  lab.dialogs.annotation_text = {"注释"};
  // The scripted text replaces the new annotation's lines.
  ASSERT_TRUE(lab.click(kAnnotationKind, 1, 40, 60));
  const ZHU_SHI_S& a = lab->allzhushi[0];
  EXPECT_EQ(a.in_use, 1);
  EXPECT_EQ(std::pair(a.x, a.y), std::pair(40, 60));
  EXPECT_EQ(a.lines, std::vector<std::string>{"注释"});
  EXPECT_EQ(lab->tool_type, 0);

  // A declined button leaves no button in use and adds no allcx entry, but it still releases the
  // tool.
  lab.dialogs.confirm_button = false;
  EXPECT_FALSE(lab.click(kButtonKind, 0, 70, 80));
  EXPECT_EQ(lab->allbutton[0].in_use, 0);
  EXPECT_EQ(lab->allcx.count, 1);
  EXPECT_EQ(lab->tool_type, 0);
  lab.dialogs.confirm_button = true;
  ASSERT_TRUE(lab.click(kButtonKind, 0, 70, 80));
  EXPECT_EQ(lab->allbutton[0].in_use, 1);
  EXPECT_EQ(lab->allbutton[0].caption, "开始");
  EXPECT_EQ(std::pair(lab->allbutton[0].x, lab->allbutton[0].y), std::pair(70, 80));
  EXPECT_EQ(lab->allcx.count, 2);
  // Both the declined and the confirmed dialog are counted.
  EXPECT_EQ(lab.dialogs.button_edits, 2);

  // Slot 0 is already taken, so filling the rest by hand puts both tables at their limit.
  for (int k = 1; k < kUsableAnnotations; ++k) lab->allzhushi[static_cast<std::size_t>(k)].in_use = 1;
  for (int k = 1; k < kUsableButtons; ++k) lab->allbutton[static_cast<std::size_t>(k)].in_use = 1;
  EXPECT_FALSE(lab.click(kAnnotationKind, 1, 1, 1));
  EXPECT_EQ(lab->tool_type, kAnnotationKind);
  EXPECT_FALSE(lab.click(kButtonKind, 0, 1, 1));
  EXPECT_EQ(lab->tool_type, kButtonKind);
  // The limit messages come in click order.
  EXPECT_EQ(lab.messages(), (std::vector<std::string>{"您已经使用完了100个注释。", "您已经使用完了100个按钮对象。"}));
  // No slot past the limit is claimed.
  EXPECT_EQ(lab->allzhushi[100].in_use, 0);
  // The button dialog never opens on a refused click.
  EXPECT_EQ(lab.dialogs.button_edits, 2);
}

TEST(ObjectCreation, AlkaliMetalExistsOnlyAfterAValidMass) {
  CreationLab lab;
  lab.dialogs.metal = {{"Na(固体)", "2.5"}};
  ASSERT_TRUE(lab.click(kAlkaliMetal, 0, 120, 130));
  const RONGQI& na = lab->allrq[0];
  EXPECT_EQ(na.kind, kAlkaliMetal);
  // Creation sets capacity 5.0, which matches the dialog's 0 to 5 gram range, and dval1 3.0. The
  // mole count is mass over the entry's molar mass.
  EXPECT_DOUBLE_EQ(na.capacity, 5.0);
  EXPECT_DOUBLE_EQ(na.dval1, 3.0);
  ASSERT_EQ(na.yp_count, 1);
  EXPECT_EQ(na.yp[0]->full_name, "Na(固体)");
  EXPECT_DOUBLE_EQ(na.yp_mass[0], 2.5);
  EXPECT_DOUBLE_EQ(na.yp_mol[0], 2.5 / na.yp[0]->molar_mass);
  EXPECT_EQ(lab->picture_width(kComposedSlot), 13);

  // With no metal scripted the dialog is cancelled. Nothing is created, no serial is used, the
  // selection is cleared and the tool is released.
  lab.dialogs.metal.reset();
  const int serial = lab->rq_serial;
  EXPECT_FALSE(lab.click(kAlkaliMetal, 0, 1, 1));
  EXPECT_EQ(lab->rq_count(), 1);
  EXPECT_EQ(lab->rq_serial, serial);
  EXPECT_EQ(lab->sel_type, 0);
  EXPECT_EQ(lab->tool_type, 0);
}

TEST(ObjectCreation, AlkaliMetalDialogChecksTheMass) {
  CreationLab lab;
  // Masses of 5 and 0.01 pass. Values of 0, 5.01 and -1 fail the range check, and non-numeric or
  // empty text fails the number check. Each failure returns its message, and rq_id is set to 1
  // only on success.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"5", std::nullopt},           {"0.01", std::nullopt},          {"0", "质量的范围是0~5克！"},
      {"5.01", "质量的范围是0~5克！"}, {"-1", "质量的范围是0~5克！"},    {"abc", "质量大小应该是个实数！"},
      {"", "质量大小应该是个实数！"}};
  for (const auto& [text, expected] : cases) {
    RONGQI piece;
    EXPECT_EQ(confirm_alkali_metal(*lab, piece, "K(固体)", text), expected) << text;
    EXPECT_EQ(piece.rq_id, expected ? 0 : 1) << text;
  }
}

class PictureObject : public ::testing::Test {
 protected:
  // The folder sits under the test output directory and is created before each test.
  std::filesystem::path folder = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "picture_object";
  void SetUp() override { std::filesystem::create_directories(folder); }
  // Writes a solid red RGB32 BMP of w by h pixels and returns its path for choose_picture.
  std::string write_bmp(const std::string& name, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    const std::string path = (folder / name).string();
    image.save(QString::fromStdString(path), "BMP");
    return path;
  }
};

TEST_F(PictureObject, ALargePictureIsShownAtMost2000PixelsWide) {
  CreationLab lab;
  lab.dialogs.picture = write_bmp("wide.bmp", 3000, 1000);
  ASSERT_TRUE(lab.click(kPictureObject, 0, 50, 60));
  const RONGQI& rq = lab->allrq[0];
  EXPECT_EQ(rq.name, "图片0");
  EXPECT_EQ(rq.text1, *lab.dialogs.picture);
  // The width is clamped to 2000 while the height stays at 1000. The source picture keeps its 3000
  // width in kPictureSlot, and the 2000-wide copy goes to kExtraSlot.
  EXPECT_EQ((std::vector<int>{rq.opt[1], rq.opt[2], rq.opt[3], rq.opt[4]}), (std::vector<int>{2000, 1000, 2000, 1000}));
  EXPECT_EQ(lab->rq_width(0), 2000);
  EXPECT_EQ(lab->picture_width(kPictureSlot), 3000);
  EXPECT_EQ(lab->picture_width(kExtraSlot), 2000);
  EXPECT_EQ(lab->sel_type, kPictureObject);
}

TEST_F(PictureObject, NamesAndFailures) {
  CreationLab lab;
  // Not a picture name: created empty, without a file name.
  lab.dialogs.picture = (folder / "anim.gif").string();
  ASSERT_TRUE(lab.click(kPictureObject, 0, 1, 1));
  EXPECT_TRUE(lab->allrq[0].text1.empty());
  EXPECT_EQ(lab->rq_width(0), 0);
  // A picture name that cannot be read: nothing created, tool armed.
  lab.dialogs.picture = (folder / "missing.bmp").string();
  EXPECT_FALSE(lab.click(kPictureObject, 0, 1, 1));
  EXPECT_EQ(lab->rq_count(), 1);
  // Serial 1 shows the failed read did not use a serial after the first object.
  EXPECT_EQ(lab->rq_serial, 1);
  EXPECT_EQ(lab->tool_type, kPictureObject);
  ASSERT_EQ(lab.messages().size(), 1u);
  // Cancelled: the tool is released.
  lab.dialogs.picture.reset();
  EXPECT_FALSE(lab.click(kPictureObject, 0, 1, 1));
  EXPECT_EQ(lab->tool_type, 0);
  EXPECT_EQ(lab->rq_count(), 1);
}

}  // namespace
}  // namespace lab
