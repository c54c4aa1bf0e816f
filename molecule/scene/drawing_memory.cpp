#include "molecule/scene/drawing_memory.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace molecule {

void keep_freed_memory_for_frames() {
#if defined(__GLIBC__)
  // Blocks up to 32 MiB come from the heap rather than their own mappings;
  // the heap grows 64 MiB at a time and its top is trimmed only beyond
  // 256 MiB free.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TOP_PAD, 64 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace molecule
