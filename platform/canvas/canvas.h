#pragma once
// Drawing on a bitmap with the pixel rules of the classic Windows graphics
// interface, antialiasing off:
// - rectangles, ellipses and fills cover columns left..right-1 and rows
//   top..bottom-1 (the right and bottom edges are left out);
// - a one-pixel line leaves out its end pixel; move_to/line_to keep a pen
//   position;
// - polygons fill in alternate (even-odd) mode, sampling pixel corners, so
//   a polygon region from (0,0) to (10,10) holds pixels 0..9;
// - a solid brush also paints the gaps of a dotted pen and the cell behind
//   text; a clear brush leaves them;
// - block transfers copy, AND or OR the source (SRCCOPY, SRCAND, SRCPAINT).
// Everything is clipped to the bitmap. Text is UTF-8.

#include <span>
#include <string_view>

#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/font.h"
#include "platform/canvas/geometry.h"

namespace platform {

class Bitmap;
class PolygonRegion;

class Canvas {
 public:
  explicit Canvas(Bitmap* target) : target_(target) {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Pen& pen() { return pen_; }
  Brush& brush() { return brush_; }
  Font& font() { return font_; }
  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }
  const Font& font() const { return font_; }

  // The raster operation of copy_rect and of opaque draw (default SRCCOPY).
  RasterOp copy_mode() const { return copy_mode_; }
  void set_copy_mode(RasterOp mode) { copy_mode_ = mode; }

  Point pen_pos() const { return pen_pos_; }
  void move_to(int x, int y) { pen_pos_ = {x, y}; }
  void line_to(int x, int y);
  // Lines through the points; the last point is left out like line_to's end.
  // Does not move the pen position.
  void polyline(std::span<const Point> points);

  // Brush inside, pen outline. Corners in any order.
  void rectangle(int left, int top, int right, int bottom);
  void rectangle(const Rect& r) { rectangle(r.left, r.top, r.right, r.bottom); }
  // Brush only (nothing for a clear brush or an empty rectangle).
  void fill_rect(const Rect& r);
  // The ellipse inscribed in the box: brush inside, pen outline.
  void ellipse(int left, int top, int right, int bottom);
  // Part of the ellipse outline, counter-clockwise on screen from the ray
  // towards (start_x, start_y) to the ray towards (end_x, end_y). Equal rays
  // draw the whole outline.
  void arc(int left, int top, int right, int bottom, int start_x, int start_y, int end_x,
           int end_y);
  // Closed polygon: brush inside (alternate fill), pen outline.
  void polygon(std::span<const Point> points);
  // Brush only, over the region's pixels.
  void fill_region(const PolygonRegion& region);

  TColor pixel(int x, int y) const;
  void set_pixel(int x, int y, TColor color);

  // Text with its cell's top-left corner at (x, y), in the font's colour;
  // moves the pen position to the end of the text.
  void text_out(int x, int y, std::string_view text);
  // Like text_out, clipped to the rectangle; a solid brush fills it first.
  void text_rect(const Rect& clip, int x, int y, std::string_view text);
  int text_width(std::string_view text);
  int text_height(std::string_view text);
  Size text_extent(std::string_view text);

  // The bitmap with its top-left corner at (x, y): see-through where it is
  // transparent and has its transparent colour, else by copy_mode().
  void draw(int x, int y, const Bitmap& picture);
  // `height` rows of `width` pixels held outside any bitmap (row r from
  // pixels + r * width), top-left corner at (x, y), as draw() lays an opaque
  // bitmap of the same pixels: no picture is made for them first.
  void draw_pixels(int x, int y, int width, int height, const std::uint32_t* pixels);
  // Stretches the source rectangle of the picture into the target rectangle
  // with copy_mode().
  void copy_rect(const Rect& target, const Bitmap& source, const Rect& from);
  void bit_blt(int x, int y, int width, int height, const Bitmap& source, int source_x,
               int source_y, RasterOp op);
  // Nearest-pixel stretch. Target pixels whose source pixel lies outside the
  // source bitmap are left as they were.
  void stretch_blt(int x, int y, int width, int height, const Bitmap& source, int source_x,
                   int source_y, int source_width, int source_height, RasterOp op);

 private:
  friend class Bitmap;
  void rebind(Bitmap* target) { target_ = target; }
  void take_settings(const Canvas& other);

  Bitmap* target_;
  Pen pen_;
  Brush brush_;
  Font font_;
  RasterOp copy_mode_ = SRCCOPY;
  Point pen_pos_;
};

}  // namespace platform
