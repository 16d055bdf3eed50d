// movedata: a block of video memory moved in one go, overlapping either way, across the
// segment's end, and counted as the machine's word accesses.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"

namespace {

std::string bytes_at(std::uint16_t seg, std::uint16_t off, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>(pc::peekb(seg, static_cast<std::uint16_t>(off + i)));
  return out;
}

void put_bytes(std::uint16_t seg, std::uint16_t off, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    pc::pokeb(seg, static_cast<std::uint16_t>(off + i), static_cast<std::uint8_t>(text[i]));
}

TEST(MoveData, OverlappingBlocksArriveWholeInEitherDirection) {
  struct Case {
    const char* what;
    std::uint16_t from, to;
    const char* expected;  // bytes 0..9 afterwards
  } cases[] = {
      {"down by two", 2, 0, "cdefghgh g"},
      {"up by two", 0, 2, "ababcdef g"},
      {"up by one", 0, 1, "aabcdefh g"},
  };
  for (const Case& c : cases) {
    pc::ScriptedBackend::install();
    put_bytes(pc::COLOR_SEG, 0, "abcdefgh ghij");
    pc::movedata(pc::COLOR_SEG, c.from, pc::COLOR_SEG, c.to, 6);
    EXPECT_EQ(bytes_at(pc::COLOR_SEG, 0, 10), c.expected) << c.what;
  }
}

TEST(MoveData, CrossesSegmentsAndWrapsAtTheSegmentEnd) {
  pc::ScriptedBackend::install();
  put_bytes(pc::COLOR_SEG, 0x7FFE, "wxyz");  // the last two bytes, then offsets 0 and 1
  EXPECT_EQ(bytes_at(pc::COLOR_SEG, 0, 2), "yz");
  pc::movedata(pc::COLOR_SEG, 0x7FFE, pc::MONO_SEG, 100, 4);
  EXPECT_EQ(bytes_at(pc::MONO_SEG, 100, 4), "wxyz");
  // Memory outside the adapters reads as FFh and takes no writes.
  pc::movedata(0x1234, 0, pc::MONO_SEG, 100, 2);
  EXPECT_EQ(bytes_at(pc::MONO_SEG, 100, 2), "\xFF\xFF");
}

TEST(MoveData, CountsOneAccessPerWordOfEachColourSegment) {
  pc::ScriptedBackend::install();
  pc::clear_retrace_stats();
  pc::movedata(pc::COLOR_SEG, 160, pc::COLOR_SEG, 0, 400);  // during the display
  EXPECT_EQ(pc::retrace_stats().during_display, 400);        // 200 reads, 200 writes
  pc::clear_retrace_stats();
  pc::movedata(pc::COLOR_SEG, 160, pc::MONO_SEG, 0, 400);   // the mono segment is not paced
  EXPECT_EQ(pc::retrace_stats().during_display, 200);
}

}  // namespace
