// The terminal's input read the way ncurses reads it in keypad mode, but taken in
// whole reads: a key costs one read rather than a read and a wait per byte.
#include "platform/terminal/terminal_input.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/terminal/curses_wide.h"
#include "platform/terminal/mouse_reports.h"

namespace pc::terminal {

namespace {

volatile std::sig_atomic_t window_changed = 0;

void on_window_change(int) { window_changed = 1; }

// The new size handed to ncurses (so that LINES and COLS follow), once per change.
bool take_window_change(int fd) {
  if (!window_changed) return false;
  window_changed = 0;
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  return true;
}

}  // namespace

KeyMatch match_key(const std::string& input, KeyLookup lookup) {
  KeyMatch m;
  std::string prefix;
  // Longer and longer beginnings of the input, while they still begin some key string.
  for (std::size_t length = 1; length <= input.size() && input[length - 1] != '\0'; ++length) {
    prefix.push_back(input[length - 1]);
    const int code = lookup(prefix.c_str());
    if (code == 0) return m;
    if (code > 0) {
      m.length = length;
      m.code = code;
    }
    m.could_grow = length == input.size() && code < 0;
  }
  return m;
}

int terminal_key_code(const char* bytes) { return key_defined(bytes); }

void watch_window_size() {
  struct sigaction action {};
  action.sa_handler = on_window_change;
  sigemptyset(&action.sa_mask);
  // Reads of files and pipes go on across a resize; the wait for input (poll) is cut
  // short whatever the flags say, and the input then sees the flag.
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}

void TerminalInput::start(int fd, KeyLookup keys, int escape_delay_ms) {
  fd_ = fd;
  keys_ = keys;
  escape_delay_ms_ = escape_delay_ms;
  pending_.clear();
  gone_ = false;
}

// Waits up to timeout_ms for input and adds all that has come; false when none came
// (the time ran out, a signal came, or the terminal is gone).
bool TerminalInput::take_more(int timeout_ms) {
  if (gone_) return false;
  pollfd ready{fd_, POLLIN, 0};
  if (::poll(&ready, 1, timeout_ms) <= 0) return false;
  char bytes[256];
  const ssize_t got = ::read(fd_, bytes, sizeof bytes);
  if (got > 0) {
    pending_.append(bytes, static_cast<std::size_t>(got));
    return true;
  }
  // Ready with nothing to read is the end of the input: waiting again would only spin.
  if (got == 0 || (errno != EINTR && errno != EAGAIN)) gone_ = true;
  return false;
}

// The first character of the pending bytes as the locale reads it, the rest of a
// character that came in two reads waited for; a byte that is no character of the
// locale is handed out as itself.
InputEvent TerminalInput::take_character() {
  for (;;) {
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, pending_.data(), pending_.size(), &state);
    if (length == static_cast<std::size_t>(-2) && take_more(escape_delay_ms_)) continue;
    InputEvent event{InputEvent::Kind::character, 0};
    if (length == 0 || length > pending_.size()) {
      event.value = static_cast<unsigned char>(pending_[0]);
      pending_.erase(0, 1);
    } else {
      event.value = static_cast<int>(character);
      pending_.erase(0, length);
    }
    return event;
  }
}

bool TerminalInput::take_mouse_report(InputEvent* event) {
  if (!mouse_reports_) return false;
  for (;;) {
    const MouseReport report = read_mouse_report(pending_);
    if (report.status == MouseReport::Status::partial && take_more(escape_delay_ms_)) continue;
    if (report.status != MouseReport::Status::complete) return false;
    pending_.erase(0, report.length);
    event->kind = report.has_event ? InputEvent::Kind::mouse : InputEvent::Kind::none;
    event->mouse = report.event;
    return true;
  }
}

InputEvent TerminalInput::next(int timeout_ms) {
  if (take_window_change(fd_)) return {InputEvent::Kind::resized, 0};
  if (pending_.empty()) {
    take_more(timeout_ms);
    if (take_window_change(fd_)) return {InputEvent::Kind::resized, 0};
    if (pending_.empty()) return {gone_ ? InputEvent::Kind::gone : InputEvent::Kind::none, 0};
  }
  for (;;) {
    InputEvent report;
    if (take_mouse_report(&report)) {
      if (report.kind == InputEvent::Kind::mouse || pending_.empty()) return report;
      continue;
    }
    const KeyMatch m = match_key(pending_, keys_);
    // What has come may be the start of a longer key string: give it the delay.
    if (m.could_grow && take_more(escape_delay_ms_)) continue;
    if (m.length == 0) return take_character();
    pending_.erase(0, m.length);
    return {InputEvent::Kind::key, m.code};
  }
}

}  // namespace pc::terminal
