// Pictures the redraw keeps from one frame to the next (solid mounds, the
// glass over vessel contents, turned and zoomed parts) must follow every
// change of what they are made from: after each change on the bench, a
// redraw with the kept pictures gives exactly what a redraw that keeps
// nothing gives.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "lab/engine/amounts.h"
#include "lab/model/rongqi_slots.h"
#include "lab/render/derived_pictures.h"
#include "lab/render/full_redraw.h"
#include "lab/render/mix_memo.h"
#include "platform/canvas/picture_helpers.h"
#include "reference_bench.h"
#include "render_fixture.h"

namespace lab::test {
namespace {

// Each test runs at the zoom given as its parameter. It registers one liquid and two solid
// reagents, each with a name, molar mass, density and colour, loads the fixed pictures and sizes
// the bench to 900 by 700.
class KeptPictures : public RenderFixture, public ::testing::WithParamInterface<double> {
 protected:
  KeptPictures() {
    lab->zoom = GetParam();
    reference::reagent(*lab, "H2O(液体)", kLiquid, 18, 1.0, 0xF8F0E8);
    reference::reagent(*lab, "CaCO3(固体)", kSolid, 100, 2.7, 0xE8E8E8);
    reference::reagent(*lab, "Cu(OH)2(固体)", kSolid, 98, 3.4, 0xE0A040);
    lab->set_water_entry();
    load_fixed_pictures(*lab, resources, pictures);
    bench.set_size(900, 700);
  }

  // A redraw with nothing kept from earlier frames.
  platform::Bitmap fresh_redraw() {
    // The fresh resources share only the solid texture and the control font, so every picture made
    // from them is made again.
    RenderResources fresh(services.services());
    fresh.guti_bitmap = resources.guti_bitmap;
    fresh.control_font = resources.control_font;
    // This clears the zoomed pictures kept in the shared `pictures` too, so the next kept redraw
    // rebuilds them.
    pictures.zoom_cache.clear();
    // The fresh frame goes into its own bitmap so the kept bench stays as drawn for the
    // comparison.
    platform::Bitmap frame(bench.width(), bench.height());
    DrawContext dc(*lab, frame, fresh);
    redraw(dc, pictures, {});
    return frame;
  }

  void kept_redraw() {
    DrawContext dc = context();
    redraw(dc, pictures, {});
  }

  // Finds the reagent's entry in the container, adding it when absent, sets its amount, then
  // recounts the container's totals so the drawn contents follow the new amount.
  void set_amount(int i, const std::string& name, double mol) {
    int k = rq(i).find_yp_in_rq(name);
    if (k < 0) k = rq(i).add_yp(lab->allyp.ref(lab->find_yp(name)));
    rq(i).yp_mol[static_cast<std::size_t>(k)] = mol;
    count_rq_totals(*lab, i);
  }
};

TEST_P(KeptPictures, EveryChangeShowsOnTheNextFrameAsInAFreshRedraw) {
  const int beaker = add(kBeaker, 100, 150, 300);
  // 40 g of water at 18 g/mol is 40 / 18 mol.
  set_amount(beaker, "H2O(液体)", 40.0 / 18);
  set_amount(beaker, "CaCO3(固体)", 0.2);
  const int flask = add(kConicalFlask, 250, 350, 300);
  set_amount(flask, "Cu(OH)2(固体)", 0.5);
  const int balance = add(kBalance, 0, 600, 200);
  const int stand = add(kIronStand, 1, 150, 560);
  const int tube = lab->create_rq(kTestTube, 45, 0, 0);
  // The tube is tied to the stand's clamp by name and kind, so it is drawn held by the clamp.
  rq(tube).support_name = rq(stand).name;
  rq(tube).support_kind = kSupportStandClamp;
  // Entries are shared pointers to const, so the colour is changed by putting in a new copy. A
  // kept picture must then notice a new entry, not a change in place.
  auto recolour = [&](int i, const std::string& name, int colour) {
    const int k = rq(i).find_yp_in_rq(name);
    YAOPIN entry = *rq(i).yp[static_cast<std::size_t>(k)];
    entry.color = colour;
    rq(i).yp[static_cast<std::size_t>(k)] = std::make_shared<const YAOPIN>(entry);
  };
  // Paints a filled rectangle over the top-left quarter of a picture, changing a source's pixels
  // in place while the object stays the same.
  auto paint_over = [](platform::Bitmap* picture, int colour) {
    ASSERT_NE(picture, nullptr);
    picture->canvas().pen().color = colour;
    picture->canvas().brush().set_color(colour);
    picture->canvas().rectangle(2, 2, picture->width() / 2, picture->height() / 2);
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"more solid", [&] { set_amount(beaker, "CaCO3(固体)", 0.6); }},
      {"a little less solid", [&] { set_amount(beaker, "CaCO3(固体)", 0.59); }},
      {"the solid's colour", [&] { recolour(beaker, "CaCO3(固体)", 0x2040C0); }},
      {"a second solid settling",
       [&] {
         set_amount(beaker, "Cu(OH)2(固体)", 0.3);
         rq(beaker).settled[2] = 0.3;
       }},
      {"more water", [&] { set_amount(flask, "H2O(液体)", 100.0 / 18); }},
      {"the solid texture", [&] { paint_over(&resources.guti_bitmap, 0x404040); }},
      {"the vessel's glass picture", [&] { paint_over(slot(kPictureSlot + flask), 0x00A000); }},
      {"the beam's angle", [&] { rq(balance)[BalanceSlots::beam_angle] = -4; }},
      {"the beam picture", [&] { paint_over(slot(kPictureSlot + balance), 0x0000C0); }},
      {"the dial", [&] { paint_over(slot(kComposedSlot + balance), 0xC00000); }},
      {"the clamp picture", [&] { paint_over(slot(kMaskSlot + stand), 0x008080); }},
      {"the clamp's angle", [&] { rq(tube).size = 0; }},
  };
  // A first redraw fills the kept pictures before any change.
  kept_redraw();
  for (const Change& change : changes) {
    change.make();
    kept_redraw();
    kept_redraw();  // what was kept in the frame after the change
    // The fresh redraw keeps nothing, so any picture kept from before a change shows up as a pixel
    // difference.
    EXPECT_TRUE(platform::same_pixels(bench, fresh_redraw())) << change.what;
  }
  EXPECT_TRUE(services.messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Zooms, KeptPictures, ::testing::Values(1.0, 1.5));

TEST(DerivedPicturesTest, MadeAgainOnlyWhenTheSourceOrANumberChanges) {
  DerivedPictures kept;
  platform::Bitmap source(4, 3);
  auto copy = [&](DerivedPictures::Made& made) { made.picture = source; };
  const double one[] = {1, 2};
  const double other[] = {1, 3};
  const double not_a_number[] = {1, std::nan("")};
  // A making happens only when the key's source object, the source's pixels or the numbers differ
  // from the last call for that key.
  kept.picture(7, source, one, copy);
  kept.picture(7, source, one, copy);
  EXPECT_EQ(kept.makings(), 1u);
  kept.picture(7, source, other, copy);
  EXPECT_EQ(kept.makings(), 2u);
  // Changing a pixel of the same source object makes the picture again: makings go from 2 to 3.
  source.set_pixel(1, 1, 0x123456);
  EXPECT_EQ(kept.picture(7, source, other, copy).picture.pixel(1, 1), 0x123456);
  EXPECT_EQ(kept.makings(), 3u);
  const platform::Bitmap copy_of_source = source;  // same pixels, another picture
  kept.picture(7, copy_of_source, other, copy);
  EXPECT_EQ(kept.makings(), 4u);
  kept.picture(8, copy_of_source, other, copy);  // each key its own
  // Key 8 got its own picture at the cost of one making, 4 to 5, and key 7's picture is still
  // kept, so the count stays 5.
  kept.picture(7, copy_of_source, other, copy);
  EXPECT_EQ(kept.makings(), 5u);
  // NaN never equals itself, so each call with it makes the picture again, 5 to 7.
  kept.picture(7, copy_of_source, not_a_number, copy);
  kept.picture(7, copy_of_source, not_a_number, copy);
  EXPECT_EQ(kept.makings(), 7u);
}

// A mix kept from the last frame is reused only for the same picture, place
// and factor over the same pixels: every other case mixes again and gives
// what compose_bitmap gives.
TEST(MixMemoTest, KeptMixesAreUsedOnlyOverTheSamePixelsWithTheSamePicture) {
  platform::Bitmap mound(9, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) mound.set_pixel(x, y, (x + y) % 4 == 0 ? platform::kWhite : (x * 25) | ((y * 40) << 8));
  // The mound placed at (3, 4) covers x 3 to 11 and y 4 to 9, so (6, 6) lies under it and (15, 11)
  // beside it.
  platform::Bitmap working(16, 12);
  working.fill(0xC08040);
  working.set_pixel(4, 5, platform::kWhite);
  struct Change {
    const char* what;
    std::function<void(platform::Bitmap& mound, platform::Bitmap& working, platform::Point& at, double& factor)> make;
    bool mixes;
  };
  const Change changes[] = {
      {"nothing", [](auto&, auto&, auto&, auto&) {}, false},
      {"a pixel under the mound", [](auto&, platform::Bitmap& w, auto&, auto&) { w.set_pixel(6, 6, 0x102030); }, true},
      {"a pixel beside the mound", [](auto&, platform::Bitmap& w, auto&, auto&) { w.set_pixel(15, 11, 0x102030); },
       false},
      {"the mound's picture", [](platform::Bitmap& m, auto&, auto&, auto&) { m.set_pixel(2, 2, 0x0000FF); }, true},
      {"the place", [](auto&, auto&, platform::Point& at, auto&) { at.x += 1; }, true},
      {"cut at the edge", [](auto&, auto&, platform::Point& at, auto&) { at = {-3, 9}; }, true},
      {"the factor", [](auto&, auto&, auto&, double& f) { f = 0.5; }, true},
  };
  for (const Change& change : changes) {
    // Each change gets a new memo, and the first compose always mixes, so a count of 1 after the
    // second compose means the kept mix was reused.
    MixMemo memo;
    platform::Bitmap m = mound, w = working;
    platform::Point at{3, 4};
    double factor = 0.15;
    memo.compose(1, m, at, w, factor);
    // The working picture is put back to its unmixed pixels, so the memo sees the same pixels
    // under the mound unless the change altered them.
    w = working;
    change.make(m, w, at, factor);
    platform::Bitmap expected = w;
    // The expected result mixes directly with compose_bitmap, which takes the place with both
    // signs reversed.
    platform::compose_bitmap(-at.x, -at.y, m, expected, factor);
    memo.compose(1, m, at, w, factor);
    EXPECT_TRUE(platform::same_pixels(w, expected)) << change.what;
    EXPECT_EQ(memo.mixes(), change.mixes ? 2u : 1u) << change.what;
  }
}

}  // namespace
}  // namespace lab::test
