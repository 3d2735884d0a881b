#pragma once
// A walk over many independent items, cut into contiguous chunks that run
// side by side. Each item's result depends on that item alone, so the
// files come out the same whatever the number of threads.

#include <cstddef>
#include <functional>

// How many chunks of at least perThread items count items make: at most
// mostThreads and one a processor, and 1 for fewer than two whole chunks.
std::size_t chunkCount(std::size_t count, std::size_t perThread, std::size_t mostThreads);

// The most threads a walk over records takes: past that, they wait on memory.
inline constexpr std::size_t kRecordThreads = 8;

// work(begin, end) over [0, count), on several threads when the count is
// large enough to pay for them (chunkCount); the chunks are disjoint and
// each writes only its own items. An exception from a chunk is rethrown here
// once all have ended.
void forChunks(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& work,
               std::size_t perThread = 8192, std::size_t mostThreads = kRecordThreads);
