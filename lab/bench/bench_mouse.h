#pragma once
// The bench's mouse state machine, shared by the editor, the player and the
// plug-in control. A press selects what lies under the mouse (or creates
// an object with an armed tool) and starts a drag or a rubber band; each
// move while pressed is a drag step that repaints only the moving layer
// over the still layer kept at the press; the release ends the drag, takes
// the editor's undo snapshot, operates the run-time handles and button
// objects, reruns the solvers and redraws. A right click opens a pop-up
// menu.
//
// The machine does nothing while a simulation step or a program runs, nor
// inside another of its own handlers (a modal dialog opened by a release
// can deliver mouse events of its own).

#include <functional>

#include "lab/bench/bench_types.h"
#include "lab/bench/layer_order.h"
#include "lab/engine/engine_flavour.h"

namespace lab {

class Lab;
class DropPainter;

// Drawing and window services of the bench the machine runs on.
class BenchSurface {
 public:
  virtual ~BenchSurface() = default;
  // The full redraw of the bench; while lab.dragging is 1 the drawers keep
  // to the layer the draw filters choose.
  virtual void redraw() = 0;
  // The bench as it is now becomes the still layer (back_bitmap).
  virtual void keep_back_layer() = 0;
  // The still layer back onto the bench.
  virtual void show_back_layer() = 0;
  // The moving layer's drawers in the given order.
  virtual void draw_moving_layer(LayerOrder order) = 0;
  // The rubber band, dotted.
  virtual void draw_band() = 0;
  // The bench picture changed: repaint the widget.
  virtual void bench_changed() = 0;
  virtual void set_cursor(BenchCursor cursor) = 0;
  virtual void set_hints(bool shown) = 0;
  // Rebuilds the pictures of object `index` (a resized block).
  virtual void reload_pictures(int index) = 0;
};

// Which pop-up menu a right click opens.
enum class BenchMenu { objects, band };

// The armed apparatus tool of the editor. Empty members do nothing; with
// no `armed` the tool counts as armed while lab.tool_type is not 0.
struct BenchCreation {
  std::function<bool()> armed;
  // A left press with the tool armed: create at the point.
  std::function<void(int x, int y)> create;
  // The pointer moved while the tool is armed (a tube being drawn follows).
  std::function<void(int x, int y)> pointer_moved;
  // A right press: cancel a tube being drawn; true when one was.
  std::function<bool()> cancel_pending;
  // Every press: the palette shows no pressed tool button.
  std::function<void()> release_palette;
};

struct BenchMouseHooks {
  std::function<void()> modified;        // the editor's document changed
  std::function<void()> snapshot;        // the editor's undo snapshot
  std::function<void()> released_while_running;  // restart the step clock
  std::function<void(int button)> run_button;    // run button object k's program
  std::function<bool()> busy;            // a simulation step or program runs
  std::function<void(BenchMenu menu, int x, int y)> popup;
  EngineFlavour flavour = EngineFlavour::editor();
  DropPainter* painter = nullptr;        // the falling drop of a control mark
};

class BenchMouse {
 public:
  BenchMouse(Lab& lab, BenchProgram program, BenchSurface& surface, BenchMouseHooks hooks = {},
             BenchCreation creation = {});

  void mouse_down(BenchButton button, int x, int y);
  void mouse_move(int x, int y);
  void mouse_up(BenchButton button, int x, int y);

  BenchProgram program() const { return program_; }
  const BenchGrab& grab() const { return grab_; }
  BenchGrab& grab() { return grab_; }
  BenchCursor cursor() const { return cursor_; }
  int last_x() const { return last_x_; }
  int last_y() const { return last_y_; }
  BenchMouseHooks& hooks() { return hooks_; }
  BenchCreation& creation() { return creation_; }

 private:
  bool tool_armed() const;
  bool ignored() const;
  bool editor() const { return program_ == BenchProgram::editor; }
  void set_draw_filters(unsigned char value);
  void build_layers();
  bool selection_in_band() const;
  void drag_step(int x, int y);
  void right_release(int x, int y);
  // Left release while running: true when a handle, rod or button took it.
  bool running_release(int x, int y);

  Lab& lab_;
  BenchProgram program_;
  BenchSurface& surface_;
  BenchMouseHooks hooks_;
  BenchCreation creation_;
  BenchGrab grab_;
  BenchCursor cursor_ = BenchCursor::arrow;
  int last_x_ = 0;
  int last_y_ = 0;
  bool handling_ = false;
};

}  // namespace lab
