#pragma once
// The small control buttons beside the selected dropper, burette or
// separating funnel while an experiment runs: "吸取" draws liquid up into
// the dropper, "点滴" lets one drop fall into the vessel below (with a
// falling-drop animation), "打开" and "关闭" open and close a valve.

#include <vector>

#include "lab/engine/engine_flavour.h"

namespace lab {

class Lab;

// One frame of the falling drop: the box of its ellipse on the canvas.
struct DropFrame {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Paints the frames of a falling drop on the bench: for each frame, save
// the pixels under the box, fill the ellipse (brush `fill`, pen `pen`),
// repaint at once, put the pixels back. The drop leaves no trace.
class DropPainter {
 public:
  virtual ~DropPainter() = default;
  virtual void paint_drop(const std::vector<DropFrame>& frames, int fill, int pen) = 0;
};

// The frames of a drop falling from the outlet (ox, oy) to the surface
// line `surface`: d = 0.1 t^2 px with t advancing by 0.12 per frame, until
// the drop has passed the surface. At most kMaxDropFrames frames.
inline constexpr int kMaxDropFrames = 4000;
std::vector<DropFrame> falling_drop_frames(int ox, int oy, int surface);

// The volumes of one drop (ml).
inline constexpr double kDropperDrop = 0.2;
inline constexpr double kBuretteDrop = 0.25;
inline constexpr double kSeparatingFunnelDrop = 1.0;
// A dropper holds at most this much liquid (ml).
inline constexpr double kDropperLoad = 2.0;

// Acts on the button adjust_key of the selected object (sel_type,
// sel_index): 1, 2, 3 in the order "吸取", "点滴" for the dropper and
// "打开", "关闭", "点滴" for burettes and the separating funnel. Anything
// else does nothing. `painter` may be null (no animation).
void deal_control_button(Lab& lab, const EngineFlavour& flavour, DropPainter* painter);

}  // namespace lab
