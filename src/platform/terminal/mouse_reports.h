// The terminal's mouse reports, in xterm's two forms: the older ESC [ M and three bytes
// (button + 32, column + 33, row + 33), and SGR's ESC [ < button ; column ; row and M for
// a press or m for a release (column and row from 1). The button number has the wheel
// as 64 (up) and 65 (down), 3 as a release in the older form, 32 for motion and 4, 8, 16
// for Shift, Alt and Ctrl.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/backend.h"

namespace pc::terminal {

struct MouseReport {
  enum class Status { none, partial, complete };
  Status status = Status::none;  // partial: the start of a report, more bytes to come
  std::size_t length = 0;        // complete: the bytes the report took
  bool has_event = false;        // complete: false for what the reader has no use for
  MouseEvent event;              // row and column from 0
};

// What the start of `bytes` is: none when it is no mouse report.
MouseReport read_mouse_report(std::string_view bytes);

}  // namespace pc::terminal
