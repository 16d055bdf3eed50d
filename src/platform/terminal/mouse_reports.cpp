// Decoding the terminal's mouse reports into what a mouse driver hears.
#include "platform/terminal/mouse_reports.h"

namespace pc::terminal {

namespace {

constexpr std::string_view OLD_FORM = "\033[M";
constexpr std::string_view SGR_FORM = "\033[<";
constexpr int OLD_FORM_OFFSET = 32;
constexpr int MOTION_BIT = 32;
constexpr int WHEEL_BIT = 64;
constexpr int MODIFIER_BITS = 4 | 8 | 16;
constexpr int OLD_FORM_RELEASE = 3;
constexpr int MAX_DIGITS = 5;

MouseReport partial_report() {
  MouseReport report;
  report.status = MouseReport::Status::partial;
  return report;
}

// Whether `bytes` begins with `form`; `partial` when all of `bytes` begins `form`.
bool starts_with(std::string_view bytes, std::string_view form, bool* partial) {
  // Only the shared length is compared, so a buffer cut off inside the prefix still matches. Empty
  // input matches too and ends up as a partial report.
  const std::size_t n = bytes.size() < form.size() ? bytes.size() : form.size();
  if (bytes.substr(0, n) != form.substr(0, n)) return false;
  *partial = bytes.size() < form.size();
  return true;
}

// The event of a button number at a cell (from 0), pressed or released.
MouseReport event_of(int code, int row, int col, bool pressed, std::size_t length) {
  MouseReport report;
  report.status = MouseReport::Status::complete;
  report.length = length;
  // Modifiers are dropped before the button is read, so Shift with the left button (4) becomes
  // plain 0.
  code &= ~MODIFIER_BITS;
  // The report stays complete with its length set, so motion or an impossible cell is still
  // consumed as a whole, just without an event.
  if ((code & MOTION_BIT) != 0 || row < 0 || col < 0) return report;
  MouseEvent& e = report.event;
  e.row = row;
  e.col = col;
  if ((code & WHEEL_BIT) != 0) {
    const int which = code & 3;
    if (which > 1 || !pressed) return report;  // buttons 6 and 7: sideways
    e.kind = MouseEvent::Kind::wheel;
    e.wheel = which == 0 ? -1 : 1;
  } else {
    e.button = code & 3;
    e.kind = pressed ? MouseEvent::Kind::press : MouseEvent::Kind::release;
    if (e.button == OLD_FORM_RELEASE) {
      // The older form names no button in a release.
      if (pressed) return report;
      e.button = -1;
    } else if (e.button == 1) {
      e.button = 2;  // the terminal counts left, middle, right; the driver left, right, middle
    } else if (e.button == 2) {
      e.button = 1;
    }
  }
  report.has_event = true;
  return report;
}

MouseReport read_old_form(std::string_view bytes) {
  constexpr std::size_t LENGTH = 6;
  if (bytes.size() < LENGTH) return partial_report();
  // Through unsigned char, a byte of 200 gives column 167; a signed char would turn it negative
  // and event_of would drop the event.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const int code = byte(3) - OLD_FORM_OFFSET;
  // The wheel bit is part of the mask so that 67, a wheel number whose low bits are also 3, does
  // not pass for a release.
  const bool released = (code & (3 | WHEEL_BIT)) == OLD_FORM_RELEASE;
  return event_of(code, byte(5) - OLD_FORM_OFFSET - 1, byte(4) - OLD_FORM_OFFSET - 1, !released,
                  LENGTH);
}

MouseReport read_sgr_form(std::string_view bytes) {
  int values[3] = {0, 0, 0};
  std::size_t at = SGR_FORM.size();
  for (int field = 0; field < 3; ++field) {
    int digits = 0;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
      // Five digits keep a value at 99999 or less, well inside int; a sixth makes the whole input
      // no report.
      if (++digits > MAX_DIGITS) return {};
      values[field] = values[field] * 10 + (bytes[at++] - '0');
    }
    // Running out of bytes is tested before the missing digit, so "ESC [ < 0 ;" waits for more
    // instead of being rejected.
    if (at == bytes.size()) return partial_report();
    if (digits == 0) return {};
    const char separator = bytes[at++];
    if (field < 2 ? separator != ';' : separator != 'M' && separator != 'm') return {};
  }
  // ESC [ < 0;10;5M gives button 0, row 4, column 9, pressed, length 10; `at` already stands past
  // the final letter.
  return event_of(values[0], values[2] - 1, values[1] - 1, bytes[at - 1] == 'M', at);
}

}  // namespace

MouseReport read_mouse_report(std::string_view bytes) {
  bool partial = false;
  // Input that stops at ESC or ESC [ fits both forms; this test catches it first, and either would
  // answer partial.
  if (starts_with(bytes, SGR_FORM, &partial))
    return partial ? partial_report() : read_sgr_form(bytes);
  if (starts_with(bytes, OLD_FORM, &partial))
    return partial ? partial_report() : read_old_form(bytes);
  return {};
}

}  // namespace pc::terminal
