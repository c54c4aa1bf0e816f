/*
 * Checks the canvas font model and its text drawing against Qt. The Font tests check how point
 * sizes and heights convert at 96 dots per inch, and how document face names resolve through
 * to_qfont to installed faces with antialiasing off. The CanvasText tests draw through a Bitmap's
 * canvas and count pixels to show several things: text stays inside its cell, only the ink colour
 * appears, the pen ends at the cell's right edge, and a repeated drawing matches a first one. Two
 * further tests check that glyph placement matches Qt's own drawing. Two tests save sample sheets
 * for a person to look at.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <algorithm>
#include <string>

#include "canvas_test_support.h"
#include "platform/canvas/bitmap.h"
#include "platform/canvas/qt_bridge.h"

namespace platform {
namespace {

using testing::count_color;

TEST(Font, SizeAndHeightAgreeAtNinetySixDotsPerInch) {
  struct Case {
    int size, height;
  };
  // Height is the pixel size negated: size 8 gives 8 * 96 / 72 = 10.67, rounded to 11, so -11;
  // size 11 gives 14.67, so -15; size 72 gives exactly -96.
  for (Case c : {Case{8, -11}, Case{9, -12}, Case{10, -13}, Case{11, -15}, Case{12, -16},
                 Case{14, -19}, Case{72, -96}}) {
    Font f;
    f.set_size(c.size);
    EXPECT_EQ(f.height(), c.height) << c.size;
    EXPECT_EQ(f.size(), c.size) << c.size;
  }
  Font cell;
  // 20 * 72 / 96 = 15, and the sign flips because a cell height is not a character height.
  cell.set_height(20);  // a positive height is a cell height: the size comes out negative
  EXPECT_EQ(cell.size(), -15);
  // mul_div rounds halves away from zero: 5 * 3 / 2 = 7.5 becomes 8 and -7.5 becomes -8, while a
  // zero divisor yields 0 instead of failing.
  EXPECT_EQ(mul_div(5, 3, 2), 8);
  EXPECT_EQ(mul_div(-5, 3, 2), -8);
  EXPECT_EQ(mul_div(7, 1, 0), 0);
  Font defaults;
  EXPECT_EQ(defaults.name(), "MS Sans Serif");
  EXPECT_EQ(defaults.size(), 8);
}

TEST(Font, DocumentFaceNamesMapToInstalledFaces) {
  struct Case {
    const char* name;
    int charset;
    int size;
    const char* family;
  };
  const Case cases[] = {
      // One face per name at every size: an annotation at zoom 1.0, 1.1 and 2.0
      // is drawn in the same face.
      {"宋体", kGb2312Charset, 9, "Noto Serif CJK SC"},
      {"宋体", kGb2312Charset, 12, "Noto Serif CJK SC"},
      {"宋体", kGb2312Charset, 13, "Noto Serif CJK SC"},
      {"宋体", kGb2312Charset, 20, "Noto Serif CJK SC"},
      {"新宋体", kGb2312Charset, 12, "Noto Serif CJK SC"},
      {"楷体_GB2312", kGb2312Charset, 12, "AR PL UKai CN"},
      {"楷体", kGb2312Charset, 24, "AR PL UKai CN"},
      {"黑体", kGb2312Charset, 12, "WenQuanYi Zen Hei"},
      {"MS Sans Serif", kDefaultCharset, 12, "Liberation Sans"},
      {"Arial", 0, 12, "Liberation Sans"},
      {"Times New Roman", 0, 12, "Liberation Serif"},
      {"Arial Narrow", 0, 12, "Liberation Sans Narrow"},
  };
  for (const Case& c : cases) {
    Font f;
    f.set_name(c.name);
    f.set_charset(c.charset);
    f.set_size(c.size);
    QFont q = to_qfont(f);
    EXPECT_EQ(QFontInfo(q).family().toStdString(), c.family) << c.name << " " << c.size;
    // Size 12 sets height -16, so the QFont must ask for 16 pixels: the character height without
    // its sign.
    EXPECT_EQ(q.pixelSize(), -f.height());
    EXPECT_EQ(q.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    EXPECT_FALSE(QFont::substitutes(QString::fromUtf8(c.name)).isEmpty()) << c.name;
  }
}

// Uses a dark ink on a white bitmap with a clear brush, so the cell behind the text is not painted
// and every non-white pixel is ink.
Bitmap text_canvas(int w, int h) {
  Bitmap b(w, h);
  b.canvas().font().set_name("Arial");
  b.canvas().font().set_size(12);
  b.canvas().font().set_color(0x800000);
  b.canvas().brush().set_style(BrushStyle::clear);
  return b;
}

TEST(CanvasText, DrawsInsideItsCellInTheFontColourOnly) {
  Bitmap b = text_canvas(80, 40);
  Canvas& c = b.canvas();
  int w = c.text_width("Hg");
  int h = c.text_height("Hg");
  EXPECT_GT(w, 10);
  EXPECT_GE(h, 16);
  c.text_out(5, 7, "Hg");
  int ink = count_color(b, 0x800000);
  EXPECT_GT(ink, 20);
  // The ink must lie wholly inside the w x h cell whose top-left corner is the given point.
  EXPECT_EQ(count_color(b, 0x800000, 5, 7, 5 + w, 7 + h), ink);
  // The sum only holds if there are just two colours, so any blended edge pixel breaks it.
  EXPECT_EQ(count_color(b, kWhite) + ink, 80 * 40);  // no antialiased in-between colours
  // text_out leaves the pen at the cell's right edge, on the same top row.
  EXPECT_EQ(c.pen_pos(), (Point{5 + w, 7}));
  EXPECT_EQ(c.text_width(""), 0);
  EXPECT_EQ(c.text_extent("Hg"), (Size{w, h}));
}

TEST(CanvasText, SolidBrushPaintsTheCellClearBrushLeavesIt) {
  Bitmap b = text_canvas(60, 30);
  Canvas& c = b.canvas();
  // After text_canvas cleared the brush, setting its colour is expected to paint the cell: every
  // cell pixel must then be either the brush colour or ink, and nothing else may change.
  c.brush().set_color(0x00FFFF);
  int w = c.text_width("ab"), h = c.text_height("ab");
  c.text_out(2, 2, "ab");
  int cell = count_color(b, 0x00FFFF) + count_color(b, 0x800000);
  EXPECT_EQ(cell, w * h);
  EXPECT_EQ(count_color(b, kWhite), 60 * 30 - w * h);
}

TEST(CanvasText, TextRectClipsAndFillsItsRectangle) {
  Bitmap b = text_canvas(100, 30);
  Canvas& c = b.canvas();
  // The text starts at x = 4, left of the rectangle, and eight W's run past its right edge, so ink
  // can only stay inside by being clipped on both sides.
  c.text_rect({10, 5, 30, 20}, 4, 3, "WWWWWWWW");
  EXPECT_GT(count_color(b, 0x800000), 0);
  EXPECT_EQ(count_color(b, 0x800000, 10, 5, 30, 20), count_color(b, 0x800000));
  c.brush().set_color(0x00FF00);
  Bitmap filled = text_canvas(100, 30);
  filled.canvas().brush().set_color(0x00FF00);
  filled.canvas().text_rect({10, 5, 30, 20}, 4, 3, "WWWWWWWW");
  // With a coloured brush the whole 20 x 15 rectangle is filled, so exactly 300 pixels stop being
  // white and none outside it.
  EXPECT_EQ(count_color(filled, kWhite), 100 * 30 - 20 * 15);
}

// Text drawn again with the same settings over the same pixels is copied
// from the last drawing of it; each change beneath it or of its settings
// must give what a first drawing on a fresh bitmap gives.
TEST(CanvasText, TextDrawnAgainGivesWhatAFirstDrawingGives) {
  struct Drawing {
    const char* what;
    TColor ground = kWhite;
    bool dot_under_ink = false, dot_in_margin = false;
    TColor ink = 0x800000;
    const char* text = "Hg";
    int x = 5;
    // An empty clip selects text_out at (x, 7); any other selects text_rect with the text at (x,
    // 3).
    Rect clip{};  // empty: text_out, else text_rect
  };
  // Each entry changes one thing from the one before it. Entries that repeat the previous settings
  // exercise the copy from the last drawing, and the others must not receive a stale copy.
  const Drawing drawings[] = {
      {"first"},
      {"again"},
      {"a dot under the ink", kWhite, true},
      {"again with the dot", kWhite, true},
      {"the dot gone", kWhite},
      {"a dot in the margin beside the text", kWhite, false, true},
      {"another ground", 0xC0FFFF},
      {"another ink", 0xC0FFFF, false, false, 0x008000},
      {"another text", 0xC0FFFF, false, false, 0x008000, "Hq"},
      {"moved", 0xC0FFFF, false, false, 0x008000, "Hq", 6},
      {"clipped", kWhite, false, false, 0x800000, "WWWW", 4, Rect{10, 5, 30, 20}},
      {"clipped again", kWhite, false, false, 0x800000, "WWWW", 4, Rect{10, 5, 30, 20}},
      {"clipped with a dot", kWhite, true, false, 0x800000, "WWWW", 4, Rect{10, 5, 30, 20}},
      {"clipped elsewhere", kWhite, false, false, 0x800000, "WWWW", 4, Rect{12, 5, 30, 20}},
      {"back to the first", kWhite},
      {"the first again", kWhite},
  };
  Bitmap kept = text_canvas(80, 50);
  for (const Drawing& d : drawings) {
    SCOPED_TRACE(d.what);
    // Refilling first means kept carries over nothing from earlier loops but what its canvas
    // remembers.
    kept.fill(d.ground);
    if (d.dot_under_ink) {
      kept.canvas().brush().set_color(0x0000FF);
      kept.canvas().fill_rect({d.x + 1, 12, d.x + 9, 20});
    }
    if (d.dot_in_margin) kept.set_pixel(60, 9, 0xFF0000);
    // fresh starts from the same pixels as kept and serves as the first drawing that kept's result
    // must match.
    Bitmap fresh = kept;
    for (Bitmap* b : {&kept, &fresh}) {
      Canvas& c = b->canvas();
      // Both canvases take kept's face and size, then get the same ink and clear brush.
      c.font() = kept.canvas().font();
      c.font().set_color(d.ink);
      c.brush().set_style(BrushStyle::clear);
      if (d.clip.empty())
        c.text_out(d.x, 7, d.text);
      else
        c.text_rect(d.clip, d.x, 3, d.text);
    }
    EXPECT_GT(count_color(fresh, d.ink), 10);
    EXPECT_TRUE(same_pixels(kept, fresh));
  }
}

TEST(CanvasText, HeightsFollowTheFontHeight) {
  Bitmap b(10, 10);
  Font& f = b.canvas().font();
  f.set_name("Arial");
  // A positive height is the cell height, so the measured cell is about 20; a negative one is the
  // character height, and the cell then adds room above it.
  f.set_height(20);  // cell height
  int cell = b.canvas().text_height("A");
  EXPECT_NEAR(cell, 20, 1);
  f.set_height(-20);  // character height: the cell is taller
  EXPECT_GT(b.canvas().text_height("A"), cell);
  f.set_size(24);
  int big = b.canvas().text_width("A");
  f.set_size(12);
  // Doubling the size should double the advance width, within two pixels of rounding.
  EXPECT_NEAR(b.canvas().text_width("A") * 2, big, 2);
}

// Both rows stay -1 when the bitmap has no ink.
struct InkRows {
  int top = -1;
  int bottom = -1;  // last row with ink
};

// Rows are scanned from the top, and a row is left at its first non-white pixel. top is set once,
// while bottom is overwritten on every inked row and so ends on the last one.
InkRows ink_rows(const Bitmap& b) {
  InkRows rows;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (b.pixel(x, y) == kWhite) continue;
      if (rows.top < 0) rows.top = y;
      rows.bottom = y;
      break;
    }
  }
  return rows;
}

// Draws the text with its cell top at row top on a blank 160 x 100 bitmap, then reports the inked
// rows.
InkRows drawn_rows(const Font& font, int top, const char* text) {
  Bitmap b(160, 100);
  b.canvas().font() = font;
  b.canvas().brush().set_style(BrushStyle::clear);
  b.canvas().text_out(4, top, text);
  return ink_rows(b);
}

// Text is placed by the top of its cell, and a capital starts just below
// that top at every size, whichever installed face stands in for the
// document's: formulas lower and raise their small digits from that top.
// The Chinese faces have a cell one em tall holding their ideographs.
TEST(CanvasText, CapitalsStartJustBelowTheGivenTopAtEverySize) {
  struct Face {
    const char* name;
    int charset;
    bool em_cell;
  };
  const Face faces[] = {{"宋体", kGb2312Charset, true},
                        {"楷体_GB2312", kGb2312Charset, true},
                        {"黑体", kGb2312Charset, true},
                        {"Arial", 0, false},
                        {"Times New Roman", 0, false}};
  // Starting 30 rows down leaves room to see ink drawn above the given top.
  constexpr int kTop = 30;
  for (const Face& face : faces) {
    for (int px : {11, 12, 15, 16, 17, 21, 24, 32}) {
      SCOPED_TRACE(std::string(face.name) + " " + std::to_string(px) + " px");
      Bitmap b(1, 1);
      Font& f = b.canvas().font();
      f.set_name(face.name);
      f.set_charset(face.charset);
      f.set_height(-px);
      const int cell = b.canvas().text_height("H");
      const InkRows capital = drawn_rows(f, kTop, "H");
      EXPECT_GE(capital.top, kTop);
      // Example at 21 px: the capital's first ink row must lie between 30 and 30 + 63 / 10 + 1 =
      // 37.
      EXPECT_LE(capital.top, kTop + px * 3 / 10 + 1);  // a pixel of hinting on top of the face's design
      if (!face.em_cell) {
        // Latin faces add leading, so their cell is taller than the character height.
        EXPECT_GT(cell, px);
        continue;
      }
      EXPECT_EQ(cell, px);
      const InkRows ideographs = drawn_rows(f, kTop, "国溶液");
      // Ideographs may reach one row above the given top, but never below the em-tall cell.
      EXPECT_GE(ideographs.top, kTop - 1);
      EXPECT_LE(ideographs.bottom, kTop + cell);
    }
  }
}

// Strings are shaped once and their glyphs kept; drawing the kept glyphs
// must give the pixels Qt's own text drawing gives, on the first draw and
// on later ones, for Latin, Chinese and mixed text in every face.
TEST(CanvasText, KeptGlyphsDrawWhatQtTextDrawingDraws) {
  const char* const faces[] = {"宋体", "楷体_GB2312", "黑体", "Arial", "Times New Roman", "MS Sans Serif"};
  const char* const texts[] = {"CuSO4", "反应装置示意", "Fe3+ 与 SO4", "══", "2KCl+3O2↑", "t=0.000123s", "80℃"};
  for (const char* face : faces) {
    for (int px : {11, 16, 21}) {
      // int{kUnderline} keeps every element of the braced list the same type, so the loop variable
      // can be deduced as int.
      for (int style : {0, kBold | kItalic, int{kUnderline}}) {
        Font f;
        f.set_name(face);
        f.set_charset(kGb2312Charset);
        f.set_height(-px);
        f.set_style(style);
        f.set_color(0x800000);
        // Qt's drawText takes a baseline while text_out takes a cell top, so the expected image is
        // drawn at 5 plus the cell's ascent.
        const TextCell cell = text_cell(f, to_qfont(f));
        for (const char* text : texts) {
          SCOPED_TRACE(std::string(face) + " " + std::to_string(px) + " px style " + std::to_string(style) + " " + text);
          Bitmap expected(240, 40);
          {
            QImage image = image_view(expected);
            QPainter painter(&image);
            painter.setFont(to_qfont(f));
            // Canvas colours are 0x00BBGGRR, so 0x800000 is blue 0x80, the same colour as this
            // QColor.
            painter.setPen(QColor(0, 0, 0x80));
            painter.drawText(QPoint(3, 5 + cell.ascent), QString::fromUtf8(text));
          }
          // The first draw shapes the string and keeps its glyphs, while the second draws from the
          // kept glyphs; each goes into a blank bitmap.
          for (int draw = 0; draw < 2; ++draw) {
            Bitmap drawn(240, 40);
            drawn.canvas().font() = f;
            drawn.canvas().brush().set_style(BrushStyle::clear);
            drawn.canvas().text_out(3, 5, text);
            for (int y = 0; y < 40; ++y)
              ASSERT_TRUE(std::equal(drawn.row32(y), drawn.row32(y) + 240, expected.row32(y))) << "row " << y;
          }
        }
      }
    }
  }
}

TEST(CanvasText, ChineseTextUsesFullWidthCjkGlyphs) {
  Bitmap b(200, 40);
  Font& f = b.canvas().font();
  f.set_name("宋体");
  f.set_charset(kGb2312Charset);
  f.set_size(12);
  // Size 12 is 16 pixels, and each ideograph takes one full 16-pixel em: two give 32 and four give
  // 64.
  EXPECT_EQ(b.canvas().text_width("化学"), 32);
  EXPECT_EQ(b.canvas().text_width("化学实验"), 64);
  b.canvas().brush().set_style(BrushStyle::clear);
  b.canvas().text_out(0, 0, "化学实验");
  EXPECT_GT(count_color(b, kBlack), 60);
}

// A sample sheet for a person to look at: every document face, Chinese and
// Latin, at the sizes the bench uses.
TEST(CanvasText, SavesAChineseTextSample) {
  Bitmap b(560, 330);
  Canvas& c = b.canvas();
  c.brush().set_style(BrushStyle::clear);
  struct Line {
    const char* face;
    int charset;
    int size;
    int style;
    TColor color;
    const char* text;
  };
  const Line lines[] = {
      {"宋体", kGb2312Charset, 9, 0, kBlack, "宋体 9：您已经用完了实验室中的函数对象。"},
      {"宋体", kGb2312Charset, 12, 0, kBlack, "宋体 12：反应器件 辅助器件 吸取 点滴 打开 关闭"},
      {"宋体", kGb2312Charset, 16, kBold, 0x0000C0, "宋体 16 粗：2KClO3 ══ 2KCl + 3O2↑"},
      {"楷体_GB2312", kGb2312Charset, 14, 0, 0x804000, "楷体 14：硫酸铜溶液 (指示剂) 酚酞"},
      {"楷体_GB2312", kGb2312Charset, 20, 0, 0x006000, "楷体 20：化学实验室"},
      {"MS Sans Serif", kDefaultCharset, 8, 0, kBlack, "MS Sans Serif 8: Fe3+ SO42- H2O 提示"},
      {"Arial", 0, 10, kItalic, kBlack, "Arial 10 italic: t=0.000123s  V12.5"},
      {"Times New Roman", 0, 12, kUnderline, kBlack, "Times New Roman 12 underline: Ca(OH)2"},
      {"Arial Narrow", 0, 12, 0, kBlack, "Arial Narrow 12: 2H2 + O2 == 2H2O"},
  };
  int y = 6;
  for (const Line& line : lines) {
    Font& f = c.font();
    f.set_name(line.face);
    f.set_charset(line.charset);
    f.set_size(line.size);
    f.set_style(line.style);
    f.set_color(line.color);
    c.text_out(8, y, line.text);
    // Each line moves down by its own cell height plus 6 pixels, and the check below proves that
    // every line fits in the 330 rows.
    y += c.text_height(line.text) + 6;
  }
  EXPECT_LT(y, 330);
  EXPECT_TRUE(testing::save_png(b, "canvas_chinese_text.png"));
}

}  // namespace
}  // namespace platform
