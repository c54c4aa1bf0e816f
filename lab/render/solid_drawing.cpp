#include "lab/render/solid_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"
#include "lab/render/liquid_drawing.h"
#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

constexpr double kSolidFloor = 1e-10;
constexpr int kGlowingSpoon = 0x002D2DFF;
constexpr double kTint = 0.15;
// A precipitate settles as a loose, water-filled layer: many times the
// volume of its solid (fresh hydroxides even more), so that it shows.
constexpr double kLooseBulk = 20;
// A settled precipitate of at least a few milligrams lies at least as a
// thin layer, a twentieth of the vessel, so that a small amount shows.
constexpr double kThinLayerShare = 0.05;
constexpr double kVisibleSunk = 0.001;  // ml of solid
// A solid shows at least as a layer this many pixels deep (3 g of
// permanganate fill 2 % of a test tube: a line hidden by the glass).
constexpr double kLeastLayer = 6;

// Shape A: a flat block with a rounded top whose crest lies 2 px above
// Y - h. `half_width` is the half width used for the arc's middle row.
SolidMound rounded_block(double h, int base, int left, int width, double half_width) {
  const int whole_half = width / 2, whole_quarter = width / 4;  // the ellipse and block sit on whole pixels
  SolidMound m;
  m.ellipse = platform::Rect{left, real_to_int(base - 2 - h), width, real_to_int(base - h + whole_half)};
  m.block = platform::Rect{0, real_to_int(base - h + whole_quarter), width, base};
  m.arc_row = real_to_int(((base - 2 - h) + (base - h + half_width)) / 2);
  return m;
}

void draw_mound(platform::Canvas& canvas, const SolidMound& m) {
  if (m.ellipse) canvas.ellipse(m.ellipse->left, m.ellipse->top, m.ellipse->right, m.ellipse->bottom);
  if (m.block) canvas.rectangle(*m.block);
  if (m.cut) {
    canvas.pen().color = platform::kWhite;
    canvas.brush().set_color(platform::kWhite);
    canvas.rectangle(*m.cut);
  }
}

}  // namespace

int drawn_solid_colour(int colour) { return shaded_if_pale(colour); }

namespace {

// Volume-weighted colour sums.
struct ColourSum {
  double r = 0, g = 0, b = 0, volume = 0;
  void add(int colour, double v) {
    r += platform::red_of(colour) * v;
    g += platform::green_of(colour) * v;
    b += platform::blue_of(colour) * v;
    volume += v;
  }
  int colour() const {
    if (!(volume >= kSolidFloor)) return 0;
    return platform::rgb(real_to_int(r / volume), real_to_int(g / volume), real_to_int(b / volume));
  }
};

}  // namespace

VisibleSolid visible_solid(const Lab& lab, int i) {
  VisibleSolid out;
  if (!valid_rq(lab, i)) return out;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  ColourSum all, layer;
  for (int k = 0; k < substance_count(rq); ++k) {
    const YAOPIN* e = substance_entry(rq, k);
    if (!e || e->state != kSolid) continue;
    const auto kk = static_cast<std::size_t>(k);
    const double inside = ratio_or_zero(rq.new_solid[kk] * e->molar_mass, e->density);
    const double sunk = ratio_or_zero(std::clamp(rq.settled[kk], 0.0, rq.yp_mol[kk]) * e->molar_mass, e->density);
    double loose = (kLooseBulk - 1) * sunk;
    if (sunk >= kVisibleSunk) loose = std::max(loose, kThinLayerShare * rq.capacity - sunk);
    loose = std::min(loose, rq.liquid_ml);
    const double s = (inside >= rq.liquid_ml ? rq.yp_volume[kk] : rq.yp_volume[kk] - inside) + loose;
    if (!std::isfinite(s)) continue;
    all.add(e->color, s);
    if (sunk + loose > 0) layer.add(e->color, std::min(sunk + loose, s));
  }
  out.volume = all.volume;
  out.colour = all.colour();
  out.settled_volume = layer.volume;
  out.settled_colour = layer.colour();
  return out;
}

SolidMound solid_mound(int kind, int size, double s, double capacity, int w, int h) {
  const double share = ratio_or_zero(s, capacity);  // 0 for a capacity of 0 or below
  // A few grams in a large vessel fill a fraction of a row: the mound is at
  // least a thin layer, like a solid in a test tube.
  const auto layer = [&](double depth) { return s > 0 && capacity > 0 ? std::max(depth, kLeastLayer) : depth; };
  switch (kind) {
    case kTestTube:
      if (size == 0) {
        const int whole_half = w / 2;  // the plain tube's arc row sits on a whole pixel
        return rounded_block(h * share, h, 0, w, whole_half);
      }
      if (size == 45) {
        const double m = h * share;
        SolidMound out;
        out.ellipse = platform::Rect{real_to_int(m - 8), real_to_int(h - 5 - m), real_to_int(m + 8),
                                     real_to_int(h + 8 - m)};
        out.block = platform::Rect{0, real_to_int(h - m), w, h};
        out.arc_row = real_to_int(((h - 5 - m) + (h + 8 - m)) / 2);
        return out;
      }
      if (size == 97) {
        const double m = w * share;
        SolidMound out;
        const double top = 11 - 0.2 * m;
        const double bottom = h + 2 * (12 - 0.2 * m);
        out.ellipse = platform::Rect{real_to_int(5 - 0.1 * m), real_to_int(top), real_to_int(2 * m + 5),
                                     real_to_int(bottom)};
        out.arc_row = real_to_int((top + bottom) / 2);
        return out;
      }
      return {};
    case kBeaker: case kGasJar: case kEvaporatingDish: case kWideBottle: case kNarrowBottle: case kFilterPaper:
      return rounded_block(layer(h * share), h, 0, w, w * 0.5);
    case kConicalFlask: case kRoundFlask: case kFlatFlask: case kVolumetricFlask:
      return rounded_block(layer(flask_fill_height(h, s, capacity)), h, 0, w, w * 0.5);
    case kFunnel: {
      // The solid lies on the paper in the cone, whose tip is halfway down
      // the picture: at least a thin layer there, and nothing of it in the
      // stem (the mound's rounded top reached down into the stem and
      // painted it, while the paper showed nothing).
      const int tip = h - h / 2;
      const double depth = flask_fill_height(h, s, capacity);
      SolidMound out = rounded_block(layer(depth), tip, 0, w, w * 0.5);
      out.cut = platform::Rect{0, tip, w, h};
      return out;
    }
    case kKippBody: {
      SolidMound out = rounded_block(ratio_or_zero(s, capacity - 100) * (h - 36), h - 36, 10, w, w * 0.5);
      out.cut = platform::Rect{10, h - 36, w, h};
      out.arc_row.reset();
      return out;
    }
    case kHardGlassTube: {
      const double m = w * share;
      const double top = h - 4 - 0.5 * m;
      const double bottom = h - 3 + 1.5 * m;
      const int middle = w / 2;  // the tube's whole-pixel middle
      SolidMound out;
      out.ellipse = platform::Rect{real_to_int(middle - m), real_to_int(top), real_to_int(m + middle), real_to_int(bottom)};
      out.arc_row = real_to_int((top + bottom) / 2);
      return out;
    }
    case kDryingTube: {
      SolidMound out;
      out.block = platform::Rect{0, 3, w, h};
      return out;
    }
    case kCombustionSpoon: {
      const double m = share * 6;
      SolidMound out;
      out.ellipse = platform::Rect{2, real_to_int(121 - m), 12, real_to_int(122 + 2 * m)};
      out.cut = platform::Rect{2, 122, 12, 127};
      return out;
    }
    default:
      return {};
  }
}

namespace {

// The numbers a mound picture is made from, besides the texture: its size,
// colours and outline.
constexpr std::size_t kMoundNumbers = 4 + 3 * 5 + 2;

void put_rect(std::array<double, kMoundNumbers>& out, std::size_t& n, const std::optional<platform::Rect>& r) {
  out[n++] = r.has_value();
  const platform::Rect box = r.value_or(platform::Rect{});
  for (int v : {box.left, box.top, box.right, box.bottom}) out[n++] = v;
}

std::array<double, kMoundNumbers> mound_numbers(int w, int h, int fill, int outline, const SolidMound& m) {
  std::array<double, kMoundNumbers> out{};
  std::size_t n = 0;
  for (int v : {w, h, fill, outline}) out[n++] = v;
  put_rect(out, n, m.ellipse);
  put_rect(out, n, m.block);
  put_rect(out, n, m.cut);
  out[n++] = m.arc_row.has_value();
  out[n++] = m.arc_row.value_or(0);
  return out;
}

// The mound alone on white: black under the texture, tinted, outlined
// along its top.
void draw_mound_picture(platform::Bitmap& scratch, const platform::Bitmap& texture, const SolidMound& mound, int fill,
                        int outline, int w, int h) {
  scratch.set_size(w, h);
  platform::Canvas& canvas = scratch.canvas();
  canvas.pen().color = platform::kBlack;
  canvas.brush().set_color(platform::kBlack);
  draw_mound(canvas, mound);
  // The texture shows through the black mound; a missing texture leaves it black.
  if (!texture.empty())
    canvas.bit_blt(0, 0, texture.width(), texture.height(), texture, 0, 0, platform::SRCPAINT);
  platform::tint_bitmap(scratch, fill, kTint);
  if (mound.arc_row && mound.ellipse) {
    canvas.pen().color = outline;
    const platform::Rect& e = *mound.ellipse;
    canvas.arc(e.left, e.top, e.right, e.bottom, w, *mound.arc_row, 0, *mound.arc_row);
  }
}

// The smallest box holding every pixel that is not white (empty for a
// white picture).
platform::Rect painted_box(const platform::Bitmap& picture) {
  platform::Rect box{picture.width(), picture.height(), 0, 0};
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint32_t* row = picture.row32(y);
    for (int x = 0; x < picture.width(); ++x) {
      if (platform::is_white_pixel(row[x])) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), y + 1};
    }
  }
  return box.right > box.left ? box : platform::Rect{};
}

// The mound picture cut down to what it shows: the mix that lays it on the
// working picture leaves every pixel under its white as it is, so only
// that box needs mixing.
void make_mound(DerivedPictures::Made& made, const platform::Bitmap& texture, const SolidMound& mound, int fill,
                int outline, int w, int h) {
  platform::Bitmap scratch;
  draw_mound_picture(scratch, texture, mound, fill, outline, w, h);
  const platform::Rect box = painted_box(scratch);
  made.origin = {box.left, box.top};
  made.picture.set_size(box.right - box.left, box.bottom - box.top);
  made.picture.canvas().bit_blt(0, 0, made.picture.width(), made.picture.height(), scratch, box.left, box.top,
                                platform::SRCCOPY);
}

// One textured, tinted mound of `volume` in `colour` composed onto the
// working picture of object i. A vessel shows up to two mounds (`layer`);
// each is kept until its outline, colours or size change.
void paint_mound(DrawContext& dc, platform::Bitmap& bitmap, int i, int layer, double volume, int colour) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  const int w = bitmap.width();
  const int h = bitmap.height();
  const int shown = drawn_solid_colour(colour);
  const int outline =
      platform::rgb(3 * platform::red_of(shown) / 4, 3 * platform::green_of(shown) / 4, 3 * platform::blue_of(shown) / 4);
  const SolidMound mound = solid_mound(rq.kind, rq.size, std::min(volume, rq.capacity), rq.capacity, w, h);
  const bool glowing = rq.kind == kCombustionSpoon && rq[SpoonSlots::ignited] == 1;
  const int fill = glowing ? kGlowingSpoon : shown;
  const platform::Bitmap& texture = dc.res.guti_bitmap;
  const std::array<double, kMoundNumbers> numbers = mound_numbers(w, h, fill, outline, mound);
  const DerivedPictures::Made& made =
      dc.res.solid_mounds.picture(i * 2 + layer, texture, numbers, [&](DerivedPictures::Made& out) {
        make_mound(out, texture, mound, fill, outline, w, h);
      });
  dc.res.solid_mixes.compose(i * 2 + layer, made.picture, made.origin, bitmap, kTint);
}

}  // namespace

double shown_solid_volume(int kind, int size, double volume, double capacity, int width, int height) {
  if (kind != kTestTube || !(volume > 0) || !(capacity > 0)) return volume;
  // The mound's depth runs along the tube: across the picture for the
  // nearly level tube, down it for the others.
  const double extent = size == 97 ? width : height;
  const double depth = extent * volume / capacity;
  if (!(depth > 0) || depth >= kLeastLayer) return volume;
  return volume * kLeastLayer / depth;
}

void draw_solid_pile(DrawContext& dc, platform::Bitmap& bitmap, int i) {
  if (!valid_rq(dc.lab, i)) return;
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  VisibleSolid solid = visible_solid(dc.lab, i);
  // A small solid is drawn as a thin visible layer, its settled part in
  // the same proportion.
  const double shown = shown_solid_volume(rq.kind, rq.size, solid.volume, rq.capacity, bitmap.width(), bitmap.height());
  if (shown != solid.volume && solid.volume > 0) {
    solid.settled_volume *= shown / solid.volume;
    solid.volume = shown;
  }
  if (!(solid.volume >= kSolidFloor)) return;
  if (bitmap.width() <= 0 || bitmap.height() <= 0) return;
  const double under = solid.volume - solid.settled_volume;
  if (!(solid.settled_volume >= kSolidFloor) || !(under >= kSolidFloor)) {
    paint_mound(dc, bitmap, i, 0, solid.volume, solid.colour);
    return;
  }
  // The settled layer, then the solid it lies on painted over its lower part.
  paint_mound(dc, bitmap, i, 0, solid.volume, solid.settled_colour);
  ColourSum rest;
  rest.add(solid.colour, solid.volume);
  rest.add(solid.settled_colour, -solid.settled_volume);
  paint_mound(dc, bitmap, i, 1, under, rest.colour());
}

}  // namespace lab
