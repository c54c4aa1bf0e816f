/*
 * Works out how high a vessel's liquid stands and paints it into the object's working picture.
 * held_liquid_volume sums the liquid substances. update_liquid turns that sum into a colour and a
 * column through liquid_column and stores both on the object. liquid_indicator_color paints the
 * column's rectangle. draw_liquid_outline reads only the stored height and colour, so it shows
 * what the last update_liquid left on the object.
 */
#include "lab/render/liquid_drawing.h"

#include <algorithm>
#include <cmath>

#include "lab/engine/liquid_colour.h"
#include "lab/engine/substances.h"

namespace lab {
namespace {

constexpr double kLiquidFloor = 1e-10;
constexpr double kDropperMaxColumn = 53.7;
constexpr double kFunnelMaxVolume = 50;
constexpr double kBuretteStrip = 15;

// The Kipp body below its shelf: a bowl whose column reaches 36 px at 100 ml.
constexpr double kKippBowlVolume = 100.0 * 62 * 62 * 62 / (62.0 * 62 * 62 - 19.0 * 19 * 19);
constexpr double kKippBowlHeight = 51.90697674418604;

platform::Rect from_top(int width, int height, double column, int bottom) {
  return {0, real_to_int(height - column), width, bottom};
}

// A few drops are painted at least this deep, so that they show above the
// glass of the vessel's floor (half a millilitre in a 500 ml beaker is a
// fraction of a row). The column height the surface and the tube ends use
// stays the true one.
constexpr double kVisibleLiquidMl = 0.05;
constexpr int kLeastLiquidRows = 5;

// Raises the top of a thin column so that at least 5 rows show once 0.05 ml or more is held.
// Worked: 0.5 ml in a 500 ml beaker 100 rows high gives a column of 0.6 rows, which is painted as
// 5. An inverted dropper's rectangle hangs from the top, so it is left as it is.
platform::Rect painted_rect(const RONGQI& rq, platform::Rect rect, double volume) {
  const bool hangs_from_top = rq.kind == kDropper && rq.state == kInverted;
  if (!hangs_from_top && volume >= kVisibleLiquidMl && rect.bottom - rect.top < kLeastLiquidRows)
    rect.top = rect.bottom - kLeastLiquidRows;
  return rect;
}

}  // namespace

// Worked: a flask 7/8 full has (C - V)/C = 1/8, whose cube root is 0.5, so the liquid reaches half
// the height H.
double flask_fill_height(double height, double volume, double capacity) {
  return height - height * cube_root_or_zero(ratio_or_zero(capacity - volume, capacity));
}

LiquidColumn liquid_column(int kind, int state, double volume, double capacity, int width, int height) {
  LiquidColumn out;
  // A bad capacity or volume returns volume 0, height 0 and no rectangle. Otherwise the volume is
  // clamped to 0..capacity before any kind's formula runs.
  if (!(capacity > 0) || !std::isfinite(capacity) || !std::isfinite(volume)) return out;
  double v = std::max(0.0, std::min(volume, capacity));
  const double c = capacity;
  const double h = height;
  double l = 0;
  std::optional<platform::Rect> rect;
  switch (kind) {
    case kTestTube: case kBeaker: case kHardGlassTube: case kGasJar: case kDryingTube:
    case kEvaporatingDish: case kWideBottle: case kNarrowBottle: case kWaterTrough:
      // Straight walls: the height is in proportion to the volume, plus half a row. Worked: 25 ml
      // of 100 in a picture 100 rows high gives 25.5.
      l = h * v / c + 0.5;
      rect = from_top(width, height, l, height);
      break;
    case kConicalFlask: case kFlatFlask:
      l = flask_fill_height(h, v, c);
      rect = from_top(width, height, l, height);
      break;
    case kRoundFlask:
      if (state == kUpright) {
        // Upright, the first capacity minus 25 ml spread over 44 rows, and above that each ml adds
        // 1.9 rows. Inverted, the first 25 ml rise 1.56 rows per ml up to 39, and the rest shares
        // 43 rows. A tilted flask keeps height 0 and paints nothing.
        l = v < c - 25 ? ratio_or_zero(v, c - 25) * 44 : (v - c + 25) * 0.05 * 38 + 44;
      } else if (state == kInverted) {
        l = v < 25 ? v * 0.04 * 39 : ratio_or_zero(v - 25, c - 25) * 43 + 39;
      }
      if (state != kTilted) rect = from_top(width, height, l, height);
      break;
    case kDropper:
      // The column stops at 53.7 rows. Upright it rises from the bottom, inverted it hangs from
      // row 0, and any other state paints nothing.
      l = std::min(h * v / c + 0.5, kDropperMaxColumn);
      if (state == kUpright) rect = from_top(width, height, l, height);
      if (state == kInverted) rect = platform::Rect{0, 0, width, real_to_int(l)};
      break;
    case kAcidBurette: case kBaseBurette:
      l = v / c * 221 + 16;
      rect = platform::Rect{0, real_to_int(h - l), static_cast<int>(kBuretteStrip), height - 16};
      break;
    case kFunnel:
      // Volumes above 50 ml count as 50. Worked with a capacity of 50: an empty funnel gives 30
      // rows, exactly the stem, so nothing is painted. 50 ml gives 55, which is 25 rows above the
      // stem.
      v = std::min(v, kFunnelMaxVolume);
      l = cube_root_or_zero((c - (kFunnelMaxVolume - v)) / c) * 25 + 30;
      rect = from_top(width, height, l, height - 30);
      break;
    case kLongFunnel:
      l = v * 0.2 * 2 + 76;
      rect = from_top(width, height, l, height - 77);
      break;
    case kSeparatingFunnel:
      l = v * 0.5 + 77;
      rect = from_top(width, height, l, height - 77);
      break;
    case kMeasuringCylinder:
      l = (h - 8) * v / c + 5;
      rect = from_top(width, height, l, height + 5);
      break;
    case kVolumetricFlask:
      if (state == kUpright) l = flask_fill_height(h, v, c);
      if (state == kInverted) l = (h - 17) * cube_root_or_zero(v / c) + 17;
      if (state != kTilted) rect = from_top(width, height, l, height);
      break;
    case kKippBody:
      if (v >= 100) {
        l = (h - 36) * ratio_or_zero(v - 100, c - 100) + 36;
      } else {
        // Below 100 ml the bowl uses the same cube-root form as flask_fill_height, with the bowl's
        // own volume and height. From 100 ml up, the column rises linearly from 36 rows over the
        // rest of the capacity.
        l = kKippBowlHeight -
            kKippBowlHeight * cube_root_or_zero((kKippBowlVolume - v) / kKippBowlVolume);
      }
      rect = from_top(width, height, l, height);
      break;
    case kKippFunnel:
      // Worked: 7.5 ml gives 50 rows. The first 15 ml fill 100 rows, and the rest of the capacity
      // fills 50 more.
      l = v >= 15 ? ratio_or_zero(v - 15, c - 15) * 50 + 100 : v * 100 / 15;
      rect = from_top(width, height, l, height);
      break;
    default:  // the condenser and every kind without a column
      break;
  }
  out.volume = v;
  out.height = std::isfinite(l) ? l : 0;
  out.rect = rect;
  return out;
}

double held_liquid_volume(const Lab& lab, int i) {
  if (!valid_rq(lab, i)) return 0;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  double v = 0;
  for (int k = 0; k < substance_count(rq); ++k)
    if (substance_state(rq, k) == kLiquid) v += rq.yp_volume[static_cast<std::size_t>(k)];
  return v;
}

std::optional<LiquidColumn> update_liquid(Lab& lab, int i, const EngineFlavour& flavour, int width, int height) {
  if (!valid_rq(lab, i)) return std::nullopt;
  const double v = held_liquid_volume(lab, i);
  // The negated test also rejects NaN. When nothing is returned, liquid_color, liquid_height and
  // liquid_ml keep their earlier values.
  if (!(v >= kLiquidFloor)) return std::nullopt;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  rq.liquid_color = liquid_colour(lab, i, vessel_rule(flavour)).colour;
  const LiquidColumn column = liquid_column(rq.kind, rq.state, v, rq.capacity, width, height);
  rq.liquid_height = column.height;
  rq.liquid_ml = column.volume;
  return column;
}

void liquid_indicator_color(DrawContext& dc, platform::Bitmap& bitmap, int i) {
  const std::optional<LiquidColumn> column = update_liquid(dc.lab, i, dc.res.flavour, bitmap.width(), bitmap.height());
  if (!column) return;
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  platform::Canvas& canvas = bitmap.canvas();
  canvas.brush().set_color(rq.liquid_color);
  canvas.pen().color = shaded_liquid_colour(rq.liquid_color);
  // The minimum-depth rule reads the unclamped liquid volume again, not the column's clamped one.
  // Without a rectangle nothing is painted, but the brush and pen are still set.
  if (column->rect) canvas.rectangle(painted_rect(rq, *column->rect, held_liquid_volume(dc.lab, i)));
}

void draw_liquid_outline(DrawContext& dc, platform::Bitmap& bitmap, int i) {
  if (!valid_rq(dc.lab, i)) return;
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  platform::Canvas& canvas = bitmap.canvas();
  canvas.pen().color = shaded_liquid_colour(rq.liquid_color);
  canvas.brush().set_style(platform::BrushStyle::clear);
  const int w = bitmap.width();
  const int h = bitmap.height();
  const int top = real_to_int(h - rq.liquid_height);
  switch (rq.kind) {
    case kDropper:
      if (rq.state == kUpright) {
        canvas.rectangle(0, top, w, h);
      } else {
        canvas.rectangle(0, 0, w, real_to_int(rq.liquid_height));
      }
      break;
    case kAcidBurette: case kBaseBurette:
      canvas.rectangle(0, top, static_cast<int>(kBuretteStrip), h);
      break;
    case kTestTube: case kBeaker: case kConicalFlask: case kRoundFlask: case kFlatFlask:
    case kHardGlassTube: case kGasJar: case kDryingTube: case kEvaporatingDish:
    case kWideBottle: case kNarrowBottle: case kFunnel: case kLongFunnel: case kSeparatingFunnel:
    case kWaterTrough: case kMeasuringCylinder: case kVolumetricFlask: case kKippBody: case kKippFunnel:
      canvas.rectangle(0, top, w, h);
      break;
    default:
      break;
  }
}

}  // namespace lab
