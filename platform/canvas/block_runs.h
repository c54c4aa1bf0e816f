#pragma once
// The runs of columns a row's mask of column blocks covers (see
// Bitmap::written_blocks): what clear_to writes back and what a reader of
// the written blocks compares.

#include <algorithm>
#include <bit>
#include <cstdint>

namespace platform {

// Calls f(first, end) for each run of columns [first, end) covered by the
// set bits of `blocks`, bit k standing for the columns from k << shift,
// cut at `width`.
template <class F>
void for_each_block_run(std::uint64_t blocks, int shift, int width, F&& f) {
  while (blocks != 0) {
    const int first = std::countr_zero(blocks);
    const int run = std::countr_one(blocks >> first);
    blocks = first + run >= 64 ? 0 : blocks & (~std::uint64_t{0} << (first + run));
    const std::int64_t begin = std::int64_t{first} << shift;
    const std::int64_t end = std::min<std::int64_t>(std::int64_t{first + run} << shift, width);
    if (begin >= end) return;
    f(static_cast<int>(begin), static_cast<int>(end));
  }
}

}  // namespace platform
