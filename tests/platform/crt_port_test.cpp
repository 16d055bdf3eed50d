// The CRT status port: the pacing loops of a snow-free writer, written here straight
// against the port, must take the retraces the writer's design counts on.
#include <gtest/gtest.h>

#include <vector>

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

// The beam's course: a frame is eight lines of two display reads and one horizontal
// retrace read, then two vertical retrace reads; time moves only as the port is read.
constexpr int LINES_PER_FRAME = 8;
constexpr int DISPLAY_READS_PER_LINE = 2;
constexpr int FRAMES = 2;
constexpr std::uint8_t IN_DISPLAY = 0x00;
constexpr std::uint8_t IN_HORIZONTAL = RETRACE;
constexpr std::uint8_t IN_VERTICAL = RETRACE | VERTICAL;

std::vector<std::uint8_t> statuses_of_frames(int frames) {
  std::vector<std::uint8_t> statuses;
  for (int frame = 0; frame < frames; ++frame) {
    for (int line = 0; line < LINES_PER_FRAME; ++line)
      statuses.insert(statuses.end(), {IN_DISPLAY, IN_DISPLAY, IN_HORIZONTAL});
    statuses.insert(statuses.end(), {IN_VERTICAL, IN_VERTICAL});
  }
  return statuses;
}

TEST(CrtPort, EveryReadFromPowerOnFollowsTheFrame) {
  pc::ScriptedBackend::install();
  const std::vector<std::uint8_t> expected = statuses_of_frames(FRAMES);
  std::vector<std::uint8_t> seen;
  for (std::size_t i = 0; i < expected.size(); ++i) seen.push_back(status());
  EXPECT_EQ(seen, expected);

  // Power-on puts the beam back at the top of a frame, wherever it was.
  for (int i = 0; i < 5; ++i) status();
  pc::ScriptedBackend::install();
  seen.clear();
  for (int i = 0; i < 3; ++i) seen.push_back(status());
  EXPECT_EQ(seen, (std::vector<std::uint8_t>{IN_DISPLAY, IN_DISPLAY, IN_HORIZONTAL}));
}

void poke_byte(std::uint16_t seg) { pc::pokeb(seg, 10, 'b'); }
void peek_word(std::uint16_t seg) { pc::peekw(seg, 10); }
void move_two_words(std::uint16_t seg) { pc::movedata(seg, 20, seg, 10, 4); }

// Accesses made after each read of two frames: every access during the display counts,
// each retrace interval that sees any counts once (a vertical retrace lasts two reads).
TEST(CrtPort, AccessesOverTwoFramesCountAsTheBeamStands) {
  struct Case {
    const char* what;
    std::uint16_t seg;
    void (*access)(std::uint16_t seg);
    int after_display, after_horizontal, after_vertical;  // `access` calls after such a read
    long horizontal, vertical, during_display;
  };
  constexpr long DISPLAY_READS = FRAMES * LINES_PER_FRAME * DISPLAY_READS_PER_LINE;
  constexpr long LINES = FRAMES * LINES_PER_FRAME;
  const Case cases[] = {
      {"a byte after every read", pc::COLOR_SEG, poke_byte, 1, 1, 1, LINES, FRAMES,
       DISPLAY_READS},
      {"three words after every read", pc::COLOR_SEG, peek_word, 3, 3, 3, LINES, FRAMES,
       3 * DISPLAY_READS},
      // A block of two words is two reads and two writes of the adapter's memory.
      {"a block of two words after every read", pc::COLOR_SEG, move_two_words, 1, 1, 1, LINES,
       FRAMES, 4 * DISPLAY_READS},
      {"bytes in the retraces only", pc::COLOR_SEG, poke_byte, 0, 2, 2, LINES, FRAMES, 0},
      {"bytes in the vertical retraces only", pc::COLOR_SEG, poke_byte, 0, 0, 1, 0, FRAMES, 0},
      {"the monochrome segment", pc::MONO_SEG, poke_byte, 1, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::ScriptedBackend::install();
    for (std::uint8_t s : statuses_of_frames(FRAMES)) {
      ASSERT_EQ(status(), s);
      const int calls = s == IN_DISPLAY      ? c.after_display
                        : s == IN_HORIZONTAL ? c.after_horizontal
                                             : c.after_vertical;
      for (int i = 0; i < calls; ++i) c.access(c.seg);
    }
    const pc::RetraceStats stats = pc::retrace_stats();
    EXPECT_EQ(stats.horizontal, c.horizontal);
    EXPECT_EQ(stats.vertical, c.vertical);
    EXPECT_EQ(stats.during_display, c.during_display);
  }
}

// Clearing the counts starts them afresh but does not make the interval the beam is in
// new: it has been counted once already.
TEST(CrtPort, ARetraceIntervalCountedBeforeAClearIsNotCountedAgain) {
  pc::ScriptedBackend::install();
  while (status() != IN_VERTICAL) {
  }
  poke_byte(pc::COLOR_SEG);
  pc::clear_retrace_stats();
  ASSERT_EQ(status(), IN_VERTICAL);  // the second read of the same vertical retrace
  poke_byte(pc::COLOR_SEG);
  EXPECT_EQ(pc::retrace_stats().vertical, 0);
  ASSERT_EQ(status(), IN_DISPLAY);
  while (status() != IN_HORIZONTAL) {
  }
  poke_byte(pc::COLOR_SEG);
  EXPECT_EQ(pc::retrace_stats().horizontal, 1);
}

}  // namespace
