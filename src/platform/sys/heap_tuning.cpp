#include "platform/sys/heap_tuning.h"

#include <cstdlib> // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapTuning {

void KeepFreedMemory()
{
#if defined(__GLIBC__)
    // Setting any of these fixes all three: the threshold of mappings no longer grows by itself.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}

} // namespace HeapTuning
