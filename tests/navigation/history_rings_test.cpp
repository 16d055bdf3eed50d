// The push and pop rules of the history and of the higher-document stack, exercised
// on the rings directly: states are told apart by their docid and their top line.
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "navigation/history_rings.h"
#include "navigation/navigation_state.h"
#include "store/store_state.h"
#include "store/text_buffers.h"

namespace {

using lumo::cur_state;

// Builds the id byte by byte: the character '1', the volume in two bytes, then the offset in four,
// high byte first. Volume 1000 (0x03E8) with offset 100 gives '1', 03, E8, 00, 00, 00, 64; the
// bytes after these stay zero.
lumo::docid_t volume_doc(std::uint16_t volume, std::uint32_t offset) {
  lumo::docid_t id{};
  id[0] = '1';
  id[1] = static_cast<std::uint8_t>(volume >> 8);
  id[2] = static_cast<std::uint8_t>(volume);
  for (int k = 0; k < 4; ++k) id[3 + k] = static_cast<std::uint8_t>(offset >> (24 - 8 * k));
  return id;
}

// The name goes in without its terminator, and the zeros from the initializer fill the rest. It
// must fit in the id after the leading '2', as no length is checked here.
lumo::docid_t file_doc(const char* name) {
  lumo::docid_t id{};
  id[0] = '2';
  std::memcpy(id.data() + 1, name, std::strlen(name));
  return id;
}

// cur_state becomes the state of `left`, as shown with `top` as its first line; the
// reader has moved on to `now`.
void leave(const lumo::docid_t& left, lumo::textpos top, const lumo::docid_t& now) {
  // Start from a blank state, so that nothing from an earlier leave or pop remains in the fields
  // not set below.
  cur_state = lumo::reading_state{};
  std::memcpy(cur_state.docid, left.data(), left.size());
  cur_state.view.top_pos = top;
  std::memcpy(lumo::cur_doc.docid, now.data(), now.size());
}

// What start-up does: the blank state before the first document is pushed on both.
void enter_first_document(const lumo::docid_t& first) {
  leave(lumo::null_docid, 0, first);
  lumo::push_history();
  lumo::push_higher();
}

// The defaulted comparison lets whole vectors of popped states be compared in order, docid and top
// line together.
struct Popped {
  lumo::docid_t docid;
  lumo::textpos top;
  bool operator==(const Popped&) const = default;
};

// Pops until the function returns 0, reading each state back from cur_state, where a pop puts it.
// This empties the ring and overwrites cur_state, so a count must be checked beforehand.
std::vector<Popped> pop_all(int (*pop)()) {
  std::vector<Popped> states;
  while (pop()) {
    Popped p{};
    std::memcpy(p.docid.data(), cur_state.docid, p.docid.size());
    p.top = cur_state.view.top_pos;
    states.push_back(p);
  }
  return states;
}

// All three lie in volume 1 and differ only in their offset.
const lumo::docid_t A = volume_doc(1, 100);
const lumo::docid_t B = volume_doc(1, 200);
const lumo::docid_t C = volume_doc(1, 300);

TEST(HistoryRing, TheStateBeforeTheFirstDocumentIsNeverStored) {
  EXPECT_EQ(lumo::history_ring.count(), -1);
  EXPECT_EQ(lumo::pop_history(), 0);
  enter_first_document(A);
  // The push of the null state moves the count from -1 to 0 and stores nothing, so there is still
  // nothing to pop.
  EXPECT_EQ(lumo::history_ring.count(), 0);
  EXPECT_EQ(lumo::higher_ring.count(), 0);
  EXPECT_EQ(lumo::pop_history(), 0);
  EXPECT_EQ(lumo::pop_higher(), 0);
}

TEST(HistoryRing, PopsTheDocumentsLeftNewestFirst) {
  enter_first_document(A);
  leave(A, 111, B);
  lumo::push_history();
  leave(B, 222, C);
  lumo::push_history();
  EXPECT_EQ(pop_all(lumo::pop_history), (std::vector<Popped>{{B, 222}, {A, 111}}));
}

TEST(HistoryRing, AMoveThatKeepsTheDocumentRecordsNothing) {
  enter_first_document(A);
  leave(A, 111, A);
  lumo::push_history();
  EXPECT_EQ(lumo::history_ring.count(), 0);
}

TEST(HistoryRing, AStateLikeTheNewestIsNotPushedTwice) {
  enter_first_document(A);
  leave(A, 111, B);
  lumo::push_history();
  leave(A, 999, C);  // the same document left again, whatever its view
  lumo::push_history();
  EXPECT_EQ(pop_all(lumo::pop_history), (std::vector<Popped>{{A, 111}}));
}

TEST(HistoryRing, OnlyTheNewestStateIsCompared) {
  enter_first_document(A);
  leave(A, 1, B);
  lumo::push_history();
  leave(B, 2, A);
  lumo::push_history();
  leave(A, 3, B);
  lumo::push_history();
  EXPECT_EQ(pop_all(lumo::pop_history), (std::vector<Popped>{{A, 3}, {B, 2}, {A, 1}}));
}

TEST(HistoryRing, KeepsTheNewestTwentyStates) {
  enter_first_document(volume_doc(1, 1000));
  for (int move = 0; move < 25; ++move) {
    leave(volume_doc(1, 1000 + move), move, volume_doc(1, 1001 + move));
    lumo::push_history();
  }
  EXPECT_EQ(lumo::history_ring.count(), 20);
  const std::vector<Popped> popped = pop_all(lumo::pop_history);
  // Stops the test here on a wrong size, since the loop below indexes twenty elements.
  ASSERT_EQ(popped.size(), 20u);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(popped[k].top, 24 - k) << "pop " << k;
}

// 999 and 1000 test the two sides of the limit, and the file id shows that a document outside a
// volume is refused too.
TEST(HigherStack, TakesOnlyVolumesFromOneThousandOn) {
  const lumo::docid_t menu = volume_doc(1000, 10);
  enter_first_document(menu);
  const struct {
    lumo::docid_t left;
    bool kept;
  } cases[] = {{volume_doc(999, 10), false}, {file_doc("notes.txt"), false},
               {volume_doc(1000, 20), true}, {volume_doc(0xFFFE, 30), true}};
  std::vector<Popped> expected;
  for (const auto& c : cases) {
    leave(c.left, 7, menu);
    lumo::push_higher();
    // Inserting at the front keeps the expected list newest first, the order in which pop_all
    // returns it.
    if (c.kept) expected.insert(expected.begin(), Popped{c.left, 7});
  }
  EXPECT_EQ(pop_all(lumo::pop_higher), expected);
}

TEST(HigherStack, LeavingMForDAndBackTwiceKeepsOnlyTheLastM) {
  const lumo::docid_t m = volume_doc(1000, 10);
  const lumo::docid_t d = volume_doc(1001, 20);
  enter_first_document(m);
  leave(m, 1, d);
  lumo::push_higher();
  leave(d, 2, m);
  lumo::push_higher();
  leave(m, 3, d);
  lumo::push_higher();
  EXPECT_EQ(pop_all(lumo::pop_higher), (std::vector<Popped>{{m, 3}}));
}

TEST(HigherStack, ARepeatDropsTheStatesAboveItAcrossTheRingsEnd) {
  // 25 documents wrap the ring; the one third from the top comes again.
  auto doc = [](int k) { return volume_doc(1000, 100 + static_cast<std::uint32_t>(k)); };
  enter_first_document(doc(0));
  for (int k = 0; k < 25; ++k) {
    leave(doc(k), k, doc(k + 1));
    lumo::push_higher();
  }
  EXPECT_EQ(lumo::higher_ring.count(), 20);
  // The ring holds documents 5 to 24 here. Pushing 22 again removes 22, 23 and 24, which leaves 17
  // states, and the new one makes 18.
  leave(doc(22), 99, doc(26));
  lumo::push_higher();
  EXPECT_EQ(lumo::higher_ring.count(), 18);

  std::vector<Popped> expected{{doc(22), 99}};
  // Below the renewed 22, documents 21 down to 5 keep their own top lines.
  for (int k = 21; k >= 5; --k) expected.push_back({doc(k), k});
  EXPECT_EQ(pop_all(lumo::pop_higher), expected);
}

}  // namespace
