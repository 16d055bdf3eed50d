// Work shared out over the helper threads: every item done once, round after round on
// the same threads, work that shares out work of its own, and the largest items first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "parallel_work.h"

namespace {

using ::testing::ElementsAre;

// Enough items that every helper takes part.
constexpr std::size_t kItems = infoconv::kItemsPerWorkThread * infoconv::kMostWorkThreads * 4;

TEST(ParallelWork, EveryItemIsDoneOnceInEveryRound) {
  for (int round = 0; round < 20; ++round) {
    std::vector<std::atomic<int>> done(kItems);
    infoconv::for_each_item(kItems, [&](std::size_t i) { ++done[i]; });
    for (std::size_t i = 0; i < kItems; ++i) ASSERT_EQ(done[i], 1) << "item " << i << " in round " << round;
  }
}

// A job's items that share out work of their own get it done, without waiting for the
// threads they are running on.
TEST(ParallelWork, WorkInsideWorkIsDone) {
  std::vector<std::atomic<int>> done(kItems * 8);
  infoconv::for_each_item(kItems, [&](std::size_t i) {
    infoconv::for_each_item(8 * infoconv::kItemsPerWorkThread, [&](std::size_t j) {
      if (j < 8) ++done[i * 8 + j];
    });
  });
  for (std::size_t i = 0; i < done.size(); ++i) ASSERT_EQ(done[i], 1) << "item " << i;
}

// A share that throws (out of memory, say) still waits for the other shares, which use
// what the job holds, before the failure goes on, on the calling thread; and the threads
// serve the next job.
TEST(ParallelWork, AShareThatThrowsWaitsForTheOthers) {
  infoconv::WorkThreads threads;
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> helpers_done{0};
  EXPECT_THROW(threads.run(2, [&] {
    if (std::this_thread::get_id() == caller) throw std::runtime_error("no room");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++helpers_done;
  }), std::runtime_error);
  EXPECT_EQ(helpers_done, 2);
  // A helper's share that throws is thrown on, once every share has ended.
  std::atomic<int> caller_done{0};
  EXPECT_THROW(threads.run(2, [&] {
    if (std::this_thread::get_id() != caller) throw std::runtime_error("no room");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++caller_done;
  }), std::runtime_error);
  EXPECT_EQ(caller_done, 1);
  std::atomic<int> runs{0};
  threads.run(2, [&] { ++runs; });
  EXPECT_EQ(runs, 3);
}

TEST(ParallelWork, LargestFirstKeepsTheOrderOfEqualSizes) {
  const std::vector<std::size_t> sizes = {3, 9, 3, 0, 9, 5};
  EXPECT_THAT(infoconv::largest_first(sizes.size(), [&](std::size_t i) { return sizes[i]; }),
              ElementsAre(1, 4, 5, 0, 2, 3));
  std::vector<std::atomic<int>> done(sizes.size());
  infoconv::for_each_item_in_order({5, 0, 3}, [&](std::size_t i) { ++done[i]; });
  EXPECT_EQ(done[5] + done[0] + done[3], 3);
  EXPECT_EQ(done[1] + done[2] + done[4], 0);
}

}  // namespace
