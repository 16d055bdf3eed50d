// The colour adapter's status port 3DAh as the machine keeps it: where the beam is, and
// the retrace accounting every video memory access goes through.
#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/pc.h"

namespace pc::detail {

enum class BeamPhase : std::uint8_t { display, horizontal, vertical };

// Constant-initialised, so that the accounting on every access and the step on every
// read reach it without a guard and before anything else has run.
struct CrtPort {
  int next_step = 0;                  // the step of the frame the next read reports
  BeamPhase phase = BeamPhase::display;  // where the last read left the beam
  long interval = 0;                  // numbers every retrace interval the beam enters
  long last_counted_interval = -1;    // the retrace interval that has been counted
  RetraceStats stats;
};

extern constinit CrtPort crt_port;

void reset_crt_port();
std::uint8_t read_crt_status();  // steps the beam one read on and reports its bits

// Accesses made while the beam stays where it is: each counts during the display, but a
// retrace interval counts once however much it is used. Only the colour adapter's memory
// is paced; the monochrome adapter shows no snow.
inline void note_video_accesses(std::uint16_t seg, long count) {
  if (seg != COLOR_SEG || count <= 0) return;
  CrtPort& p = crt_port;
  if (p.phase == BeamPhase::display) {
    p.stats.during_display += count;
    return;
  }
  // The phase stays the same through an interval, so one mark serves both kinds.
  if (p.last_counted_interval == p.interval) return;
  p.last_counted_interval = p.interval;
  if (p.phase == BeamPhase::horizontal)
    ++p.stats.horizontal;
  else
    ++p.stats.vertical;
}

inline void note_video_access(std::uint16_t seg) { note_video_accesses(seg, 1); }

}  // namespace pc::detail
