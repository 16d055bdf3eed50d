// The colour adapter's status port 3DAh. Time on this machine moves only when the
// port is polled: each read steps the beam one phase on and reports where it is.
// A frame is a few lines of display and horizontal retrace, then a vertical retrace;
// the counts are small so that pacing loops in tests finish quickly.
#include <array>

#include "platform/machine.h"

namespace pc {
namespace detail {

namespace {

constexpr int LINES_PER_FRAME = 8;
constexpr int DISPLAY_READS_PER_LINE = 2;
constexpr int HRETRACE_READS_PER_LINE = 1;
constexpr int READS_PER_LINE = DISPLAY_READS_PER_LINE + HRETRACE_READS_PER_LINE;
constexpr int VRETRACE_READS = 2;
constexpr int READS_PER_FRAME = LINES_PER_FRAME * READS_PER_LINE + VRETRACE_READS;

constexpr std::uint8_t STATUS_RETRACE = 0x01;
constexpr std::uint8_t STATUS_VERTICAL = 0x08;

enum class Phase { display, horizontal, vertical };

struct CrtPort {
  int step = 0;               // position inside the frame, 0 .. READS_PER_FRAME - 1
  bool started = false;       // no read yet: the beam is drawing
  Phase phase = Phase::display;
  long interval = 0;          // numbers every retrace interval the beam enters
  long last_counted_horizontal = -1;
  long last_counted_vertical = -1;
  RetraceStats stats;
};

CrtPort& port() {
  static CrtPort the_port;
  return the_port;
}

Phase phase_at(int step) {
  if (step >= LINES_PER_FRAME * READS_PER_LINE) return Phase::vertical;
  return step % READS_PER_LINE < DISPLAY_READS_PER_LINE ? Phase::display : Phase::horizontal;
}

// The phase at every step of a frame, worked out once: pacing loops poll the port
// thousands of times for one screen scroll.
const std::array<Phase, READS_PER_FRAME> phase_of_step = [] {
  std::array<Phase, READS_PER_FRAME> phases{};
  for (int step = 0; step < READS_PER_FRAME; ++step) phases[step] = phase_at(step);
  return phases;
}();

std::uint8_t status_of(Phase phase) {
  switch (phase) {
    case Phase::horizontal: return STATUS_RETRACE;
    case Phase::vertical: return STATUS_RETRACE | STATUS_VERTICAL;
    case Phase::display: break;
  }
  return 0;
}

}  // namespace

void reset_crt_port() { port() = CrtPort{}; }

std::uint8_t read_crt_status() {
  CrtPort& p = port();
  if (p.started && ++p.step == READS_PER_FRAME) p.step = 0;
  p.started = true;
  const Phase next = phase_of_step[p.step];
  if (next != p.phase && next != Phase::display) ++p.interval;
  p.phase = next;
  return status_of(p.phase);
}

// Only the colour adapter's memory is paced; the monochrome adapter shows no snow.
void note_video_access(std::uint16_t seg) { note_video_accesses(seg, 1); }

// Accesses made while the beam stays where it is: each counts during the display, but a
// retrace interval counts once however much it is used.
void note_video_accesses(std::uint16_t seg, long count) {
  if (seg != COLOR_SEG || count <= 0) return;
  CrtPort& p = port();
  switch (p.phase) {
    case Phase::display:
      p.stats.during_display += count;
      break;
    case Phase::horizontal:
      if (p.last_counted_horizontal != p.interval) ++p.stats.horizontal;
      p.last_counted_horizontal = p.interval;
      break;
    case Phase::vertical:
      if (p.last_counted_vertical != p.interval) ++p.stats.vertical;
      p.last_counted_vertical = p.interval;
      break;
  }
}

}  // namespace detail

std::uint8_t inportb(std::uint16_t port_number) {
  if (port_number == CRT_STATUS_PORT) return detail::read_crt_status();
  return 0xFF;  // no other device answers
}

// Nothing on this machine interrupts the program, so there is nothing to hold off.
void disable() {}
void enable() {}

RetraceStats retrace_stats() { return detail::port().stats; }
void clear_retrace_stats() { detail::port().stats = RetraceStats{}; }

}  // namespace pc
