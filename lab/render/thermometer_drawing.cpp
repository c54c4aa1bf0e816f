#include "lab/render/thermometer_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "lab/render/part_placement.h"

namespace lab {
namespace {

constexpr double kRoomTemperature = 20.0;
constexpr platform::TColor kColumnColor = 0x0000FF;
constexpr platform::TColor kReadingBackground = 0xC8FAFA;
constexpr double kMaxShown = 100.0;

// The horizontal window (bounds excluded) in which a vessel takes the
// thermometer, as offsets from its centre: fixed half widths, or the
// picture's half width less an inset on each side.
struct VesselWindow {
  int kind;
  int size;  // -1: any
  bool from_picture;
  double left;   // fixed: half width; from the picture: inset on the left
  double right;  // fixed: half width; from the picture: inset on the right
};

constexpr VesselWindow kWindows[] = {
    {kTestTube, 0, false, 5, 5},        {kBeaker, -1, true, 9, 4},
    {kConicalFlask, 100, false, 4, 4},  {kConicalFlask, 250, true, 6, 6},
    {kRoundFlask, -1, false, 4, 4},     {kFlatFlask, -1, false, 4, 4},
    {kGasJar, 100, false, 6, 6},        {kEvaporatingDish, -1, true, 2, 2},
};

const VesselWindow* window_of(const RONGQI& rq) {
  for (const VesselWindow& w : kWindows)
    if (w.kind == rq.kind && (w.size == -1 || w.size == rq.size)) return &w;
  return nullptr;
}

bool holds_x(const Lab& lab, int v, const VesselWindow& w, double xt, double z) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(v)];
  double low = rq.x - w.left * z;
  double high = rq.x + w.right * z;
  if (w.from_picture) {
    const int half = lab.rq_width(v) / 2;  // whole half, as the picture is placed
    low = rq.x - half * z + w.left * z;
    high = rq.x + half * z - w.right * z;
  }
  return xt > low && xt < high;
}

}  // namespace

double thermometer_reading(const Lab& lab, int t, double z) {
  const RONGQI& th = lab.allrq[static_cast<std::size_t>(t)];
  const int half_height = lab.rq_height(t) / 2;  // whole halves, as pictures are placed
  const double foot = th.y + half_height * z;
  const double p4 = foot - 4 * z;
  const double p8 = foot - 8 * z;
  double reading = kRoomTemperature;
  for (int v = 0; v < lab.rq_count() && v < kMaxObjects; ++v) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(v)];
    const VesselWindow* w = window_of(rq);
    if (!w || !holds_x(lab, v, *w, th.x, z) || !std::isfinite(rq.temperature) || !std::isfinite(rq.liquid_height))
      continue;
    const int half_h = lab.rq_height(v) / 2;
    const double bottom = rq.y + half_h * z;
    const double top = rq.y - half_h * z;
    const double surface = bottom - rq.liquid_height * z;
    if (bottom > p4 && surface < p8) {
      reading = rq.temperature;
    } else if (rq.liquid_height > 0 && top < p4 && surface > p8) {
      // How far the surface lies below the point 6 px above the foot, in
      // unzoomed pixels, so the reading does not depend on the zoom.
      const double d = std::trunc((surface - (foot - 6 * z)) / z);
      const double f = d < 80 ? (80 - d) * 0.0125 : 0;
      reading = (rq.temperature - kRoomTemperature) * f + kRoomTemperature;
    }
  }
  return reading;
}

platform::Font thermometer_font() {
  platform::Font font;
  font.set_name("MS Sans Serif");
  font.set_height(-11);
  font.set_color(0x800000);
  return font;
}

std::string three_digit_text(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 3);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

void draw_wendj(DrawContext& dc, BenchPictures& pictures) {
  Lab& lab = dc.lab;
  platform::Canvas& canvas = dc.canvas();
  for_each_drawn(dc, {kThermometer}, [&](int i) {
    platform::Bitmap* composed = copy_picture_to_composed(lab, i);
    if (!composed) return;
    RONGQI& th = lab.allrq[static_cast<std::size_t>(i)];
    put_glass_on_bench(dc, pictures.zoom_cache, zoom_key(kComposedSlot + i), *composed, th.x, th.y);

    th.temperature = thermometer_reading(lab, i, dc.zoom);
    const float shown = static_cast<float>(std::min(th.temperature, kMaxShown));
    const int half_h = lab.rq_height(i) / 2;
    canvas.pen().color = kColumnColor;
    if (dc.unzoomed()) {
      canvas.pen().width = 1;
      const double foot = th.y + half_h;
      canvas.move_to(th.x, real_to_int(foot - 8));
      canvas.line_to(th.x, real_to_int(foot - 15 - shown));
    } else {
      canvas.pen().width = round_to_int(dc.zoom);
      canvas.move_to(th.x, round_to_int(th.y + (half_h - 8) * dc.zoom));
      canvas.line_to(th.x, round_to_int(th.y + (half_h - 15 - shown) * dc.zoom));
      canvas.pen().width = 1;
    }

    canvas.brush().set_color(kReadingBackground);
    canvas.font() = thermometer_font();
    canvas.font().set_size(real_to_int(8 * dc.zoom));
    canvas.text_out(real_to_int(th.x + 10 * dc.zoom), real_to_int(th.y - lab.rq_height(i) / 2.0 * dc.zoom + 1),
                    three_digit_text(shown));
    canvas.brush().set_style(platform::BrushStyle::clear);
    draw_selection_frame(dc, i, kThermometer);
  });
}

}  // namespace lab
