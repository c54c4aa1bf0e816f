// The pixel work of every redraw: scaling pictures by the zoom, composing
// them over the bench, and flames.

#include <benchmark/benchmark.h>

#include "platform/canvas/flame.h"
#include "platform/canvas/picture_helpers.h"

namespace {

using namespace platform;

// A vessel-sized picture: white surround, shaded glass in the middle.
Bitmap vessel_picture(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = width / 5; x < width - width / 5; ++x) b.set_pixel(x, y, rgb(x % 256, 180, (x + y) % 256));
  }
  return b;
}

void BM_ScaleBitmap(benchmark::State& state) {
  Bitmap source = vessel_picture(80, static_cast<int>(state.range(0)));
  Bitmap target;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scale_bitmap(source, target, 1.5f));
  }
  state.SetItemsProcessed(state.iterations() * target.width() * target.height());
}
BENCHMARK(BM_ScaleBitmap)->Arg(100)->Arg(300);

void BM_ComposeBitmap(benchmark::State& state) {
  int size = static_cast<int>(state.range(0));
  Bitmap bench = vessel_picture(size, size);
  Bitmap source = vessel_picture(size, size);
  Bitmap picture;
  for (auto _ : state) {
    picture = source;
    benchmark::DoNotOptimize(compose_bitmap(0, 0, bench, picture, 0.5));
  }
  state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(BM_ComposeBitmap)->Arg(100)->Arg(300);

// A 150 x 150 picture laid over a background of the same size by `compose`.
template <class Compose>
void compose_150(benchmark::State& state, Compose compose) {
  Bitmap back = vessel_picture(150, 150);
  Bitmap source = vessel_picture(150, 150);
  Bitmap picture;
  for (auto _ : state) {
    picture = source;
    benchmark::DoNotOptimize(compose(back, picture));
  }
  state.SetItemsProcessed(state.iterations() * 150 * 150);
}

// Factors other than one half blend from a table per factor.
void BM_ComposeBitmapAtAnotherFactor(benchmark::State& state) {
  compose_150(state, [](const Bitmap& back, Bitmap& picture) { return compose_bitmap(0, 0, back, picture, 0.3); });
}
BENCHMARK(BM_ComposeBitmapAtAnotherFactor);

void BM_TintBitmap(benchmark::State& state) {
  Bitmap source = vessel_picture(150, 150);
  Bitmap picture;
  for (auto _ : state) {
    picture = source;
    benchmark::DoNotOptimize(tint_bitmap(picture, rgb(200, 40, 40), 0.7));
  }
  state.SetItemsProcessed(state.iterations() * 150 * 150);
}
BENCHMARK(BM_TintBitmap);

void BM_ComposeBitmapShaded(benchmark::State& state) {
  compose_150(state,
              [](const Bitmap& back, Bitmap& picture) { return compose_bitmap_shaded(0, 0, back, picture, 1.0); });
}
BENCHMARK(BM_ComposeBitmapShaded);

void BM_DrawFlame(benchmark::State& state) {
  int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  ManualClock clock;
  LcgRandom random;
  FlameState flames(clock, random);
  Bitmap bench(width + 20, height + 20);
  for (auto _ : state) {
    clock.advance(20);
    draw_flame(10, 10, 10 + width, 10 + height, 0x6464FF, 0x64FAFA, 0xFFC8C8, kWhite,
               bench.canvas(), 0.5, static_cast<int>(state.range(2)), flames);
  }
}
// The alcohol lamp's free flame, the same flattened, a tube end, a zoom-2 lamp.
BENCHMARK(BM_DrawFlame)->Args({36, 31, 1})->Args({36, 31, 0})->Args({6, 20, 1})->Args({72, 62, 1});

}  // namespace
