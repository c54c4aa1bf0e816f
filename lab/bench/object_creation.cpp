/*
 * Turns a left click with an armed tool into a new thing on the bench. mousedown_left_create
 * clears the selection and sends tubes, annotations, buttons, curves, picture objects, alkali
 * metal pieces and the balance to their own builders. Every other apparatus is built from the
 * first matching kKinds row, in this order: capacity, preset integer slots, pictures,
 * kind-specific fields, particles, then selection. Builders that need input go through
 * context.dialogs and treat a missing dialog as a cancel. Pictures load only when context.pictures
 * is set, and most builders disarm the tool when they finish or the user cancels.
 */
#include "lab/bench/object_creation.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "lab/bench/creation_messages.h"
#include "lab/bench/tube_drawing.h"
#include "lab/engine/particle_setup.h"
#include "lab/model/messages.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/weight_box.h"
#include "lab/render/curve_objects.h"
#include "lab/render/lab_bitmap.h"
#include "lab/render/picture_tables.h"
#include "platform/canvas/picture_file.h"
#include "platform/number_text.h"

namespace lab {
namespace {

// Matches every variant, so such a row must come after the same kind's exact-variant rows or it
// would hide them.
constexpr int kAnyVariant = -1;
// A marker no real capacity takes. For example, a beaker made with tool_size 250 gets capacity
// 250.
constexpr double kVariantCapacity = -1.0;  // the capacity is the variant
constexpr int kStopperGrey = 0x6E6E6E;

// One integer slot set at creation and its value.
struct Set {
  // Rows listing fewer than kMaxSets entries are padded with empty Sets, whose missing slot makes
  // create_apparatus skip them.
  std::optional<OptSlot> slot;
  int value = 0;
};
constexpr int kMaxSets = 10;

struct KindRow {
  int kind;
  int variant;      // kAnyVariant: every variant not listed before
  double capacity;  // ml, or kVariantCapacity
  Set sets[kMaxSets];
};

// Corner k (left, top, right, bottom) of a mouth box.
constexpr OptSlot corner(const OptBox& box, int k) {
  switch (k) {
    case 0: return box.left;
    case 1: return box.top;
    case 2: return box.right;
    default: return box.bottom;
  }
}
// The stopper boxes of the first and the second mouth.
constexpr Set m1(int k, int v) { return {corner(VesselSlots::stopper_box, k), v}; }
constexpr Set m2(int k, int v) { return {corner(VesselSlots::second_stopper_box, k), v}; }
constexpr Set kTapClosed{VesselSlots::tap_closed, 1};
constexpr Set kTapOpen{VesselSlots::tap_closed, 0};
constexpr Set kCapped{LampSlots::capped, 1};
constexpr Set kWithClamp{StandSlots::clamp, 1};
constexpr Set kGreyStopper{VesselSlots::stopper_colour, kStopperGrey};
constexpr Set kGreySecondStopper{VesselSlots::second_stopper_colour, kStopperGrey};

// Rows are searched in order; the first row of the kind whose variant
// matches wins.
constexpr KindRow kKinds[] = {
    {kTestTube, 0, 100.0, {m1(0, -7), m1(1, -38), m1(2, 7), m1(3, -48)}},
    {kTestTube, kAnyVariant, 100.0, {}},
    {kBeaker, kAnyVariant, kVariantCapacity, {}},
    {kConicalFlask, 100, kVariantCapacity, {m1(0, -6), m1(1, -29), m1(2, 7), m1(3, -20)}},
    {kConicalFlask, 250, kVariantCapacity, {m1(0, -8), m1(1, -36), m1(2, 8), m1(3, -27)}},
    {kConicalFlask, kAnyVariant, kVariantCapacity, {}},
    {kRoundFlask, kAnyVariant, kVariantCapacity, {m1(0, -6), m1(1, -45), m1(2, 7), m1(3, -35)}},
    {kFlatFlask, kAnyVariant, kVariantCapacity, {m1(0, -6), m1(1, -43), m1(2, 8), m1(3, -33), kGreyStopper}},
    {kHardGlassTube,
     kAnyVariant,
     kVariantCapacity,
     {m1(0, -53), m1(1, -8), m1(2, -42), m1(3, 8), kGreyStopper, m2(0, 54), m2(1, -8), m2(2, 43), m2(3, 8),
      kGreySecondStopper}},
    {kGasJar, kAnyVariant, kVariantCapacity, {m1(0, -9), m1(1, -31), m1(2, 9), m1(3, -21)}},
    {kDryingTube,
     kAnyVariant,
     kVariantCapacity,
     {m1(0, -23), m1(1, -43), m1(2, -10), m1(3, -33), m2(0, 23), m2(1, -43), m2(2, 10), m2(3, -33)}},
    {kEvaporatingDish, kAnyVariant, kVariantCapacity, {}},
    {kWideBottle, kAnyVariant, 100.0, {kTapClosed, m1(0, -8), m1(1, -28), m1(2, 8), m1(3, -16)}},
    {kNarrowBottle, kAnyVariant, 100.0, {kTapClosed, m1(0, -6), m1(1, -29), m1(2, 6), m1(3, -18)}},
    {kCondenser, kAnyVariant, kVariantCapacity, {kTapOpen, {VesselSlots::stopper, 1}}},
    {kDropper, kAnyVariant, kVariantCapacity, {kTapClosed}},
    {kAcidBurette, kAnyVariant, 55.5, {kTapClosed}},
    {kBaseBurette, kAnyVariant, 55.5, {kTapClosed}},
    {kFunnel, kAnyVariant, kVariantCapacity, {kTapOpen}},
    {kLongFunnel, kAnyVariant, kVariantCapacity, {kTapOpen}},
    {kSeparatingFunnel, kAnyVariant, kVariantCapacity, {kTapClosed}},
    {kWaterTrough, kAnyVariant, kVariantCapacity, {kTapClosed}},
    {kMeasuringCylinder, 50, 56.5, {}},
    {kMeasuringCylinder, 100, 108.6, {}},
    {kMeasuringCylinder, 250, 265.5, {}},
    {kMeasuringCylinder, kAnyVariant, 0.0, {}},
    {kVolumetricFlask, 50, 55.5, {}},
    {kVolumetricFlask, 100, 106.8, {}},
    {kVolumetricFlask, 250, 265.8, {}},
    {kVolumetricFlask, kAnyVariant, 0.0, {}},
    {kCombustionSpoon, kAnyVariant, 10.0, {}},
    {kKippBody, kAnyVariant, kVariantCapacity, {}},
    {kKippFunnel, kAnyVariant, kVariantCapacity, {}},
    {kKippValve, kAnyVariant, 25.0, {}},
    {kFilterPaper, kAnyVariant, 100.0, {}},
    {kPhPaper, kAnyVariant, 0.0, {}},
    {kIronStand,
     0,
     kVariantCapacity,
     {kWithClamp, {StandSlots::ring, 2}, {StandSlots::clamp_height, 140}, {StandSlots::ring_height, 72}}},
    {kIronStand,
     1,
     kVariantCapacity,
     {kWithClamp, {StandSlots::ring, 0}, {StandSlots::clamp_height, 100}, {StandSlots::ring_height, 72}}},
    {kIronStand, kAnyVariant, kVariantCapacity, {kWithClamp}},
    {kAlcoholLamp, kAnyVariant, kVariantCapacity, {kCapped}},
    {kThermometer, kAnyVariant, kVariantCapacity, {{ThermometerSlots::created, 1}}},
    {kGlassRod, kAnyVariant, 0.0, {{GlassRodSlots::in_vessel, 0}, {GlassRodSlots::draining, 0}}},
    {kPlatinumWire,
     kAnyVariant,
     0.0,
     {{PlatinumWireSlots::in_flame, 0},
      {PlatinumWireSlots::flame_shape, 1},
      {PlatinumWireSlots::tip.x, -22},
      {PlatinumWireSlots::tip.y, 43}}},
    {kMatch, kAnyVariant, 0.0, {}},
    {kBlastLamp, kAnyVariant, kVariantCapacity, {kCapped}},
    // The block's size is what its picture is cut to.
    {kWoodBlock, kAnyVariant, 0.0, {{PictureSlots::width, 35}, {PictureSlots::height, 30}}},
    {kGlassSlide, kAnyVariant, 0.0, {}},
    {kClothStrip, kAnyVariant, 0.0, {}},
};

// Returns the first row of the kind whose variant matches or is kAnyVariant, or null when the kind
// has no row. For example, a conical flask of variant 250 takes the 250 row, while one of 500
// takes the catch-all row with no stopper box.
const KindRow* find_kind_row(int kind, int variant) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind && (row.variant == kAnyVariant || row.variant == variant)) return &row;
  return nullptr;
}

// The water a new trough holds: 33.3 mol, weighed at 18.016 g/mol.
constexpr double kTroughWaterMol = 33.3;
constexpr double kTroughWaterMass = 599.9328;
// The Kipp valve is always the 25 ml part, closed.
constexpr int kKippValveVariant = 25;
// The cloth strip's colour (effect, heating and reaction flag hold red,
// green and blue).
constexpr std::array<int, 3> kClothColour{219, 48, 48};
// Where a new balance puts its weight box (canvas pixels, not zoomed).
constexpr int kWeightBoxOffset = 200;

// Compares the count plus the objects about to be added with kMaxObjects; the balance asks for 2
// because it also adds its weight box. On failure the user is told and the tool stays armed.
bool has_room_for(Lab& lab, int objects) {
  if (lab.rq_count() + objects <= kMaxObjects) return true;
  lab.notice(msg::kObjectsFull);
  return false;
}

void load_pictures(Lab& lab, CreationContext& context, int i) {
  // Without a picture source, the object is created with no pictures.
  if (context.pictures) load_rq_pictures(lab, i, *context.pictures);
}

void report_missing_pictures(Lab& lab, CreationContext& context) {
  if (context.pictures) context.pictures->report_missing(lab);
}

void select_new(Lab& lab, int kind, int i) {
  lab.sel_type = kind;
  lab.sel_index = i;
  // Setting tool_type to 0 disarms the tool.
  lab.tool_type = 0;
}

void fill_trough_water(Lab& lab, RONGQI& rq) {
  const int k = rq.add_yp(lab.water_entry);
  // A negative index from add_yp means the water was not added, and the trough stays empty.
  if (k < 0) return;
  const auto u = static_cast<std::size_t>(k);
  rq.yp_mol[u] = kTroughWaterMol;
  rq.yp_mass[u] = kTroughWaterMass;
  // volume_of_mass gives 0 when the water entry has no usable density.
  rq.yp_volume[u] = volume_of_mass(lab.water_entry, kTroughWaterMass);
}

// The rod's two ends relative to its centre, from its loaded picture.
void set_glass_rod_ends(Lab& lab, int i) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const int w = lab.rq_width(i);
  const int h = lab.rq_height(i);
  using R = GlassRodSlots;
  // Size 1 puts both ends on the vertical centre line, and size 2 puts them on the diagonal, one
  // pixel in from each side. For example, a 40 x 100 size-2 rod gets its upper end at (-19, -50)
  // and its lower end at (19, 50). Other sizes leave the end slots untouched.
  if (rq.size == 1) {
    rq[R::upper_end.x] = 0;
    rq[R::upper_end.y] = -h / 2;
    rq[R::lower_end.x] = 0;
    rq[R::lower_end.y] = h / 2;
  } else if (rq.size == 2) {
    rq[R::upper_end.x] = 1 - w / 2;
    rq[R::upper_end.y] = -h / 2;
    rq[R::lower_end.x] = w / 2 - 1;
    rq[R::lower_end.y] = h / 2;
  }
}

// Fields that are not plain integers, and what depends on the pictures.
void finish_kind(Lab& lab, int i) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  switch (rq.kind) {
    case kWaterTrough:
      fill_trough_water(lab, rq);
      break;
    case kKippValve:
      rq[KippSlots::opening] = 0.0;
      break;
    case kPhPaper:
      rq.auto_fcs = 1;
      rq[ReactionSlots::ionic] = 1;
      break;
    case kGlassRod:
      rq.auto_fcs = -1;
      // The rod's ends depend on its picture size, which is why finish_kind runs after
      // load_pictures.
      set_glass_rod_ends(lab, i);
      break;
    case kClothStrip:
      rq.burn_effect = kClothColour[0];
      rq.heat_kind = kClothColour[1];
      rq.auto_fcs = kClothColour[2];
      break;
    default:
      break;
  }
}

// Bubbles and precipitate of a new object: reaction vessels and the Kipp
// body get both, the pH test card only the precipitate.
void create_new_particles(Lab& lab, CreationContext& context, int i) {
  create_rq_particles(lab, i, kNewParticleColour, context.flavour);
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  if (rq.kind == kPhPaper) lab.allbuble[static_cast<std::size_t>(i)].reset();
}

bool create_apparatus(Lab& lab, CreationContext& context, const KindRow& row, int x, int y) {
  if (!has_room_for(lab, 1)) return false;
  // The Kipp valve ignores tool_size and is always variant 25. Every other kind takes the tool
  // size that also chose its row.
  const int variant = row.kind == kKippValve ? kKippValveVariant : lab.tool_size;
  const int i = lab.create_rq(row.kind, variant, x, y);
  // A failed create_rq adds nothing and leaves the tool armed.
  if (i < 0) return false;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  rq.capacity = row.capacity == kVariantCapacity ? static_cast<double>(variant) : row.capacity;
  // Sets are applied in row order, so a later set for the same slot would override an earlier one.
  for (const Set& s : row.sets)
    if (s.slot) rq[*s.slot] = s.value;
  // Pictures load before the kind-specific fields and particles, and any missing ones are reported
  // once, after all three steps.
  load_pictures(lab, context, i);
  finish_kind(lab, i);
  create_new_particles(lab, context, i);
  report_missing_pictures(lab, context);
  select_new(lab, row.kind, i);
  return true;
}

// A weight at the box centre plus its home offset times the zoom, rounded
// toward zero as a whole.
int weight_coordinate(int centre, int offset, double zoom) {
  // The sum is truncated once, not per term. For example, centre 100, offset -35 and zoom 1.5 give
  // trunc(47.5) = 47. The raw lab.zoom is used here, and a non-finite result falls back to the
  // centre.
  const double v = std::trunc(static_cast<double>(centre) + static_cast<double>(offset) * zoom);
  return std::isfinite(v) ? static_cast<int>(v) : centre;
}

// The balance tool: the weight box, then the balance just after it.
bool create_balance(Lab& lab, CreationContext& context, int x, int y) {
  if (!has_room_for(lab, 2)) return false;
  // The box sits 200 px right of and below the click, in canvas pixels.
  const int box = lab.create_rq(kWeightBox, 0, x + kWeightBoxOffset, y + kWeightBoxOffset);
  if (box < 0) return false;
  {
    RONGQI& b = lab.allrq[static_cast<std::size_t>(box)];
    for (std::size_t k = 0; k < kWeights.size(); ++k) {
      const BoxWeight& w = kWeights[k];
      b[w.centre.x] = weight_coordinate(b.x, w.home_dx, lab.zoom);
      b[w.centre.y] = weight_coordinate(b.y, w.home_dy, lab.zoom);
      // Every weight starts in the box, so its place slot holds the box's kind.
      b[w.place] = kWeightBox;
    }
  }
  load_pictures(lab, context, box);

  const int i = lab.create_rq(kBalance, 0, x, y);
  if (i < 0) return false;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  rq.capacity = 0;
  using B = BalanceSlots;
  // Balance points are fixed pixel offsets from the click and, unlike the weights, are not scaled
  // by the zoom. The rider starts at place 0.
  const std::array<Set, 9> points{{{B::beam.x, x + 25},
                                   {B::beam.y, y + 22},
                                   {B::left_pan.x, x - 99},
                                   {B::left_pan.y, y + 22},
                                   {B::right_pan.x, x + 85},
                                   {B::right_pan.y, y + 22},
                                   {B::rider.x, x - 57},
                                   {B::rider.y, y + 34},
                                   {B::rider_place, 0}}};
  for (const Set& s : points) rq[*s.slot] = s.value;
  load_pictures(lab, context, i);
  report_missing_pictures(lab, context);
  select_new(lab, kBalance, i);
  return true;
}

// A picture of at most 2000 x 2000 pixels: the top-left part of a larger one.
platform::Bitmap cut_to_limit(const platform::Bitmap& picture) {
  platform::Bitmap cut = picture;
  // Each side over kMaxPictureObjectSide is cut to it and the other side is kept, so with a 2000
  // px limit a 3000 x 1500 picture becomes 2000 x 1500.
  if (cut.width() > kMaxPictureObjectSide || cut.height() > kMaxPictureObjectSide)
    cut.set_size(std::min(cut.width(), kMaxPictureObjectSide), std::min(cut.height(), kMaxPictureObjectSide));
  return cut;
}

void put_picture(Lab& lab, int slot, platform::Bitmap picture) {
  // Replaces whatever bitmap the slot held before.
  lab.allbitmap[static_cast<std::size_t>(slot)] = std::make_unique<LabBitmap>(std::move(picture));
}

// Only names ending in "p" or "g" (either case) name picture files.
bool names_picture_file(const std::string& name) {
  if (name.empty()) return false;
  const char last = name.back();
  // For example, names ending .jpg, .jpeg or .PNG pass, and .bmp does not.
  return last == 'p' || last == 'P' || last == 'g' || last == 'G';
}

bool create_picture_object(Lab& lab, CreationContext& context, int x, int y) {
  if (!has_room_for(lab, 1)) return false;
  std::optional<std::string> file = context.dialogs ? context.dialogs->choose_picture() : std::nullopt;
  // No dialog, or a cancelled choice, disarms the tool and creates nothing.
  if (!file) {
    lab.tool_type = 0;
    return false;
  }
  platform::Bitmap loaded;
  // A name that does not end in p or g skips loading, and the object is created with an empty
  // bitmap.
  if (names_picture_file(*file)) {
    platform::Result<platform::Bitmap> read = platform::load_picture(*file);
    if (!read) {
      // Nothing is created and the tool stays armed.
      lab.notice(std::string(msg::kCannotReadPicture) + *file);
      return false;
    }
    loaded = std::move(*read);
  }
  const int i = lab.create_rq(kPictureObject, lab.tool_size, x, y);
  if (i < 0) return false;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  // The name keeps create_rq's suffix after the byte length of "容器", with "图片" put in front.
  rq.name = "图片" + rq.name.substr(std::string("容器").size());
  rq.capacity = 0.0;
  if (names_picture_file(*file)) rq.text1 = *file;
  platform::Bitmap shown = cut_to_limit(loaded);
  // The shown and own sizes both start as the cut picture's size; a later corner resize changes
  // only the shown width and height.
  rq[PictureSlots::width] = rq[PictureSlots::own_width] = shown.width();
  rq[PictureSlots::height] = rq[PictureSlots::own_height] = shown.height();
  // The cut picture fills the extra and composed slots, while the picture slot keeps the full
  // loaded one. Each slot is offset by the object's index.
  put_picture(lab, kExtraSlot + i, shown);
  put_picture(lab, kComposedSlot + i, std::move(shown));
  put_picture(lab, kPictureSlot + i, std::move(loaded));
  select_new(lab, kPictureObject, i);
  return true;
}

bool create_alkali_metal(Lab& lab, CreationContext& context, int x, int y) {
  if (!has_room_for(lab, 1)) return false;
  RONGQI piece;
  piece.rq_id = 0;
  lab.sel_type = kAlkaliMetal;
  // While the dialog runs, the selection points at the index the next object will take. A
  // confirmation also needs a substance left in piece.yp[0].
  lab.sel_index = lab.rq_count();
  const bool confirmed = context.dialogs && context.dialogs->choose_alkali_metal(lab, piece) && piece.yp[0];
  lab.tool_type = 0;
  if (!confirmed) {
    // A cancel resets the selection to none, and the tool is already disarmed.
    lab.sel_type = 0;
    lab.sel_index = 0;
    return false;
  }
  const int i = lab.create_rq(kAlkaliMetal, 0, x, y);
  if (i < 0) return false;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  rq.capacity = 5.0;
  rq.yp[0] = piece.yp[0];
  rq.yp_mass[0] = piece.yp_mass[0];
  rq.yp_mol[0] = piece.yp_mol[0];
  rq.yp_volume[0] = volume_of_mass(piece.yp[0], piece.yp_mass[0]);
  rq.yp_count = 1;
  // The radius grows linearly with mass against the capacity of 5: mass 5 gives 6 and mass 2.5
  // gives 3.
  rq[AlkaliMetalSlots::radius] = 12.0 * (rq.yp_mass[0] / rq.capacity) * 0.5;
  load_pictures(lab, context, i);
  select_new(lab, kAlkaliMetal, i);
  return true;
}

bool create_annotation(Lab& lab, CreationContext& context, int x, int y) {
  const int k = lab.add_zhu_shi_s();
  // A negative slot from add_zhu_shi_s means nothing was added, and the tool stays armed.
  if (k < 0) return false;
  ZHU_SHI_S& a = lab.allzhushi[static_cast<std::size_t>(k)];
  a.x = x;
  a.y = y;
  lab.sel_type = kAnnotationKind;
  lab.sel_index = k;
  // The dialog's result is not checked, so the annotation stays even when the dialog is absent or
  // cancelled.
  if (context.dialogs) context.dialogs->edit_annotation(lab, k);
  lab.tool_type = 0;
  return true;
}

bool create_button(Lab& lab, CreationContext& context, int x, int y) {
  const int k = lab.button_count();
  // The button is written at index button_count(). At kUsableButtons the user is told and the tool
  // stays armed.
  if (k >= kUsableButtons) {
    lab.notice(msg::kButtonsFull);
    return false;
  }
  BUTTON& b = lab.allbutton[static_cast<std::size_t>(k)];
  // in_use stays 0 while the dialog edits the slot and is set back to 0 on cancel, so a cancelled
  // slot is left unused.
  b.in_use = 0;
  b.caption = "按钮";
  b.x = x;
  b.y = y;
  lab.sel_type = kButtonKind;
  lab.sel_index = k;
  const bool confirmed = context.dialogs && context.dialogs->edit_button(lab, k);
  lab.tool_type = 0;
  if (!confirmed) {
    b.in_use = 0;
    return false;
  }
  b.in_use = 1;
  // Program 0 and one program per button 0..k.
  if (lab.allcx.count < k + 2) lab.allcx.count = k + 2;
  return true;
}

bool create_curve(Lab& lab, int x, int y) {
  const int k = lab.add_fun_graph();
  if (k < 0) return false;
  FUN_GRAPH& g = lab.allgraph[static_cast<std::size_t>(k)];
  g.x = x;
  g.y = y;
  // The curve is created either way; its picture is drawn only when create_slot_bitmap yields a
  // bitmap.
  if (platform::Bitmap* bitmap = create_slot_bitmap(lab, kCurveBitmapSlot + k)) make_fun_graph_bitmap(*bitmap, g);
  select_new(lab, kCurveKind, k);
  return true;
}

}  // namespace

double volume_of_mass(const YpRef& entry, double mass) {
  // Returns 0 for a null entry or for a density that is not a positive finite number. For example,
  // mass 18 at density 1.2 gives 15.
  if (!entry || !(entry->density > 0) || !std::isfinite(entry->density)) return 0.0;
  const double v = mass / entry->density;
  return std::isfinite(v) ? v : 0.0;
}

double creation_capacity(int kind, int variant) {
  const KindRow* row = find_kind_row(kind, variant);
  if (!row) return 0.0;
  // A kind without a row gives 0. The Kipp valve always returns its row's 25, whatever variant is
  // passed.
  if (kind == kKippValve) return row->capacity;
  return row->capacity == kVariantCapacity ? static_cast<double>(variant) : row->capacity;
}

bool is_apparatus_tool(int tool_type) {
  // The balance has no kKinds row, so it is accepted here by name; picture objects and alkali
  // metal have no row and are not.
  if (tool_type == kBalance) return true;
  for (const KindRow& row : kKinds)
    if (row.kind == tool_type) return true;
  return false;
}

bool opens_dialog(int tool_type) {
  // These are exactly the four tools whose builders call context.dialogs.
  return tool_type == kAnnotationTool || tool_type == kButtonTool || tool_type == kPictureObject ||
         tool_type == kAlkaliMetal;
}

bool mousedown_left_create(Lab& lab, CreationContext& context, int x, int y) {
  // The selection and grabbed part are cleared first, and the builders that succeed or open a
  // dialog set them again.
  lab.sel_type = 0;
  lab.sel_index = 0;
  lab.adjust_key = 0;
  switch (lab.tool_type) {
    case kTubeTool:
      return tube_click(lab, x, y);
    case kAnnotationTool:
      return create_annotation(lab, context, x, y);
    case kButtonTool:
      return create_button(lab, context, x, y);
    case kCurveTool:
      return create_curve(lab, x, y);
    case kPictureObject:
      return create_picture_object(lab, context, x, y);
    case kAlkaliMetal:
      return create_alkali_metal(lab, context, x, y);
    case kBalance:
      return create_balance(lab, context, x, y);
    default:
      break;
  }
  // Any other tool with a kKinds row for the current tool size becomes apparatus; a tool with no
  // row creates nothing.
  if (const KindRow* row = find_kind_row(lab.tool_type, lab.tool_size)) return create_apparatus(lab, context, *row, x, y);
  return false;
}

std::optional<std::string> confirm_alkali_metal(const Lab& lab, RONGQI& piece, const std::string& metal_name,
                                                const std::string& mass_text) {
  // rq_id acts as the confirmed flag: it is 0 until every check passes, then 1. The checks report,
  // in order, an unknown metal, a mass that is not a number, and a mass out of range.
  piece.rq_id = 0;
  const YpRef entry = lab.allyp.find_ref(metal_name);
  if (!entry) return std::string(msg::kMetalMissing) + metal_name;
  piece.yp[0] = entry;
  const std::optional<double> mass = platform::parse_real(mass_text);
  if (!mass) return std::string(msg::kMassNotNumber);
  // The negated test rejects zero, negatives and NaN, while 5 itself is allowed.
  if (!(*mass > 0.0) || *mass > 5.0) return std::string(msg::kMassRange);
  piece.yp_mass[0] = *mass;
  // Moles are mass over molar mass, so mass 2.3 at molar mass 23 gives 0.1. A molar mass that is
  // not positive gives 0.
  piece.yp_mol[0] = entry->molar_mass > 0 ? *mass / entry->molar_mass : 0.0;
  piece.rq_id = 1;
  return std::nullopt;
}

}  // namespace lab
