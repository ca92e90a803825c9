#pragma once
// How the process's heap gives memory back.
//
// By default the C library hands freed memory at the top of the heap back to the system as soon as
// a little is free, and serves every block over 128 kB by a mapping of its own that it unmaps when
// the block is freed. A save allocates and frees such amounts many times, and every return makes
// the system flush the address translations on all processors the process's threads ran on: on a
// busy machine each flush waits for those processors, and a bill's save took ten times as long.
// Called first in main, before any thread starts.

namespace HeapTuning {

// Keeps up to 64 MB of freed memory for reuse and serves blocks up to 32 MB from the heap. Does
// nothing where the C library offers no such settings.
void KeepFreedMemory();

} // namespace HeapTuning
