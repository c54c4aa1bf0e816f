#pragma once
// Which picture files every placed object gets, into which of its four
// bitmap slots and from which folder; the reload of all pictures of the
// bench after a document was read (set_rq_bitmap); the fixed pictures loaded
// once at start-up (solid and wood textures, the balance weights, the clamp
// turned to 97 degrees).
//
// File names are written as the data folders hold them ("\sg0.bmp"), joined
// onto the picture set's folder (bmp_path) or onto the data folder
// (app_path). A file that cannot be read leaves an empty picture in its slot
// and is reported once per program run, however often it is asked for.

#include <array>
#include <set>
#include <string>
#include <vector>

#include "lab/model/lab.h"
#include "lab/render/draw_pattern.h"
#include "lab/render/zoom_cache.h"
#include "platform/canvas/bitmap.h"

namespace lab {

// The folder a picture comes from.
enum class PictureFolder {
  picture_set,  // bmp_path: res (set 1) or res\white (set 0)
  data,         // app_path: the filter paper, the balance, the fixed pictures
};

// How one of an object's four slots is filled.
enum class SlotFill {
  none,             // the slot is not created
  empty,            // created and left empty (0 x 0)
  file,             // a picture file
  copy_of_picture,  // a copy of the picture slot 20+i
};

struct SlotPlan {
  SlotFill fill = SlotFill::none;
  std::string file;  // "\sg0.bmp", "\res\balance\b_base.bmp" (with `folder`)
  PictureFolder folder = PictureFolder::picture_set;
  bool transparent = false;  // marked transparent with white as its colour
};

// Kinds whose pictures are made rather than loaded.
enum class MadePicture {
  none,
  wood_block,      // composed slot of its shown size cut from the wood texture
  picture_object,  // the user's picture file (text1) scaled to its shown size
  alkali_metal,    // an empty 13 x 13 transparent composed slot
};

// The four slots of an object in slot order: picture 20+i, mask 120+i,
// composed 220+i, extra 320+i.
struct PicturePlan {
  std::array<SlotPlan, 4> slots;
  MadePicture made = MadePicture::none;
};
constexpr int kPlanPicture = 0;
constexpr int kPlanMask = 1;
constexpr int kPlanComposed = 2;
constexpr int kPlanExtra = 3;

// The plan of an object by its kind, size (variant), state and the option
// slots that change its look (the volumetric flask's stopper, the
// funnel's filter paper). A tilted object takes the picture the tilt
// command gives it. Kinds outside the tables get a plan that creates nothing.
PicturePlan picture_plan(const RONGQI& rq);

// Largest sizes of the made pictures.
constexpr int kMaxBlockWidth = 800;
constexpr int kMaxBlockHeight = 600;
constexpr int kMaxPictureObjectSide = 2000;

// The bitmaps the bench keeps besides the object slots (the wood texture,
// the turned clamp, the zoomed pictures of the last redraw), and the report
// of picture files that could not be read.
class BenchPictures {
 public:
  platform::Bitmap muwen_bitmap;  // wood texture ("\res\muwen.jpg")
  ZoomCache zoom_cache;           // zoomed pictures kept between redraws

  // The stand clamp at 97 degrees ("\res\tiej1_97.bmp" under app_path),
  // read the first time it is needed and kept (empty when unreadable).
  const platform::Bitmap& clamp_97(Lab& lab);

  // Loads a picture; a file that cannot be read gives an empty picture and
  // its path is remembered for the next report.
  platform::Bitmap load(const std::filesystem::path& path);
  // Shows one notice naming the files not yet reported, if any.
  void report_missing(Lab& lab);
  const std::set<std::string>& reported() const { return reported_; }

 private:
  platform::Bitmap clamp_97_;
  bool clamp_97_read_ = false;
  std::vector<std::string> pending_;
  std::set<std::string> reported_;
};

// The fixed pictures of the start-up sequence, all under app_path: the solid
// texture into the resources, the wood texture and the 97-degree clamp into
// `pictures`, and the ten weight pictures into slots 10 to 19 (transparent,
// white). Missing files are reported once.
void load_fixed_pictures(Lab& lab, RenderResources& resources, BenchPictures& pictures);

// The reload of every object's pictures (each object's four slots freed
// first, then created by its plan), then a fresh empty plot for every curve
// object in use. Missing files are reported once, after the walk.
void set_rq_bitmap(Lab& lab, BenchPictures& pictures);

// The pictures of one object by its plan (used by set_rq_bitmap; the editor
// uses it for a single object).
void load_rq_pictures(Lab& lab, int i, BenchPictures& pictures);

}  // namespace lab
