// Byte and word access to video memory: offsets wrap inside a segment's 32 KB, a word
// at the last byte takes its high byte from offset 0, and any other segment is an open
// bus that keeps nothing and counts no access.
#include <gtest/gtest.h>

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
  // Nothing written elsewhere reached the adapters' memory.
  EXPECT_EQ(pc::peekw(pc::COLOR_SEG, 0), 0x0720);
  EXPECT_EQ(pc::peekw(pc::MONO_SEG, 2), 0x0720);
}

}  // namespace
