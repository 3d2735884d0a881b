#pragma once
// Work in shares done side by side, a thread a share, as many as there are
// processors: the pages and sheets of a long document, which do not depend
// on each other. The chunks of store/record_chunks.h, without their cap.

#include <cstddef>
#include <functional>

// How many shares of at least `minimum` items `count` items make, one a
// processor at most; 1 for fewer than two minimum shares.
std::size_t shareCount(std::size_t count, std::size_t minimum);

// work(from, to) on each share [from, to) of [0, count), in shares as
// shareCount gives them, side by side; back when every share is done. What
// a share throws is thrown here, after all have ended.
void inShares(std::size_t count, std::size_t minimum, const std::function<void(std::size_t, std::size_t)>& work);
