/*
 * Cuts a range into near-equal contiguous chunks, runs the first on the calling thread and the
 * others on new threads, and joins them before any failure is passed on.
 */
#include "store/record_chunks.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

std::size_t chunkCount(std::size_t count, std::size_t perThread, std::size_t mostThreads) {
  // hardware_concurrency may return 0 when the number is unknown.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(count / std::max<std::size_t>(perThread, 1), 1,
                                 std::max<std::size_t>(std::min(cores, mostThreads), 1));
}

void forChunks(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work, std::size_t perThread,
               std::size_t mostThreads) {
  const std::size_t threads = chunkCount(count, perThread, mostThreads);
  if (threads == 1) {
    if (count > 0) work(0, count);
    return;
  }
  std::vector<std::exception_ptr> failures(threads);
  std::vector<std::thread> running;
  running.reserve(threads - 1);
  auto chunk = [&](std::size_t t) {
    try {
      // Ten items on three threads give 0-3, 3-6 and 6-10, with no gap or overlap.
      work(count * t / threads, count * (t + 1) / threads);
    } catch (...) {
      // An exception leaving a thread's function would end the program.
      failures[t] = std::current_exception();
    }
  };
  for (std::size_t t = 1; t < threads; ++t) running.emplace_back(chunk, t);
  chunk(0);
  for (std::thread& thread : running) thread.join();
  // The lowest-numbered failed chunk wins; later failures are dropped.
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}
