#pragma once
// A bench with the generated pictures of the data folder: a lab whose data
// folder is the build's, the drawers' shared resources, a white bench
// bitmap, and helpers to place objects with their creation settings.

#include <gtest/gtest.h>

#include <memory>

#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/render/draw_pattern.h"
#include "lab/render/lab_bitmap.h"
#include "lab/render/picture_tables.h"
#include "platform/canvas/bitmap.h"
#include "platform/services.h"

namespace lab::test {

// The settings a placed object gets from the palette that the drawers read.
inline void apply_creation_settings(RONGQI& rq) {
  switch (rq.kind) {
    case kIronStand:
      rq[StandSlots::clamp] = 1;
      rq[StandSlots::clamp_height] = rq.size == 0 ? 140 : 100;
      rq[StandSlots::ring] = rq.size == 0 ? 2 : 0;
      rq[StandSlots::ring_height] = 72;
      break;
    case kAlcoholLamp:
    case kBlastLamp:
      rq[LampSlots::capped] = 1;
      break;
    case kClothStrip:
      rq.burn_effect = 219;
      rq.heat_kind = 48;
      rq.auto_fcs = 48;
      break;
    case kWoodBlock:
      rq[PictureSlots::width] = 35;
      rq[PictureSlots::height] = 30;
      break;
    case kPlatinumWire:
      rq[PlatinumWireSlots::flame_shape] = 1;
      break;
    default:
      break;
  }
}

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() : resources(services.services()) {
    lab->services = services.services();
    lab->app_path = CORVANE_DATA_DIR;
    lab->set_picture_set(1);
  }

  DrawContext context() { return DrawContext(*lab, bench, resources); }

  // A placed object with its creation settings and its pictures; its index.
  int add(int kind, int size, int x, int y) {
    const int i = lab->create_rq(kind, size, x, y);
    EXPECT_GE(i, 0);
    apply_creation_settings(rq(i));
    load_rq_pictures(*lab, i, pictures);
    return i;
  }

  RONGQI& rq(int i) { return lab->allrq[static_cast<std::size_t>(i)]; }
  platform::Bitmap* slot(int s) { return slot_bitmap(*lab, s); }

  platform::TestServices services;
  std::unique_ptr<Lab> lab = std::make_unique<Lab>();
  RenderResources resources;
  BenchPictures pictures;
  platform::Bitmap bench{640, 480};
};

// Counts the pixels of a colour inside a rectangle of a bitmap.
inline int count_colour(const platform::Bitmap& b, platform::TColor colour, int l = 0, int t = 0, int r = 1 << 20,
                        int bottom = 1 << 20) {
  int n = 0;
  for (int y = std::max(t, 0); y < std::min(bottom, b.height()); ++y)
    for (int x = std::max(l, 0); x < std::min(r, b.width()); ++x) n += b.pixel(x, y) == colour;
  return n;
}

}  // namespace lab::test
