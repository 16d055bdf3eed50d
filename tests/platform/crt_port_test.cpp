// The CRT status port: the pacing loops of a snow-free writer, written here straight
// against the port, must take the retraces the writer's design counts on.
#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"

namespace {

constexpr std::uint8_t RETRACE = 0x01;
constexpr std::uint8_t VERTICAL = 0x08;

std::uint8_t status() { return pc::inportb(pc::CRT_STATUS_PORT); }

template <typename Access>
void in_horizontal_retrace(Access access) {
  while (status() & RETRACE) {
  }
  pc::disable();
  while (!(status() & RETRACE)) {
  }
  access();
  pc::enable();
}

void wait_vertical_retrace() {
  while (status() & VERTICAL) {
  }
  while (!(status() & VERTICAL)) {
  }
}

// Cells as a paced writer puts them: 400 per vertical retrace, a lone cell in a
// horizontal retrace.
void paced_write(int count) {
  std::uint16_t off = 0;
  while (count > 0) {
    if (count == 1) {
      in_horizontal_retrace([&] {
        pc::pokeb(pc::COLOR_SEG, off, 'x');
        pc::pokeb(pc::COLOR_SEG, static_cast<std::uint16_t>(off + 1), 0x07);
      });
      return;
    }
    const int now = count > 400 ? 400 : count;
    wait_vertical_retrace();
    for (int i = 0; i < now; ++i, off = static_cast<std::uint16_t>(off + 2)) {
      pc::pokeb(pc::COLOR_SEG, off, 'x');
      pc::pokeb(pc::COLOR_SEG, static_cast<std::uint16_t>(off + 1), 0x07);
    }
    count -= now;
  }
}

// A forward block move: 400 bytes as words in a vertical retrace, then 100 bytes one
// per horizontal retrace, while 500 remain; the rest in vertical retraces.
void paced_move(std::uint16_t to, std::uint16_t from, int count) {
  auto burst = [&](int bytes) {
    wait_vertical_retrace();
    for (int i = 0; i < bytes; i += 2, to = static_cast<std::uint16_t>(to + 2), from = static_cast<std::uint16_t>(from + 2))
      pc::pokew(pc::COLOR_SEG, to, pc::peekw(pc::COLOR_SEG, from));
  };
  while (count >= 500) {
    count -= 500;
    burst(400);
    for (int i = 0; i < 100; ++i) {
      in_horizontal_retrace([&] { pc::pokeb(pc::COLOR_SEG, to, pc::peekb(pc::COLOR_SEG, from)); });
      to = static_cast<std::uint16_t>(to + 1);
      from = static_cast<std::uint16_t>(from + 1);
    }
  }
  if (count > 400) {
    burst(400);
    count -= 400;
  }
  if (count > 0) burst(count);
}

TEST(CrtPort, RetraceBitsComeAndGoAsThePortIsPolled) {
  pc::ScriptedBackend::install();
  bool saw_display = false, saw_horizontal = false, saw_vertical = false;
  for (int i = 0; i < 200; ++i) {
    const std::uint8_t s = status();
    if (!(s & RETRACE)) saw_display = true;
    else if (s & VERTICAL) saw_vertical = true;
    else saw_horizontal = true;
    EXPECT_FALSE((s & VERTICAL) && !(s & RETRACE));
  }
  EXPECT_TRUE(saw_display && saw_horizontal && saw_vertical);
}

TEST(CrtPort, PacedWriteOf401CellsTakesOneVerticalAndOneHorizontalRetrace) {
  pc::ScriptedBackend::install();
  paced_write(401);
  const pc::RetraceStats stats = pc::retrace_stats();
  EXPECT_EQ(stats.vertical, 1);
  EXPECT_EQ(stats.horizontal, 1);
  EXPECT_EQ(stats.during_display, 0);
}

TEST(CrtPort, ScrollingTheWindowUpTakesEightVerticalAnd700HorizontalRetraces) {
  auto& pc_ = pc::ScriptedBackend::install();
  pc::pokeb(pc::COLOR_SEG, 160, 'R');
  pc::clear_retrace_stats();
  paced_move(0, 160, 23 * 160);
  const pc::RetraceStats stats = pc::retrace_stats();
  EXPECT_EQ(stats.vertical, 8);
  EXPECT_EQ(stats.horizontal, 700);
  EXPECT_EQ(stats.during_display, 0);
  EXPECT_EQ(pc_.ch(0, 0), 'R');
}

TEST(CrtPort, UnpacedColourAccessesCountAsDuringDisplayButMonoOnesDoNot) {
  pc::ScriptedBackend::install();
  pc::pokeb(pc::COLOR_SEG, 0, 'a');
  pc::peekw(pc::COLOR_SEG, 0);
  pc::pokeb(pc::MONO_SEG, 0, 'a');
  EXPECT_EQ(pc::retrace_stats().during_display, 2);
  pc::clear_retrace_stats();
  EXPECT_EQ(pc::retrace_stats().during_display, 0);
}

}  // namespace
