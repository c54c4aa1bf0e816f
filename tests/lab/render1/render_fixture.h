#pragma once
// A small bench for the drawing tests: a reagent library with water and
// the substances a test names, objects with synthetic pictures (white
// glass with a dark outline, a mask that is black inside), and a bench
// bitmap with its drawing context.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lab/engine/particle_setup.h"
#include "lab/model/lab.h"
#include "lab/render/draw_pattern.h"
#include "lab/render/lab_bitmap.h"
#include "platform/services.h"

namespace lab::render_testing {

constexpr int kWaterColour = 0xFFFFFF;

inline YAOPIN reagent(const std::string& name, int state, double molar_mass, int colour, double density = 1.0) {
  YAOPIN e;
  e.key_name = name;
  e.full_name = name;
  e.molar_mass = molar_mass;
  e.state = state;
  e.color = colour;
  e.density = density;
  return e;
}

// A glass picture: white with a one-pixel outline of `outline`.
inline platform::Bitmap glass_picture(int w, int h, int outline = 0x404040) {
  platform::Bitmap b(w, h);
  platform::Canvas& c = b.canvas();
  c.pen().color = outline;
  c.brush().set_style(platform::BrushStyle::clear);
  c.rectangle(0, 0, w, h);
  return b;
}

// Black inside the outline, white on it.
inline platform::Bitmap inside_mask(int w, int h) {
  platform::Bitmap b(w, h);
  b.canvas().brush().set_color(platform::kBlack);
  b.canvas().pen().color = platform::kWhite;
  b.canvas().rectangle(0, 0, w, h);
  return b;
}

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() : lab_(std::make_unique<Lab>()), res_(services.services()), bench(400, 300) {
    lab().services = services.services();
    lab().allyp.append(reagent("H2O(液体)", kLiquid, 18, kWaterColour, 1.0));
    lab().set_water_entry();
  }

  Lab& lab() { return *lab_; }
  RONGQI& rq(int i) { return lab().allrq[static_cast<std::size_t>(i)]; }
  RenderResources& res() { return res_; }
  DrawContext dc() { return DrawContext(lab(), bench, res_); }

  YpRef library(const YAOPIN& e) {
    int k = lab().find_yp(e.full_name);
    if (k < 0) {
      lab().allyp.append(e);
      k = lab().find_yp(e.full_name);
    }
    return lab().allyp.ref(k);
  }

  // An object with a glass picture, mask and composed slot of w x h; the
  // reaction vessels also get their particles.
  int place(int kind, int size, int x, int y, double capacity, int w, int h) {
    const int i = lab().create_rq(kind, size, x, y);
    rq(i).capacity = capacity;
    create_slot_bitmap(lab(), kPictureSlot + i);
    *slot_bitmap(lab(), kPictureSlot + i) = glass_picture(w, h);
    create_slot_bitmap(lab(), kMaskSlot + i);
    *slot_bitmap(lab(), kMaskSlot + i) = inside_mask(w, h);
    create_slot_bitmap(lab(), kComposedSlot + i);
    *slot_bitmap(lab(), kComposedSlot + i) = glass_picture(w, h);
    create_rq_particles(lab(), i, 0, EngineFlavour::editor());
    return i;
  }

  // Adds ml of a liquid (density from the entry).
  int add_liquid(int i, const YAOPIN& e, double ml) {
    const int k = rq(i).add_yp(library(e));
    rq(i).yp_volume[static_cast<std::size_t>(k)] = ml;
    rq(i).yp_mass[static_cast<std::size_t>(k)] = ml * e.density;
    rq(i).yp_mol[static_cast<std::size_t>(k)] = ml * e.density / e.molar_mass;
    return k;
  }
  int add_water(int i, double ml) { return add_liquid(i, *lab().water_entry, ml); }
  // Adds mol of a substance (volume for solids by density).
  int add_mol(int i, const YAOPIN& e, double mol) {
    const int k = rq(i).add_yp(library(e));
    rq(i).yp_mol[static_cast<std::size_t>(k)] = mol;
    rq(i).yp_mass[static_cast<std::size_t>(k)] = mol * e.molar_mass;
    if (e.state == kSolid || e.state == kLiquid)
      rq(i).yp_volume[static_cast<std::size_t>(k)] = mol * e.molar_mass / e.density;
    return k;
  }

  platform::Bitmap& composed(int i) { return *slot_bitmap(lab(), kComposedSlot + i); }

  platform::TestServices services;

 private:
  std::unique_ptr<Lab> lab_;
  RenderResources res_;

 public:
  platform::Bitmap bench;
};

}  // namespace lab::render_testing
