#pragma once
// What particles are drawn with: lab/render paints them on the canvas of a
// vessel picture; tests can record the calls. Colours are TColor values
// (0x00BBGGRR); coordinates are whole pixels of the picture. Also the way
// both particle sets drop their dead particles.

namespace lab {

class ParticlePainter {
 public:
  virtual ~ParticlePainter() = default;
  virtual void set_pen_color(int colour) = 0;
  virtual void set_pixel(int x, int y, int colour) = 0;
  // A filled ellipse in the box (right and bottom excluded): the inside in
  // `fill` with a solid brush, the outline in the pen colour.
  virtual void ellipse(int left, int top, int right, int bottom, int fill) = 0;
};

// A rectangle of a vessel picture in its own pixels.
struct ParticleArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const ParticleArea&, const ParticleArea&) = default;
};

// Drops the particles whose life is not above 0 from the first `count` of
// the table, keeping the order, and gives the new count. The table is
// walked once: a removed particle's successor slides into its place and is
// looked at only in the next step.
template <typename Particle>
int remove_dead_particles(Particle* items, int count) {
  int kept = 0;
  bool skip_next = false;
  for (int j = 0; j < count; ++j) {
    const Particle& p = items[j];
    bool remove = !skip_next && !(p.life > 0);
    skip_next = remove;
    if (!remove) items[kept++] = p;
  }
  return kept;
}

}  // namespace lab
