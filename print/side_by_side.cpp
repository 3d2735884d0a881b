#include "print/side_by_side.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

std::size_t shareCount(std::size_t count, std::size_t minimum) {
  const std::size_t most = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(count / std::max<std::size_t>(minimum, 1), 1, most);
}

void inShares(std::size_t count, std::size_t minimum, const std::function<void(std::size_t, std::size_t)>& work) {
  if (count == 0) return;
  const std::size_t shares = shareCount(count, minimum);
  if (shares == 1) {
    work(0, count);
    return;
  }
  std::vector<std::exception_ptr> failures(shares);
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < shares; ++k)
    threads.emplace_back([&, k] {
      try {
        work(count * k / shares, count * (k + 1) / shares);
      } catch (...) {
        failures[k] = std::current_exception();
      }
    });
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}
