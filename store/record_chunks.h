#pragma once
// A walk over many independent records, cut into contiguous chunks that run
// side by side. Each record's result depends on that record alone, so the
// files come out the same whatever the number of threads.

#include <cstddef>
#include <functional>

// work(begin, end) over [0, count), on several threads when the count is
// large enough to pay for them (at least perThread records each); the chunks are disjoint and each writes only
// its own records. An exception from a chunk is rethrown here once all have
// ended.
void forChunks(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& work,
               std::size_t perThread = 8192);
