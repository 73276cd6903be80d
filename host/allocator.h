#pragma once
// Response bodies run to a few megabytes and are allocated for every request. glibc
// serves blocks that large from fresh mappings whose pages fault in on first write,
// which made answering a font request three times slower than decoding it. Keeping
// such blocks in the heap lets the next request reuse pages the last one freed; the
// heap then holds at most the largest bodies alive at once.

#include <malloc.h>

namespace velmora {

inline void keep_large_buffers_in_heap() {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

}  // namespace velmora
