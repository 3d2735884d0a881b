#include "platform/memory.h"

#include <malloc.h>

void returnLargeBlocksWhenFreed() {
  // A fixed threshold also stops the library from raising it as blocks are freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
}
