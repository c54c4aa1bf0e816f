#pragma once
// Annotations and object labels (ZHU_SHI_S) and button objects (BUTTON).

#include <array>
#include <string>
#include <vector>

namespace lab {

// The four font style flags.
struct FontStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

// Font fields shared by annotations, labels and buttons. The defaults are
// the default label font: character set GB2312 (134), navy 0x800000,
// height -14, "宋体", no style.
struct FontFields {
  int charset = 134;           // 0..255
  int font_color = 0x800000;   // TColor
  int font_height = -14;       // pixels; negative: character height
  int pitch = 0;               // signed byte
  int font_size = 11;          // points
  FontStyle font_style;
  std::string font_name = "宋体";

  // Copies the seven font fields (not the colour when keep_color is set).
  void set_font(const FontFields& font, bool keep_color = false);

  friend bool operator==(const FontFields&, const FontFields&) = default;
};

// The default font of annotations and labels (the hidden label "注释字体").
FontFields default_label_font();

// An annotation (table allzhushi) and the label inside every RONGQI.
struct ZHU_SHI_S : FontFields {
  int in_use = 0;   // annotation slot in use; no behaviour in a label
  int x = 0;        // annotation: top-left on the canvas; label: offset from
  int y = 0;        // the object's centre at zoom 1 (0 and 90 for a new object)
  int width = 0;    // text box
  int height = 0;
  std::vector<std::string> lines;  // the text, with variable references
  int drag_mark = 0;  // not saved: moves with the current drag
  int band_mark = 0;  // not saved: inside the rubber band

  friend bool operator==(const ZHU_SHI_S&, const ZHU_SHI_S&) = default;
};

// A button object (table allbutton); the button in slot k runs program k+1.
struct BUTTON : FontFields {
  BUTTON() { font_color = 0; }

  int in_use = 0;
  int x = 0;        // centre of the button
  int y = 0;
  int width = 0;    // extent of the caption (text box)
  int height = 0;
  std::string caption;
  int btn_width = 0;   // the button rectangle spans half of each about the centre
  int btn_height = 0;
  int btn_style = 1;   // 0 borderless "无边框按钮", 1 rectangle "矩形按钮"
  int border_color = 0x969696;
  int hover_border_color = 0x969696;
  int face_color = 0xBFBFBF;
  int hover_color = 0xDCDCDC;
  std::array<int, 3> spare{};  // stored, always 0

  // The ten ints after the caption back to their reset values.
  void reset_box();
};

}  // namespace lab
