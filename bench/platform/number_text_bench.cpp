// Documents and libraries write and read thousands of reals.
#include <benchmark/benchmark.h>

#include "platform/line_list.h"
#include "platform/number_text.h"

static void BM_FormatReal(benchmark::State& state) {
  double v = 0.000123456789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::format_real(v));
    v += 1.37;
  }
}
BENCHMARK(BM_FormatReal);

static void BM_ParseReal(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::parse_real("1.23456789012345E-7"));
}
BENCHMARK(BM_ParseReal);

static void BM_EncodeDecodeLines(benchmark::State& state) {
  platform::LineList lines(5000, "H2SO4(溶解) 0.125");
  for (auto _ : state) {
    auto bytes = platform::encode_gbk_lines(lines);
    benchmark::DoNotOptimize(platform::decode_gbk_lines(*bytes));
  }
}
BENCHMARK(BM_EncodeDecodeLines);
