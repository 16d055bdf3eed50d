// Byte, word and word-string access to video memory: offsets wrap inside a segment's 32 KB, a word
// at the last byte takes its high byte from offset 0, and any other segment is an open
// bus that keeps nothing and counts no access.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"

namespace {

TEST(VideoMemory, OffsetsWrapInsideEachSegment) {
  struct Case {
    const char* what;
    std::uint16_t seg;
  } cases[] = {{"colour", pc::COLOR_SEG}, {"monochrome", pc::MONO_SEG}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::ScriptedBackend::install();
    pc::pokeb(c.seg, 0x8005, 'w');  // the same byte as offset 5
    EXPECT_EQ(pc::peekb(c.seg, 5), 'w');
    EXPECT_EQ(pc::peekb(c.seg, 0xFFFF), pc::peekb(c.seg, 0x7FFF));

    pc::pokew(c.seg, 0x7FFF, 0x4142);  // low byte last, high byte at offset 0
    EXPECT_EQ(pc::peekb(c.seg, 0x7FFF), 0x42);
    EXPECT_EQ(pc::peekb(c.seg, 0), 0x41);
    EXPECT_EQ(pc::peekw(c.seg, 0xFFFF), 0x4142);
    EXPECT_EQ(pc::peekw(c.seg, 4), 'w' << 8 | ' ');  // little-endian: offset 4, then 5
  }
}

// A string of words lands as the same words poked one by one would, wrapping at the
// segment's end, and counts one access per word.
TEST(VideoMemory, AStringOfWordsIsWordsPokedOneByOne) {
  const std::uint16_t words[] = {0x1F41, 0x2E42, 0x3D43, 0x4C44, 0x5B45};
  const std::uint16_t starts[] = {0, 160, 0x7FF8, 0x7FFB, 0xFFFE};
  for (std::uint16_t start : starts) {
    SCOPED_TRACE(start);
    pc::ScriptedBackend::install();
    pc::poke_words(pc::COLOR_SEG, start, words, 5);
    const pc::RetraceStats counted = pc::retrace_stats();
    std::vector<std::uint8_t> by_string;
    for (std::uint32_t off = 0; off < 0x8000; ++off)
      by_string.push_back(pc::peekb(pc::COLOR_SEG, static_cast<std::uint16_t>(off)));
    pc::ScriptedBackend::install();
    for (std::uint16_t i = 0; i < 5; ++i)
      pc::pokew(pc::COLOR_SEG, static_cast<std::uint16_t>(start + 2 * i), words[i]);
    EXPECT_EQ(counted.during_display, pc::retrace_stats().during_display);
    EXPECT_EQ(counted.during_display, 5);
    for (std::uint32_t off = 0; off < 0x8000; ++off)
      ASSERT_EQ(by_string[off], pc::peekb(pc::COLOR_SEG, static_cast<std::uint16_t>(off))) << off;
  }
}

TEST(VideoMemory, OtherSegmentsReadAsAnOpenBusAndCountNothing) {
  pc::ScriptedBackend::install();
  const std::uint16_t segments[] = {0x0000, 0xA000, 0xFFFF};
  for (std::uint16_t seg : segments) {
    SCOPED_TRACE(seg);
    pc::pokeb(seg, 0, 'x');
    pc::pokew(seg, 2, 0x1234);
    EXPECT_EQ(pc::peekb(seg, 0), 0xFF);
    EXPECT_EQ(pc::peekw(seg, 2), 0xFFFF);
  }
  const pc::RetraceStats stats = pc::retrace_stats();
  EXPECT_EQ(stats.during_display, 0);
  EXPECT_EQ(stats.horizontal, 0);
  EXPECT_EQ(stats.vertical, 0);
  const std::uint16_t words[] = {0x1234, 0x5678};
  pc::poke_words(0xA000, 0, words, 2);
  EXPECT_EQ(pc::retrace_stats().during_display, 0);
  // Nothing written elsewhere reached the adapters' memory.
  EXPECT_EQ(pc::peekw(pc::COLOR_SEG, 0), 0x0720);
  EXPECT_EQ(pc::peekw(pc::MONO_SEG, 2), 0x0720);
}

}  // namespace
