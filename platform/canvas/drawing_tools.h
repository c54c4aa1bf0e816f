#pragma once
// Pen, brush and raster operations of a canvas.

#include "platform/canvas/color.h"

namespace platform {

enum class PenStyle { solid, dot };
enum class BrushStyle { solid, clear };

// Raster operations of block transfers, with their classic codes.
enum RasterOp : int {
  SRCCOPY = 0x00CC0020,   // destination = source
  SRCAND = 0x008800C6,    // destination = destination AND source
  SRCPAINT = 0x00EE0086,  // destination = destination OR source
};

// A width of 1 draws one-pixel lines that leave out their end pixel; wider
// pens draw round-ended strokes that include both ends. A dotted pen draws
// three pixels on and three off and is drawn solid when wider than 1.
struct Pen {
  TColor color = kBlack;
  int width = 1;
  PenStyle style = PenStyle::solid;
};

// Setting a colour makes a clear brush solid again, as the class library
// does; a clear brush fills nothing and leaves text and dot gaps see-through.
class Brush {
 public:
  TColor color() const { return color_; }
  BrushStyle style() const { return style_; }
  void set_color(TColor color) {
    color_ = color;
    style_ = BrushStyle::solid;
  }
  void set_style(BrushStyle style) { style_ = style; }

 private:
  TColor color_ = kWhite;
  BrushStyle style_ = BrushStyle::solid;
};

}  // namespace platform
