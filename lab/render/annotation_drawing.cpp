/*
 * Draws the bench's annotations and button objects, and supplies the font, note-line and
 * bevel-colour helpers that other drawing code shares. draw_zhu_shi_s and draw_mybutton walk their
 * tables from slot 0 and stop at the first slot not in use. Each entry goes through a drag filter,
 * then to draw_as_piece with a lambda that does the painting. Drawing an annotation writes its
 * measured width back into the note. Buttons use the pointer position for hover and press, which
 * apply only while running; selection handles appear only when stopped.
 */
#include "lab/render/annotation_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lab/render/formula_layout.h"
#include "lab/render/part_placement.h"
#include "lab/render/variable_text.h"
#include "lab/model/note_lines.h"

namespace lab {
namespace {

constexpr platform::TColor kRed = 0x0000FF;
constexpr int kRectangleButton = 1;

// Only the selected button moves in a drag of buttons.
bool button_filtered_in(const Lab& lab, int i) {
  // Outside a button drag every button is drawn. During one, move_mark[kButtonDrawFilter] picks
  // the pass: 1 draws every button but the selected one, any other value draws only the selected
  // one, so the two layers split the buttons between them.
  if (lab.dragging != 1 || lab.sel_type != kButtonKind) return true;
  const bool moving = lab.sel_index == i;
  const int filter = lab.move_mark[kButtonDrawFilter];
  return filter == 1 ? !moving : moving;
}

void draw_annotation(DrawContext& dc, int i) {
  ZHU_SHI_S& note = dc.lab.allzhushi[static_cast<std::size_t>(i)];
  platform::Canvas& canvas = dc.canvas();
  // The width is stored before the frame is drawn, so the frame below spans the text exactly as it
  // was just drawn.
  note.width = draw_note_lines(dc, note, note.x, note.y);
  // A frame marks a note in the rubber band (band_mark 1) or the selected annotation; its height
  // is scaled by the zoom here, while its width is already the drawn width.
  if (note.band_mark == 1 || (dc.lab.sel_type == kAnnotationKind && dc.lab.sel_index == i)) {
    canvas.brush().set_style(platform::BrushStyle::clear);
    canvas.pen().color = kRed;
    canvas.rectangle(note.x, note.y, note.x + note.width, real_to_int(note.y + note.height * dc.zoom));
  }
}

struct ButtonBox {
  int left, top, right, bottom;
};

ButtonBox box_of(const BUTTON& b) {
  // With integer halves, a 75-pixel-wide button at x = 100 spans 63 to 137, and the odd pixel is
  // dropped on both sides.
  const int half_w = b.btn_width / 2, half_h = b.btn_height / 2;  // whole halves
  return {real_to_int(b.x - half_w), real_to_int(b.y - half_h), real_to_int(b.x + half_w), real_to_int(b.y + half_h)};
}

void bevel_line(platform::Canvas& canvas, platform::TColor colour, platform::Point a, platform::Point b,
                platform::Point c) {
  canvas.pen().color = colour;
  canvas.move_to(a.x, a.y);
  canvas.line_to(b.x, b.y);
  canvas.line_to(c.x, c.y);
}

// Fills the box in the face or hover colour with the border pen, then draws four L-shaped edges:
// outer and inner top-left, inner and outer bottom-right. Pressing swaps the light and dark sets,
// so a raised box looks sunk.
void draw_bevelled_box(platform::Canvas& canvas, const BUTTON& button, const ButtonBox& r, bool hover, bool pressed) {
  const platform::TColor face = hover ? button.hover_color : button.face_color;
  canvas.pen().color = button.border_color;
  canvas.brush().set_color(face);
  canvas.rectangle(r.left, r.top, r.right, r.bottom);
  const BevelColours c = bevel_colours(face);
  const int l = r.left, t = r.top, rr = r.right, b = r.bottom;
  bevel_line(canvas, pressed ? c.dark : c.light, {l, b - 1}, {l, t}, {rr, t});
  bevel_line(canvas, pressed ? c.shade : c.mid, {l + 1, b - 1}, {l + 1, t + 1}, {rr, t + 1});
  bevel_line(canvas, pressed ? c.mid : c.shade, {l + 2, b - 2}, {rr - 2, b - 2}, {rr - 2, t + 2});
  bevel_line(canvas, pressed ? c.light : c.dark, {l + 1, b - 1}, {rr - 1, b - 1}, {rr - 1, t + 1});
}

void draw_button_handles(platform::Canvas& canvas, const BUTTON& button, const ButtonBox& r) {
  canvas.pen().color = kRed;
  canvas.brush().set_style(platform::BrushStyle::clear);
  canvas.rectangle(r.left, r.top, r.right, r.bottom);
  // The handles take exact halves (btn_width x 0.5), not the integer halves of the box.
  draw_corner_handles(canvas, button.x - button.btn_width * 0.5, button.y - button.btn_height * 0.5,
                      button.x + button.btn_width * 0.5, button.y + button.btn_height * 0.5);
}

void draw_button(DrawContext& dc, int i, PointerPosition pointer) {
  const Lab& lab = dc.lab;
  const BUTTON& button = lab.allbutton[static_cast<std::size_t>(i)];
  const ButtonBox r = box_of(button);
  // Hover needs the running state and a pointer strictly inside the box; the default pointer at
  // -1000000 never hovers. Press also needs lab.dragging == 1.
  const bool hover = lab.run_state == kRunning && r.left < pointer.x && pointer.x < r.right && r.top < pointer.y &&
                     pointer.y < r.bottom;
  const bool pressed = hover && lab.dragging == 1;
  platform::Canvas& canvas = dc.canvas();
  if (button.btn_style == kRectangleButton) draw_bevelled_box(canvas, button, r, hover, pressed);
  canvas.font() = font_of(button, button.font_size);
  canvas.brush().set_style(platform::BrushStyle::clear);
  // A pressed caption shifts one pixel right and down. It is placed from the caption's width and
  // height halves and clipped to the box.
  const int sink = pressed ? 1 : 0;
  const int half_w = button.width / 2, half_h = button.height / 2;  // whole halves, as the box
  canvas.text_rect({r.left, r.top, r.right, r.bottom}, real_to_int(static_cast<double>(button.x) - half_w + sink),
                   real_to_int(static_cast<double>(button.y) - half_h + sink), button.caption);
  // Handles appear only while stopped, so a running experiment never shows them.
  if (lab.sel_type == kButtonKind && lab.sel_index == i && lab.run_state == kStopped)
    draw_button_handles(canvas, button, r);
}

}  // namespace

platform::Font font_of(const FontFields& fields, int size) {
  platform::Font font;
  font.set_charset(fields.charset);
  font.set_color(fields.font_color);
  font.set_height(fields.font_height);
  font.set_pitch(fields.pitch);
  font.set_size(size);
  // The four style flags are OR-ed into one style set; size is set after height, so the size is
  // the one that takes effect.
  font.set_style((fields.font_style.bold ? platform::kBold : 0) | (fields.font_style.italic ? platform::kItalic : 0) |
                 (fields.font_style.underline ? platform::kUnderline : 0) |
                 (fields.font_style.strikeout ? platform::kStrikeOut : 0));
  font.set_name(fields.font_name);
  return font;
}

int draw_note_lines(DrawContext& dc, const ZHU_SHI_S& note, double left, double top) {
  platform::Canvas& canvas = dc.canvas();
  // The canvas font gets the zoomed size, while the formula layout gets the unzoomed size plus the
  // zoom separately.
  canvas.font() = font_of(note, real_to_int(note.font_size * dc.zoom));
  const FormulaFont formula{note.font_size, note.font_name};
  int widest = 0;
  for (std::size_t j = 0; j < note.lines.size(); ++j) {
    const std::string line = str_bl_to_str(dc.lab, note.lines[j]);
    // Line j starts at top + |font_height x kNoteLineSpacing x j| x zoom; fabs keeps a negative
    // font height from stacking lines upwards.
    const int y = real_to_int(std::fabs(note.font_height * kNoteLineSpacing * static_cast<double>(j)) * dc.zoom + top);
    const int end = draw_formula_line(canvas, line, real_to_int(left), y, formula, dc.zoom);
    widest = std::max(widest, real_to_int(end - left));
  }
  // The result is the largest end - left over all lines, and 0 for a note with no lines.
  return widest;
}

BevelColours bevel_colours(platform::TColor face) {
  auto each = [&](auto f) {
    return platform::rgb(f(platform::red_of(face)), f(platform::green_of(face)), f(platform::blue_of(face)));
  };
  // A face channel of 200 gives light 1475/6 = 245, mid 327 x 2/3 = 218, shade 153, dark 80. A
  // channel of 255 gives 255, 254, 196 and 102, so every result stays within 0..255.
  return {each([](int c) { return (c + 1275) / 6; }),
          each([](int c) { return static_cast<int>((c + 127) * 2.0 / 3.0); }),
          each([](int c) { return static_cast<int>(c / 1.3); }), each([](int c) { return static_cast<int>(c * 0.4); })};
}

void draw_zhu_shi_s(DrawContext& dc) {
  dc.canvas().brush().set_style(platform::BrushStyle::clear);
  for (int i = 0; i < kUsableAnnotations; ++i) {
    const ZHU_SHI_S& note = dc.lab.allzhushi[static_cast<std::size_t>(i)];
    // Stops at the first free slot, so a note after a gap is not drawn.
    if (!note.in_use) break;
    if (passes_layer_filter(dc.lab, note.drag_mark, kAnnotationDrawFilter))
      draw_as_piece(dc, PieceFamily::annotation, i, [&] { draw_annotation(dc, i); });
  }
}

void draw_mybutton(DrawContext& dc, PointerPosition pointer) {
  for (int i = 0; i < kUsableButtons; ++i) {
    // As with annotations, a button after the first free slot is not drawn.
    if (!dc.lab.allbutton[static_cast<std::size_t>(i)].in_use) break;
    if (button_filtered_in(dc.lab, i))
      draw_as_piece(dc, PieceFamily::button, i, [&] { draw_button(dc, i, pointer); });
  }
}

}  // namespace lab
