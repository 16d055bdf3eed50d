// Work on many independent items shared out over a few threads: a large manual's nodes
// are decoded and laid out on several cores at once, which a first reading waits for.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace infoconv {

// Up to this many threads, each given this many items at least: a small manual is
// worked through on the calling thread alone.
inline constexpr std::size_t kMostWorkThreads = 4;
inline constexpr std::size_t kItemsPerWorkThread = 32;

// Calls work(i) once for every i below count, on the calling thread and a few helpers;
// returns when all are done. work must touch only what belongs to its own item. Items of
// much work each (a file to decompress) are worth a thread of their own: items_per_thread 1.
template <typename Work>
void for_each_item(std::size_t count, const Work& work, std::size_t items_per_thread = kItemsPerWorkThread) {
  std::atomic<std::size_t> next{0};
  const auto take_items = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t helpers = std::min({kMostWorkThreads - 1, cores - 1, count / items_per_thread});
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(take_items);
  take_items();
  for (std::thread& t : threads) t.join();
}

}  // namespace infoconv
