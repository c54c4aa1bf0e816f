/*
 * Turns each placed object's kind, size and state into a plan for its four bitmap slots. The plan
 * comes from the first match among the vessel, single-picture tool and multi-part tables, or else
 * from a few kinds whose pictures are made. load_rq_pictures frees an object's slots, fills them
 * by the plan, copies the picture into the composed slot where the plan asks, and then builds any
 * made picture. Every file read goes through BenchPictures::load, which queues unreadable paths;
 * report_missing turns the queue into one notice and records those names, so no name is queued
 * again. set_rq_bitmap walks all objects and then the curve plots, and load_fixed_pictures reads
 * the start-up pictures into fixed slots.
 */
#include "lab/render/picture_tables.h"

#include <algorithm>
#include <string_view>

#include "lab/model/file_names.h"
#include "lab/model/rongqi_slots.h"
#include "lab/render/curve_objects.h"
#include "lab/render/lab_bitmap.h"
#include "platform/canvas/picture_file.h"
#include "platform/canvas/picture_helpers.h"
#include "platform/folders.h"

namespace lab {
namespace {

// ---- Vessels and holders: picture, mask and a copy in the composed slot ----

// A picture name without folder and extension. In a cell, "" means no
// picture and "=" the upright picture; a mask "" is the picture's own mask
// ("_" + name) and "=" the picture itself.
struct Cell {
  std::string_view picture;
  std::string_view mask;
};
// With no picture in a state, vessel_plan creates all three slots but leaves them empty.
constexpr Cell kNone{"", ""};
// vessel_cell replaces this whole cell, mask included, with the upright cell.
constexpr Cell kSame{"=", ""};

// Matches any size. Because find_row returns the first match, each kind's sized rows come before
// its kAnySize row, as with the iron stand, pH paper and glass rod.
constexpr int kAnySize = -1;

struct VesselRow {
  int kind;
  int size;
  // vessel_cell picks one of these cells by rq.state. Any state other than inverted or tilted
  // takes the upright cell.
  Cell upright;
  Cell inverted;
  Cell tilted;
};

// The tilted cells are those of the tilt command, so that a reload keeps a
// tilted object tilted (the hard-glass tube and the filter paper included).
constexpr VesselRow kVessels[] = {
    {kTestTube, 0, {"sg0", ""}, {"sg180", ""}, {"dsg", ""}},
    {kTestTube, 45, {"sg45", ""}, kNone, {"dsg", ""}},
    {kTestTube, 97, {"sg97", ""}, kSame, kSame},
    {kBeaker, 100, {"sb100", ""}, {"dzsb100", ""}, {"dsb100", ""}},
    {kBeaker, 200, {"sb200", ""}, {"dzsb200", ""}, {"dsb200", ""}},
    {kBeaker, 500, {"sb500", ""}, {"dzsb500", ""}, {"dsb500", ""}},
    {kConicalFlask, 100, {"zxp100", ""}, kNone, {"dzxp100", ""}},
    {kConicalFlask, 250, {"zxp250", ""}, kNone, {"dzxp250", ""}},
    {kRoundFlask, kAnySize, {"ydsp100", ""}, {"dzydsp100", ""}, {"dydsp100", ""}},
    {kFlatFlask, 100, {"pdsp100", ""}, kNone, {"dpdsp100", ""}},
    {kHardGlassTube, 100, {"blg", ""}, kSame, {"dblg", ""}},
    {kGasJar, 100, {"jqp", ""}, {"dzjqp", ""}, {"djqp", ""}},
    {kDryingTube, 100, {"uxg", ""}, kSame, kSame},
    {kEvaporatingDish, kAnySize, {"zfm_50", ""}, kNone, {"dzfm_50", ""}},
    {kWideBottle, 100, {"gkp", ""}, kNone, {"dgkp", ""}},
    {kWideBottle, 1000, {"gkp_z", "_gkp"}, kNone, {"dgkp_z", "_dgkp"}},
    {kNarrowBottle, 100, {"xkp", ""}, kNone, {"dxkp", ""}},
    {kNarrowBottle, 1000, {"xkp_z", "_xkp"}, kNone, {"dxkp_z", "_dxkp"}},
    {kCondenser, kAnySize, {"lng", "="}, kSame, kSame},
    {kDropper, kAnySize, {"jtdg_2", ""}, {"dzjtdg_2", ""}, kNone},
    {kAcidBurette, 50, {"ssddg", ""}, kSame, kSame},
    {kBaseBurette, 50, {"jsddg", ""}, kSame, kSame},
    {kFunnel, 50, {"ld", ""}, kSame, kSame},
    {kLongFunnel, 50, {"cjld", ""}, kSame, kSame},
    {kSeparatingFunnel, 50, {"fyld", ""}, kSame, kSame},
    {kWaterTrough, 1000, {"shuic", ""}, kSame, kSame},
    {kMeasuringCylinder, 50, {"lt50", ""}, kNone, {"dlt50", ""}},
    {kMeasuringCylinder, 100, {"lt100", ""}, kNone, {"dlt100", ""}},
    {kMeasuringCylinder, 250, {"lt250", ""}, kNone, {"dlt250", ""}},
    {kVolumetricFlask, 50, {"rlp_50", ""}, {"dzrlp_50", ""}, {"drlp_50", ""}},
    {kVolumetricFlask, 100, {"rlp_100", ""}, {"dzrlp_100", ""}, {"drlp_100", ""}},
    {kVolumetricFlask, 250, {"rlp_250", ""}, {"dzrlp_250", ""}, {"drlp_250", ""}},
    {kKippBody, kAnySize, {"qpfsq_1", ""}, kSame, kSame},
    {kKippFunnel, kAnySize, {"qpfsq_2", ""}, kSame, kSame},
    {kKippValve, kAnySize, {"qpfsq_3", "="}, kSame, kSame},
    // The upright filter paper comes from the data folder (below).
    {kFilterPaper, kAnySize, {"filter_paper", ""}, kSame, {"dfilter_paper", ""}},
};

// ---- Single-picture tools: the same file into the composed and picture slot ----

struct ToolRow {
  int kind;
  int size;
  std::string_view picture;  // "" loads nothing (both slots stay empty)
  bool transparent;          // composed slot marked transparent
};

// The kAnySize rows with "" catch the other pH paper and glass rod sizes, so those objects get
// blank tool slots and never reach the later tables.
constexpr ToolRow kTools[] = {
    {kCombustionSpoon, kAnySize, "rshch", true}, {kPhPaper, 1, "ph_jc_h", true},
    {kPhPaper, 2, "ph_sz", true},                {kPhPaper, kAnySize, "", true},
    {kThermometer, kAnySize, "wendj", false},    {kGlassRod, 1, "bolb", true},
    {kGlassRod, 2, "bolb_x", true},              {kGlassRod, kAnySize, "", true},
    {kPlatinumWire, kAnySize, "bos", false},     {kMatch, kAnySize, "hcb", true},
    {kGlassSlide, kAnySize, "blp", true},
};

// ---- Multi-part kinds: a file per slot, in slot order 20, 120, 220, 320 ----

struct PartsRow {
  int kind;
  int size;
  std::array<std::string_view, 4> files;  // "" = slot not created; "-" created empty
  PictureFolder folder;
  // Marks every slot that loads a file as transparent. Slots listed as "-" are never marked.
  bool all_transparent;
};

// Each files entry goes to the slot at the same index of kSlotBases. The unsized iron stand row
// creates all four slots empty, and the weight box creates only its composed slot.
constexpr PartsRow kParts[] = {
    {kIronStand, 0, {"\\tieq0.bmp", "\\tiej0.bmp", "\\tiejt0.bmp", "\\shimm.bmp"}, PictureFolder::picture_set,
     false},
    {kIronStand, 1, {"\\tieq1.bmp", "\\tiej1.bmp", "\\tiejt1.bmp", "\\shimm1.bmp"}, PictureFolder::picture_set,
     false},
    {kIronStand, kAnySize, {"-", "-", "-", "-"}, PictureFolder::picture_set, false},
    {kAlcoholLamp, kAnySize, {"\\jjd_g.bmp", "\\jjd.bmp", "\\jjd.bmp", ""}, PictureFolder::picture_set, false},
    {kBlastLamp, kAnySize, {"\\jjpd.bmp", "\\jjpd.bmp", "\\jjpd.bmp", ""}, PictureFolder::picture_set, false},
    {kBalance,
     kAnySize,
     {"\\res\\balance\\b_horizontal.bmp", "\\res\\balance\\b_tray.bmp", "\\res\\balance\\b_base.bmp",
      "\\res\\balance\\b_vernier.bmp"},
     PictureFolder::data,
     true},
    {kWeightBox, kAnySize, {"", "", "\\res\\balance\\b_weight_box.bmp", ""}, PictureFolder::data, false},
};

bool size_matches(int row_size, int size) { return row_size == kAnySize || row_size == size; }

// For example, "sg0" becomes "\sg0.bmp".
std::string bmp_name(std::string_view name) { return "\\" + std::string(name) + ".bmp"; }

// An empty name gives a slot that is created but not loaded. This is how "" cells and "" tool rows
// end up with blank slots instead of a failed read.
SlotPlan file_slot(std::string file, PictureFolder folder, bool transparent = false) {
  SlotPlan slot;
  slot.fill = file.empty() ? SlotFill::empty : SlotFill::file;
  slot.file = std::move(file);
  slot.folder = folder;
  slot.transparent = transparent;
  return slot;
}

SlotPlan empty_slot(bool transparent = false) {
  SlotPlan slot;
  slot.fill = SlotFill::empty;
  slot.transparent = transparent;
  return slot;
}

// The first row of a table for the kind and size.
template <typename Row, std::size_t N>
const Row* find_row(const Row (&rows)[N], int kind, int size) {
  // Rows are searched in table order, so a row that also matches appears unreachable if it comes
  // after a match of the same kind.
  for (const Row& row : rows)
    if (row.kind == kind && size_matches(row.size, size)) return &row;
  return nullptr;
}

// The picture and mask names of a vessel in its state ("" when none).
Cell vessel_cell(const VesselRow& row, const RONGQI& rq) {
  Cell cell = row.upright;
  if (rq.state == kInverted) cell = row.inverted;
  if (rq.state == kTilted) cell = row.tilted;
  // Only the picture is tested, so a "=" state takes the upright mask as well and drops its own.
  if (cell.picture == "=") cell = row.upright;
  return cell;
}

PicturePlan vessel_plan(const VesselRow& row, const RONGQI& rq) {
  PicturePlan plan;
  Cell cell = vessel_cell(row, rq);
  std::string picture(cell.picture);
  // With cell {"sg0",""} the mask is "_sg0". With {"gkp_z","_gkp"} the mask is "_gkp" as written.
  // With {"lng","="} the mask is "lng", the picture itself.
  std::string mask = cell.mask.empty() ? "_" + picture : cell.mask == "=" ? picture : std::string(cell.mask);
  // A funnel with filter paper keeps the plain funnel's mask; a stoppered
  // volumetric flask keeps the open flask's mask.
  if (rq.kind == kFunnel && rq[VesselSlots::filter_paper] == 1) picture = "ld_lz";
  // This runs after the mask is fixed, so only the picture changes. For example, an upright 100
  // flask with its stopper reads \grlp_100.bmp with mask \_rlp_100.bmp.
  if (rq.kind == kVolumetricFlask && rq.state == kUpright && rq[VesselSlots::stopper] == 1) picture = "g" + picture;
  PictureFolder folder = PictureFolder::picture_set;
  // An empty cell picture leaves both file names empty, so file_slot creates the two slots blank.
  std::string picture_file = picture.empty() ? std::string() : bmp_name(picture);
  std::string mask_file = picture.empty() ? std::string() : bmp_name(mask);
  // Every state but tilted, inverted included, reads both files from the data folder. The tilted
  // state keeps the picture-set files from the table.
  if (rq.kind == kFilterPaper && rq.state != kTilted) {
    folder = PictureFolder::data;
    picture_file = "\\res\\filter_paper.bmp";
    mask_file = "\\res\\_filter_paper.bmp";
  }
  plan.slots[kPlanPicture] = file_slot(picture_file, folder);
  plan.slots[kPlanMask] = file_slot(mask_file, folder);
  // Nothing is loaded into the composed slot here. load_rq_pictures copies the picture slot into
  // it once all slots are filled.
  plan.slots[kPlanComposed].fill = picture.empty() ? SlotFill::empty : SlotFill::copy_of_picture;
  return plan;
}

// The file is read once for each of the two slots, so they hold separate bitmaps. Only the
// composed one is marked transparent.
PicturePlan tool_plan(const ToolRow& row) {
  PicturePlan plan;
  const std::string file = row.picture.empty() ? std::string() : bmp_name(row.picture);
  plan.slots[kPlanComposed] = file_slot(file, PictureFolder::picture_set, row.transparent);
  plan.slots[kPlanPicture] = file_slot(file, PictureFolder::picture_set);
  return plan;
}

PicturePlan parts_plan(const PartsRow& row) {
  PicturePlan plan;
  for (std::size_t s = 0; s < row.files.size(); ++s) {
    const std::string_view file = row.files[s];
    // A "" entry leaves the slot at SlotFill::none, so fill_slot never creates it.
    if (file.empty()) continue;
    plan.slots[s] = file == "-" ? empty_slot() : file_slot(std::string(file), row.folder, row.all_transparent);
  }
  return plan;
}

// Maps a plan index (kPlanPicture to kPlanExtra) to its slot base. Object i's slot is that base +
// i.
constexpr std::array<int, 4> kSlotBases{kPictureSlot, kMaskSlot, kComposedSlot, kExtraSlot};

std::filesystem::path folder_path(const Lab& lab, PictureFolder folder) {
  return folder == PictureFolder::data ? lab.app_path : lab.bmp_path;
}

void mark_transparent(platform::Bitmap& bitmap) {
  bitmap.set_transparent(true);
  bitmap.set_transparent_color(platform::kWhite);
}

// The wood texture's top-left piece of the block's size (at most 800 x 600).
void make_wood_block(Lab& lab, int i, const BenchPictures& pictures) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  // Clamping bounds the cut. For example, a stored width of 1200 gives 800, and -5 gives 0.
  const int w = std::clamp(rq[PictureSlots::width], 0, kMaxBlockWidth);
  const int h = std::clamp(rq[PictureSlots::height], 0, kMaxBlockHeight);
  platform::Bitmap* composed = create_slot_bitmap(lab, kComposedSlot + i);
  // If creating or resizing the slot fails, nothing is copied.
  if (!composed || !composed->set_size(w, h)) return;
  // The copy always starts at the texture's origin, so every block shows the same top-left piece
  // wherever it stands.
  composed->canvas().bit_blt(0, 0, w, h, pictures.muwen_bitmap, 0, 0, platform::SRCCOPY);
}

// The file of a picture object: the stored path when that file exists or
// the document was never saved; else the file of that name beside the
// document (the one being opened, while it is), when there is one. Only
// regular files count; the reader refuses anything else unread.
std::filesystem::path picture_object_path(const Lab& lab, const std::string& stored) {
  std::filesystem::path as_stored(stored);
  // While a document is being opened, its name is used instead of the saved name, so the lookup
  // beside the document follows the file being read.
  const std::string& document = lab.opening_file_name.empty() ? lab.file_name : lab.opening_file_name;
  std::error_code ec;
  // With no document name, or when the stored path is a regular file, the stored path is returned
  // as is. The error_code overload reports a failed check as not found instead of throwing.
  if (document.empty() || std::filesystem::is_regular_file(as_stored, ec)) return as_stored;
  const std::string folder = GetFilePath(document);
  const std::string single = GetFileSinglename(stored);
  // An empty result gives an empty path, which make_picture_object replaces with the stored name.
  if (single.empty()) return {};
  // An empty folder part means the current folder.
  std::filesystem::path beside = std::filesystem::path(folder.empty() ? "." : folder) / single;
  if (std::filesystem::is_regular_file(beside, ec)) return beside;
  return {};
}

// Only names ending in "p" or "g" (either case) are picture files; the
// decoder is chosen by the file's bytes.
bool picture_object_name(const std::string& name) {
  if (name.empty()) return false;
  const char last = name.back();
  // Only the last character is checked. For example, "a.bmp", "b.JPG" and "c.jpeg" qualify, while
  // "d.tif" does not.
  return last == 'p' || last == 'P' || last == 'g' || last == 'G';
}

void make_picture_object(Lab& lab, int i, BenchPictures& pictures) {
  platform::Bitmap* composed = create_slot_bitmap(lab, kComposedSlot + i);
  platform::Bitmap* loaded = create_slot_bitmap(lab, kExtraSlot + i);
  platform::Bitmap* picture = create_slot_bitmap(lab, kPictureSlot + i);
  // All three slots must exist, otherwise nothing is loaded or sized.
  if (!composed || !loaded || !picture) return;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  // A name that fails the check leaves the extra slot unloaded, so no scaling follows.
  if (picture_object_name(rq.text1)) {
    // Found neither as stored nor beside the document: loading the stored
    // name fails and names the file among the pictures that cannot be read.
    const std::filesystem::path path = picture_object_path(lab, rq.text1);
    *loaded = pictures.load(path.empty() ? std::filesystem::path(rq.text1) : path);
  }
  const int w = std::clamp(rq[PictureSlots::width], 0, kMaxPictureObjectSide);
  const int h = std::clamp(rq[PictureSlots::height], 0, kMaxPictureObjectSide);
  // The factors are target over source: a 400 x 300 file shown at 200 x 150 scales by 0.5 in both
  // directions. A width or height of 0 skips the scaling.
  if (!loaded->empty() && w > 0 && h > 0) {
    platform::scale_bitmap_xy(*loaded, *picture, static_cast<float>(w) / static_cast<float>(loaded->width()),
                              static_cast<float>(h) / static_cast<float>(loaded->height()));
  }
  // The composed slot takes the picture slot's size whether or not scaling happened.
  composed->set_size(picture->width(), picture->height());
}

void make_alkali_metal(Lab& lab, int i) {
  platform::Bitmap* composed = create_slot_bitmap(lab, kComposedSlot + i);
  if (!composed) return;
  composed->set_size(13, 13);
  mark_transparent(*composed);
}

void fill_slot(Lab& lab, int slot, const SlotPlan& plan, BenchPictures& pictures) {
  // copy_of_picture slots are created later, once the picture slot they copy is filled.
  if (plan.fill == SlotFill::none || plan.fill == SlotFill::copy_of_picture) return;
  platform::Bitmap* bitmap = create_slot_bitmap(lab, slot);
  if (!bitmap) return;
  if (plan.fill == SlotFill::file) {
    // Assignment keeps the slot's own canvas settings.
    *bitmap = pictures.load(platform::data_path(folder_path(lab, plan.folder), plan.file));
  }
  // This also marks slots that are only created, as with the alkali metal's empty composed slot.
  if (plan.transparent) mark_transparent(*bitmap);
}

}  // namespace

PicturePlan picture_plan(const RONGQI& rq) {
  // The vessel table is searched first, and its row decides the plan.
  if (const VesselRow* row = find_row(kVessels, rq.kind, rq.size)) return vessel_plan(*row, rq);
  PicturePlan plan;
  // The kind alone is checked, so a vessel of an unlisted size stops here rather than reaching the
  // tool or parts tables. For example, a test tube of size 10 matches none of the sizes 0, 45 or
  // 97.
  const bool vessel_kind = std::any_of(std::begin(kVessels), std::end(kVessels),
                                       [&](const VesselRow& r) { return r.kind == rq.kind; });
  if (vessel_kind) {
    // A size the table does not know: the slots exist and stay empty.
    plan.slots[kPlanPicture] = empty_slot();
    plan.slots[kPlanMask] = empty_slot();
    plan.slots[kPlanComposed] = empty_slot();
    return plan;
  }
  if (const ToolRow* row = find_row(kTools, rq.kind, rq.size)) return tool_plan(*row);
  if (const PartsRow* row = find_row(kParts, rq.kind, rq.size)) return parts_plan(*row);
  // Four kinds outside the tables get fixed plans here. Any other kind falls to default, and its
  // plan creates no slot.
  switch (rq.kind) {
    case kWoodBlock:
      // Only the composed slot is planned, and make_wood_block sizes and fills it later.
      plan.made = MadePicture::wood_block;
      plan.slots[kPlanComposed] = empty_slot();
      break;
    case kPictureObject:
      plan.made = MadePicture::picture_object;
      plan.slots[kPlanComposed] = empty_slot();
      plan.slots[kPlanPicture] = empty_slot();
      plan.slots[kPlanExtra] = empty_slot();
      break;
    case kClothStrip:
      // The cloth strip loads one file into its composed slot only, marked transparent.
      plan.slots[kPlanComposed] = file_slot("\\ysbt.bmp", PictureFolder::picture_set, true);
      break;
    case kAlkaliMetal:
      plan.made = MadePicture::alkali_metal;
      plan.slots[kPlanComposed] = empty_slot(true);
      break;
    default:
      break;
  }
  return plan;
}

// ---- BenchPictures ------------------------------------------------------------

platform::Bitmap BenchPictures::load(const std::filesystem::path& path) {
  platform::Result<platform::Bitmap> loaded = platform::load_picture(path);
  // On success the decoded bitmap is returned, and any failure gives an empty Bitmap.
  if (loaded) return std::move(*loaded);
  const std::string name = path.string();
  // A path is queued only if it is neither reported nor already pending, so repeated failures are
  // named once. The key is the path's string, so two spellings of one file count separately.
  if (!reported_.count(name) && std::find(pending_.begin(), pending_.end(), name) == pending_.end())
    pending_.push_back(name);
  return platform::Bitmap();
}

const platform::Bitmap& BenchPictures::clamp_97(Lab& lab) {
  // The flag is set before the read, so an unreadable file is tried only once and its empty bitmap
  // is kept.
  if (!clamp_97_read_) {
    clamp_97_read_ = true;
    clamp_97_ = load(platform::data_path(lab.app_path, "\\res\\tiej1_97.bmp"));
    // This reports right after the lazy read, together with anything else still pending.
    report_missing(lab);
  }
  return clamp_97_;
}

void BenchPictures::report_missing(Lab& lab) {
  if (pending_.empty()) return;
  std::string text = "以下图片文件无法读取：";
  // The one notice lists every pending name, each on its own line after the heading.
  for (const std::string& name : pending_) {
    text += "\n" + name;
    // Recording the name in reported_ keeps load from ever queueing it again.
    reported_.insert(name);
  }
  pending_.clear();
  lab.notice(text);
}

// ---- Loading ------------------------------------------------------------------

void load_fixed_pictures(Lab& lab, RenderResources& resources, BenchPictures& pictures) {
  resources.guti_bitmap = pictures.load(platform::data_path(lab.app_path, "\\res\\guti.bmp"));
  pictures.muwen_bitmap = pictures.load(platform::data_path(lab.app_path, "\\res\\muwen.jpg"));
  // Called for its side effect, so the clamp is read and cached now instead of at first use.
  pictures.clamp_97(lab);
  static constexpr std::array<std::string_view, 5> kGrams{"5", "10", "20", "50", "100"};
  for (std::size_t k = 0; k < kGrams.size(); ++k) {
    const std::string in_box = "\\res\\balance\\b_weight_box_" + std::string(kGrams[k]) + ".bmp";
    const std::string loose = "\\res\\balance\\b_weight_" + std::string(kGrams[k]) + ".bmp";
    // Each weight fills two slots: its boxed picture at kWeightBitmapSlot + k and its loose one 5
    // slots further on. For example, the 20 g weight (k = 2) uses offsets 2 and 7.
    const int slot = kWeightBitmapSlot + static_cast<int>(k);
    for (auto [s, file] : {std::pair{slot, in_box}, std::pair{slot + 5, loose}}) {
      platform::Bitmap* bitmap = create_slot_bitmap(lab, s);
      *bitmap = pictures.load(platform::data_path(lab.app_path, file));
      mark_transparent(*bitmap);
    }
  }
  // One notice covers every failure in this sequence.
  pictures.report_missing(lab);
}

void load_rq_pictures(Lab& lab, int i, BenchPictures& pictures) {
  // Negative indices, indices past the object count and indices at or past kMaxObjects do nothing.
  if (i < 0 || i >= lab.rq_count() || i >= kMaxObjects) return;
  // All four slots are freed first, so a slot the new plan leaves out stays freed and no picture
  // from the object's previous kind or state remains.
  for (int base : kSlotBases) lab.free_picture(base + i);
  const PicturePlan plan = picture_plan(lab.allrq[static_cast<std::size_t>(i)]);
  // Plan slot s goes to kSlotBases[s] + i. For example, the mask of object 3 goes to kMaskSlot +
  // 3.
  for (std::size_t s = 0; s < plan.slots.size(); ++s) fill_slot(lab, kSlotBases[s] + i, plan.slots[s], pictures);
  // This runs after every slot is filled, so the copy takes the loaded picture. If the picture
  // slot is missing, the composed slot is created but left uncopied.
  if (plan.slots[kPlanComposed].fill == SlotFill::copy_of_picture) {
    platform::Bitmap* composed = create_slot_bitmap(lab, kComposedSlot + i);
    if (const platform::Bitmap* picture = slot_bitmap(lab, kPictureSlot + i)) *composed = *picture;
  }
  // Made pictures come last because their makers build into slots the plan has already created.
  switch (plan.made) {
    case MadePicture::wood_block:
      make_wood_block(lab, i, pictures);
      break;
    case MadePicture::picture_object:
      make_picture_object(lab, i, pictures);
      break;
    case MadePicture::alkali_metal:
      make_alkali_metal(lab, i);
      break;
    case MadePicture::none:
      break;
  }
}

void set_rq_bitmap(Lab& lab, BenchPictures& pictures) {
  for (int i = 0; i < lab.rq_count() && i < kMaxObjects; ++i) load_rq_pictures(lab, i, pictures);
  // The walk stops at the first curve slot not in use, so slots in use after it get no plot.
  for (int g = 0; g < kCurveSlots && lab.allgraph[static_cast<std::size_t>(g)].in_use; ++g) {
    platform::Bitmap* plot = create_slot_bitmap(lab, kCurveBitmapSlot + g);
    plot->set_size(kCurveSide, kCurveSide);
    make_fun_graph_bitmap(*plot, lab.allgraph[static_cast<std::size_t>(g)]);
  }
  pictures.report_missing(lab);
}

}  // namespace lab
