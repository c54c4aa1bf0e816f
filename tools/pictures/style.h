#pragma once
// The two picture sets and the colours they are drawn in.
//
// Picture set 1 (folder res) shows shaded glass with highlights; picture
// set 0 (folder res/white) shows clean line drawings. Pure white is the
// transparent colour of every picture, so nothing drawn may be pure white
// by accident: near-white pixels are either lifted to pure white (outside)
// or kept at 247 and below (glass highlights).

#include <QColor>
#include <QImage>

namespace pictures {

enum class Style { Line, Shaded };

// Contents laid over a picture cover it completely where its red byte is
// this or less; lighter glass shows through them.
constexpr int kOutlineRed = 165;

namespace colours {
// Glass, picture set 1.
inline const QColor kGlassEdge{52, 78, 90};
inline const QColor kGlassInnerEdge{92, 120, 132};
inline const QColor kGlassWall{146, 174, 186};
inline const QColor kGlassMark{48, 62, 74};
// Line drawings, picture set 0.
inline const QColor kInk{24, 24, 24};
// Parts that are not glass.
inline const QColor kRubber{150, 62, 48};
inline const QColor kRubberDark{92, 34, 28};
inline const QColor kMetal{118, 124, 134};
inline const QColor kMetalDark{50, 54, 62};
inline const QColor kMetalLight{196, 202, 210};
inline const QColor kPorcelain{236, 234, 226};
inline const QColor kPorcelainShade{176, 174, 166};
inline const QColor kCork{176, 128, 74};
inline const QColor kPaper{240, 238, 226};
inline const QColor kBrass{206, 164, 66};
inline const QColor kBrassDark{132, 96, 28};
inline const QColor kBrassLight{244, 216, 130};
inline const QColor kWood{150, 98, 52};
inline const QColor kWoodDark{92, 56, 26};
}  // namespace colours

// A new picture of the given size, all white (transparent), 32 bits.
QImage blank_picture(int width, int height);

// Every pixel whose three channels are all 248 or more becomes pure white,
// so that antialiased fringes never leave faint near-white specks that would
// show as halos on a coloured bench.
void settle_near_white(QImage& image);

// Every pixel becomes pure black or pure white (a mask): dark pixels black.
void make_two_tone(QImage& image);

}  // namespace pictures
