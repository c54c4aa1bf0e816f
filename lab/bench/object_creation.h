#pragma once
// Creating one object of the armed palette tool by a left click on the
// bench (mousedown_left_create): apparatus of every kind with its capacity,
// mouths, flags, contents and pictures, the balance with its weight box,
// picture objects, alkali-metal pieces, annotations, buttons, curve objects
// and tube segments (drawn with two clicks, see tube_drawing.h).
//
// Every table's capacity is checked before anything changes: a refusal
// shows its notice, leaves the bench as it was and the tool armed.

#include <optional>
#include <string>

#include "lab/engine/engine_flavour.h"
#include "lab/model/lab.h"

namespace lab {

class BenchPictures;

// The dialogs creation opens. Each works on the new thing; none of them
// takes an undo snapshot (the mouse-up does).
class CreationDialogs {
 public:
  virtual ~CreationDialogs() = default;
  // The annotation editor on the new annotation in slot k (already in use
  // at the click): OK writes its text, font and size; Cancel leaves it an
  // empty annotation.
  virtual void edit_annotation(Lab& lab, int k) = 0;
  // The button settings on the new button in slot k (still free, caption
  // "按钮"): true when confirmed, after its caption, font and size were
  // written.
  virtual bool edit_button(Lab& lab, int k) = 0;
  // The alkali-metal dialog on a piece that is not yet on the bench: true
  // when confirmed, with the metal and its mass and amount in the first
  // substance entry.
  virtual bool choose_alkali_metal(Lab& lab, RONGQI& piece) = 0;
  // The open-picture dialog: the chosen file, or nothing when cancelled.
  virtual std::optional<std::string> choose_picture() = 0;
};

// What creation needs besides the lab: the bench's pictures (null: objects
// get no pictures, as in tests of the fields), the dialogs (null: every
// dialog counts as cancelled) and the engine flavour of the particles.
struct CreationContext {
  BenchPictures* pictures = nullptr;
  CreationDialogs* dialogs = nullptr;
  EngineFlavour flavour = EngineFlavour::editor();
};

// The tool codes besides the apparatus kinds.
constexpr int kAnnotationTool = kAnnotationKind;  // 1000
constexpr int kTubeTool = kTubeKind;              // 1001
constexpr int kButtonTool = kButtonKind;          // 2000
constexpr int kCurveTool = kCurveKind;            // 3000

// The first annotation slot a paste may use is below this one.
constexpr int kPastableAnnotations = 98;

// True for the apparatus tools of the kind table (not 318 and 320).
bool is_apparatus_tool(int tool_type);
// True for the tools whose creation opens a dialog: annotation, button,
// picture object and alkali metal.
bool opens_dialog(int tool_type);

// A left click at (x, y) (canvas pixels at the current zoom) with the tool
// lab.tool_type armed. Clears the selection first; afterwards the new object
// is selected (sel_type its kind, sel_index its index), its grab offset is
// (0, 0) and the tool is released (a tube's first click keeps it armed).
// True when something was created or a tube segment was started or ended.
// Nothing is redrawn and no solver or snapshot runs: the caller does that.
bool mousedown_left_create(Lab& lab, CreationContext& context, int x, int y);

// The capacity of a new object of `kind` and `variant`.
double creation_capacity(int kind, int variant);

// The volume of `mass` grams of a library entry: 0 for an entry without a
// positive density (dissolved, ionic and indicator entries carry 0).
double volume_of_mass(const YpRef& entry, double mass);

// The alkali-metal dialog's check and effect on the new piece: the metal
// `metal_name` ("Li(固体)", "Na(固体)" or "K(固体)") looked up in the
// library becomes the first substance, and `mass_text` its mass in g
// (more than 0, at most 5) with the amount mass / molar mass. On success the
// piece is marked confirmed (rq_id 1) and nothing is returned; otherwise the
// message to show ("质量大小应该是个实数！", "质量的范围是0~5克！" or
// "药品库中没有" + the name) and the piece stays unconfirmed.
std::optional<std::string> confirm_alkali_metal(const Lab& lab, RONGQI& piece, const std::string& metal_name,
                                                const std::string& mass_text);

// The metals the alkali-metal dialog offers.
inline constexpr const char* kAlkaliMetals[] = {"Li(固体)", "Na(固体)", "K(固体)"};

}  // namespace lab
