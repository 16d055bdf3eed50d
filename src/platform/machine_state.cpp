// The machine as a whole: its one state record, power-on reset, what the display
// shows, and the BIOS call log.
#include "platform/machine.h"

#include "platform/crt_port.h"

namespace pc {
namespace detail {

// Power-on reset puts the machine, its records and its devices back to their starting state, and
// the accessors report on that state. They hand out references and a cell pointer into live data,
// not copies. A caller that wants text or log entries to outlast the next reset or clear must copy
// them first.
constinit Machine the_machine;

Records& records() {
  static Records kept;
  return kept;
}

}  // namespace detail

void reset_machine(Backend* backend, const MachineConfig& config) {
  detail::Machine& m = detail::machine();
  detail::reset_streams();
  detail::reset_handles();
  detail::remove_temp_files();
  m.backend = backend;
  // Must be stored before reset_video, which receives only the machine and sets up the adapter
  // from this configuration.
  m.config = config;
  m.scan_pending = false;
  m.pending_scan = 0;
  detail::Records& r = detail::records();
  r.log.clear();
  r.stderr_text.clear();
  r.host_error_text.clear();
  r.writing_prompt = false;
  detail::reset_video(m);
  detail::reset_crt_port();
  detail::reset_mouse();
}

ScreenView screen_view() {
  const detail::Machine& m = detail::machine();
  ScreenView view;
  view.cells = detail::segment_memory(detail::displayed_segment());
  view.cursor_row = m.cursors[0].row;
  view.cursor_col = m.cursors[0].col;
  // The off bit counts only once a program has set the shape: a start of 20h then hides the
  // cursor, 06h shows it.
  view.cursor_visible = !(m.cursor_shape_set && (m.cursor_start & detail::CURSOR_OFF_BIT) != 0);
  view.border = m.border;
  view.mode = m.mode;
  return view;
}

const std::string& stderr_transcript() { return detail::records().stderr_text; }

const std::string& host_error_output() { return detail::records().host_error_text; }

const std::vector<BiosCall>& bios_log() { return detail::records().log; }

void clear_bios_log() { detail::records().log.clear(); }

}  // namespace pc
