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

// Calls work(item(k)) once for every k below count, on the calling thread and a few
// helpers, the items taken in the order item(0), item(1)...; returns when all are done.
// work must touch only what belongs to its own item. Items of much work each (a file to
// decompress) are worth a thread of their own: items_per_thread 1.
template <typename Order, typename Work>
void for_each_item_taken(std::size_t count, const Order& item, const Work& work,
                         std::size_t items_per_thread = kItemsPerWorkThread) {
  std::atomic<std::size_t> next{0};
  const auto take_items = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < count;) work(item(k));
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t helpers = std::min({kMostWorkThreads - 1, cores - 1, count / items_per_thread});
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(take_items);
  take_items();
  for (std::thread& t : threads) t.join();
}

// Calls work(i) once for every i below count, in the same way.
template <typename Work>
void for_each_item(std::size_t count, const Work& work, std::size_t items_per_thread = kItemsPerWorkThread) {
  for_each_item_taken(count, [](std::size_t k) { return k; }, work, items_per_thread);
}

// Calls work(i) once for every i of order, taken in that order.
template <typename Work>
void for_each_item_in_order(const std::vector<std::size_t>& order, const Work& work) {
  for_each_item_taken(order.size(), [&](std::size_t k) { return order[k]; }, work);
}

// The items 0..count-1 from the largest to the smallest by size_of(i), equal sizes in
// their own order: work handed out in this order never has a large item (a manual's
// index, at its end) start last and hold up the end of it.
template <typename Size>
std::vector<std::size_t> largest_first(std::size_t count, const Size& size_of) {
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return size_of(a) > size_of(b); });
  return order;
}

}  // namespace infoconv
