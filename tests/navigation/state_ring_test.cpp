// The ring both reading-state rings are made of: the blank first push, the empty and
// full ring, wrap-around past the array's end and dropping the newest states.
#include <gtest/gtest.h>

#include <vector>

#include "navigation/state_ring.h"

namespace {

using Ring = lumo::StateRing<int, 3>;

// A ring started by the blank push and given `values`, oldest first.
Ring ring_of(const std::vector<int>& values) {
  Ring ring;
  ring.push(-99);
  for (int v : values) ring.push(v);
  return ring;
}

std::vector<int> pop_all(Ring& ring) {
  std::vector<int> popped;
  for (int v = 0; ring.pop(v);) popped.push_back(v);
  return popped;
}

TEST(StateRing, TheFirstPushOnlyStartsTheRing) {
  Ring ring;
  int out = 7;
  EXPECT_EQ(ring.started(), 0);
  EXPECT_EQ(ring.count(), -1);
  EXPECT_EQ(ring.pop(out), 0);

  ring.push(42);
  EXPECT_EQ(ring.started(), 1);
  EXPECT_EQ(ring.count(), 0);
  EXPECT_EQ(ring.pop(out), 0);
  EXPECT_EQ(out, 7);  // an empty ring leaves the destination alone
}

TEST(StateRing, AFullRingDropsItsOldestAcrossTheEnd) {
  // Five pushes go round a ring of three: the slots are reused past the array's end.
  Ring ring = ring_of({1, 2, 3, 4, 5});
  EXPECT_EQ(ring.count(), 3);
  EXPECT_EQ(ring.newest(), 5);
  EXPECT_EQ(ring.newest(2), 3);
  EXPECT_EQ(pop_all(ring), (std::vector<int>{5, 4, 3}));
  EXPECT_EQ(ring.count(), 0);
  EXPECT_EQ(ring.started(), 1);
}

TEST(StateRing, PopAndPushAgainReuseTheSameSlot) {
  Ring ring = ring_of({1, 2, 3, 4});
  int out = 0;
  ASSERT_EQ(ring.pop(out), 1);
  EXPECT_EQ(out, 4);
  ring.push(9);
  ring.push(10);  // full again: 2 goes
  EXPECT_EQ(pop_all(ring), (std::vector<int>{10, 9, 3}));
}

TEST(StateRing, DroppingTheNewestWorksBackOverTheEnd) {
  Ring ring = ring_of({1, 2, 3, 4, 5});
  ring.drop_newest(2);
  EXPECT_EQ(ring.count(), 1);
  EXPECT_EQ(ring.newest(), 3);
  ring.push(6);
  EXPECT_EQ(pop_all(ring), (std::vector<int>{6, 3}));

  Ring whole = ring_of({1, 2, 3, 4});
  whole.drop_newest(3);
  EXPECT_EQ(whole.count(), 0);
  EXPECT_EQ(pop_all(whole), std::vector<int>{});
}

}  // namespace
