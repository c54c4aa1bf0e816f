#pragma once
// A canvas font as the documents describe it: name, character set, colour,
// height or size, pitch and style. Height and size are two views of one
// value at 96 pixels per inch: height = -size * 96 / 72, rounded; a negative
// height is the character height in pixels, a positive one the cell height.

#include <string>
#include <utility>

#include "platform/canvas/color.h"

namespace platform {

enum FontStyleFlag : int {
  kBold = 1,
  kItalic = 2,
  kUnderline = 4,
  kStrikeOut = 8,
};

constexpr int kDefaultCharset = 1;
constexpr int kGb2312Charset = 134;
constexpr int kPixelsPerInch = 96;

// a * b / c rounded half away from zero; 0 when c is 0.
int mul_div(int a, int b, int c);

class Font {
 public:
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  int charset() const { return charset_; }
  void set_charset(int charset) { charset_ = charset; }

  TColor color() const { return color_; }
  void set_color(TColor color) { color_ = color; }

  int height() const { return height_; }
  void set_height(int height) { height_ = height; }
  int size() const { return -mul_div(height_, 72, kPixelsPerInch); }
  void set_size(int points) { height_ = -mul_div(points, kPixelsPerInch, 72); }

  int pitch() const { return pitch_; }
  void set_pitch(int pitch) { pitch_ = pitch; }

  int style() const { return style_; }  // FontStyleFlag bits
  void set_style(int style) { style_ = style & 0x0F; }

  friend bool operator==(const Font&, const Font&) = default;

 private:
  std::string name_ = "MS Sans Serif";
  int charset_ = kDefaultCharset;
  TColor color_ = kBlack;
  int height_ = -11;  // size 8
  int pitch_ = 0;
  int style_ = 0;
};

}  // namespace platform
