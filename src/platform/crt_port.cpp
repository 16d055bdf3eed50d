// The colour adapter's status port 3DAh. Time on this machine moves only when the
// port is polled: each read steps the beam one phase on and reports where it is.
// A frame is a few lines of display and horizontal retrace, then a vertical retrace;
// the counts are small so that pacing loops in tests finish quickly.
#include "platform/crt_port.h"

#include <array>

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

constexpr BeamPhase phase_at(int step) {
  if (step >= LINES_PER_FRAME * READS_PER_LINE) return BeamPhase::vertical;
  return step % READS_PER_LINE < DISPLAY_READS_PER_LINE ? BeamPhase::display
                                                        : BeamPhase::horizontal;
}

constexpr std::uint8_t status_of(BeamPhase phase) {
  switch (phase) {
    case BeamPhase::horizontal: return STATUS_RETRACE;
    case BeamPhase::vertical: return STATUS_RETRACE | STATUS_VERTICAL;
    case BeamPhase::display: break;
  }
  return 0;
}

// What one read at a step of the frame reports and does. Pacing loops poll the port
// thousands of times for one screen scroll, so all of it is worked out beforehand.
struct FrameStep {
  std::uint8_t status;
  BeamPhase phase;
  bool enters_retrace;    // the beam comes into a retrace interval at this step
  std::uint8_t next_step;  // the step the read after this one reports
};

// The frame starts in the display, so the first read after power-on, which follows no
// earlier step, enters no retrace, just as a read coming round from the vertical retrace.
static_assert(phase_at(0) == BeamPhase::display);

constexpr std::array<FrameStep, READS_PER_FRAME> frame_steps = [] {
  std::array<FrameStep, READS_PER_FRAME> steps{};
  for (int step = 0; step < READS_PER_FRAME; ++step) {
    const BeamPhase phase = phase_at(step);
    const BeamPhase before = phase_at(step == 0 ? READS_PER_FRAME - 1 : step - 1);
    const int next = step + 1 == READS_PER_FRAME ? 0 : step + 1;
    steps[step] = {status_of(phase), phase, phase != BeamPhase::display && phase != before,
                   static_cast<std::uint8_t>(next)};
  }
  return steps;
}();

}  // namespace

constinit CrtPort crt_port;

void reset_crt_port() { crt_port = CrtPort{}; }

std::uint8_t read_crt_status() {
  CrtPort& p = crt_port;
  const FrameStep& here = frame_steps[p.next_step];
  p.next_step = here.next_step;
  p.phase = here.phase;
  p.interval += here.enters_retrace;
  return here.status;
}

}  // namespace detail

std::uint8_t inportb(std::uint16_t port_number) {
  if (port_number == CRT_STATUS_PORT) return detail::read_crt_status();
  return 0xFF;  // no other device answers
}

RetraceStats retrace_stats() { return detail::crt_port.stats; }
void clear_retrace_stats() { detail::crt_port.stats = RetraceStats{}; }

}  // namespace pc
