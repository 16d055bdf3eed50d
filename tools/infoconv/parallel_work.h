// Work on many independent items shared out over a few threads: a large manual's nodes
// are decoded and laid out on several cores at once, which a first reading waits for.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace infoconv {

// Up to this many threads, each given this many items at least: a small manual is
// worked through on the calling thread alone.
inline constexpr std::size_t kMostWorkThreads = 4;
inline constexpr std::size_t kItemsPerWorkThread = 32;

// A few helper threads, started when first asked for and kept until the program ends:
// a conversion shares out its work several times over (subfiles read, nodes decoded,
// nodes laid out), and starting threads anew each time costs more than a share of the
// work of a manual of some hundred nodes.
class WorkThreads {
 public:
  static WorkThreads& shared();
  WorkThreads() = default;
  WorkThreads(const WorkThreads&) = delete;
  WorkThreads& operator=(const WorkThreads&) = delete;
  ~WorkThreads();

  // Runs job on `helpers` of the threads and on the calling thread at once; returns when
  // every run of it has ended, throwing what one of them threw. Asked from inside a job,
  // or while another thread's job is running, it runs job on the calling thread alone.
  void run(std::size_t helpers, const std::function<void()>& job);

 private:
  void serve(std::size_t index, std::uint64_t round_seen);

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void()>* job_ = nullptr;  // the job of the current round
  std::size_t wanted_ = 0;                      // how many helpers take part in it
  std::size_t running_ = 0;                     // helpers still at work on it
  std::uint64_t round_ = 0;
  std::exception_ptr helper_failure_;           // what a helper's run of it threw first
  bool stopping_ = false;
  std::atomic<bool> busy_{false};
};

// Calls work(item(k)) once for every k below count, on the calling thread and a few
// helpers, the items taken in the order item(0), item(1)...; returns when all are done.
// work must touch only what belongs to its own item. Items of much work each (a file to
// decompress) are worth a thread of their own: items_per_thread 1.
template <typename Order, typename Work>
void for_each_item_taken(std::size_t count, const Order& item, const Work& work,
                         std::size_t items_per_thread = kItemsPerWorkThread) {
  std::atomic<std::size_t> next{0};
  const std::function<void()> take_items = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < count;) work(item(k));
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // Never more helpers than items beside the calling thread's: a lone item runs here,
  // free to share out work of its own.
  const std::size_t helpers =
      std::min({kMostWorkThreads - 1, cores - 1, count / items_per_thread, count > 0 ? count - 1 : 0});
  if (helpers == 0) take_items();
  else WorkThreads::shared().run(helpers, take_items);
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
