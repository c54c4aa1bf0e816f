#pragma once
// Glyph geometry of the text objects, made from the installed fonts without
// an OpenGL context: screen-aligned bitmaps for flat text and extruded solid
// outlines for 3-D text.

#include <cstdint>
#include <vector>

#include "molecule/scene/scene_font.h"

namespace molecule {

// One glyph as glBitmap takes it: rows from the bottom, each row
// (width + 7) / 8 bytes, most significant bit first. The origin lies
// x_origin pixels from the left and y_origin pixels from the bottom.
struct BitmapGlyph {
  int width = 0;
  int height = 0;
  float x_origin = 0;
  float y_origin = 0;
  float advance = 0;
  std::vector<std::uint8_t> bits;

  bool pixel(int x, int row_from_bottom) const;
};

// The bitmap glyphs of the character codes first .. first + count - 1.
std::vector<BitmapGlyph> rasterise_bitmap_glyphs(const SceneFont& font, int first, int count);

// A solid glyph in em units (1.0 is the font's character height): front
// face at z = 0 facing +z, back face at z = -extrusion, side walls between.
// Triangles, counter-clockwise seen from outside; per vertex x, y, z and the
// normal nx, ny, nz.
struct GlyphMesh {
  std::vector<float> vertices;  // 6 floats per vertex, 3 vertices per triangle
  float advance = 0;            // moves the next glyph along x

  std::size_t triangle_count() const { return vertices.size() / 18; }
};

// With a `tolerance` (em) above 0 the outline keeps fewer points, none of
// the font's outline farther than that from it: for glyphs a few pixels
// high, where the full outline's thousands of triangles add nothing.
GlyphMesh build_outline_glyph(const SceneFont& font, char32_t code, float extrusion, float tolerance = 0);

}  // namespace molecule
