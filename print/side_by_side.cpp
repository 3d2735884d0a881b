/*
 * Both pass SIZE_MAX as the cap, so processors, count and minimum alone decide the number of
 * shares.
 */
#include "print/side_by_side.h"

#include <cstdint>

#include "store/record_chunks.h"

std::size_t shareCount(std::size_t count, std::size_t minimum) { return chunkCount(count, minimum, SIZE_MAX); }

void inShares(std::size_t count, std::size_t minimum, const std::function<void(std::size_t, std::size_t)>& work) {
  forChunks(count, work, minimum, SIZE_MAX);
}
