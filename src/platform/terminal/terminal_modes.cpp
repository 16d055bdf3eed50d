// The modes of the terminal that the reader sets for its run, and their giving back.
#include "platform/terminal/terminal_modes.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/terminal/curses_wide.h"

namespace pc::terminal {

namespace {

// xterm's meta mode: a terminal that has it has xterm's other keyboard modes too.
constexpr const char* XTERM_META_ON = "\033[?1034h";

// What leave_terminal_modes writes: filled in before the mode is entered, so a signal
// that comes in between gives back no more than was set. A fixed buffer, since the
// leaving may run in a signal handler.
constexpr std::size_t LEAVE_BYTES = 64;
char leave_text[LEAVE_BYTES];
volatile std::sig_atomic_t leave_length = 0;

void write_all(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t done = ::write(STDOUT_FILENO, bytes, length);
    if (done <= 0) return;
    bytes += done;
    length -= static_cast<std::size_t>(done);
  }
}

// Adds `text` to what is given back on the way out (the newest first, as modes nest).
void give_back_later(const std::string& text) {
  const std::size_t old_length = static_cast<std::size_t>(leave_length);
  if (text.size() + old_length > LEAVE_BYTES) return;
  char joined[LEAVE_BYTES];
  std::memcpy(joined, text.data(), text.size());
  std::memcpy(joined + text.size(), leave_text, old_length);
  leave_length = 0;
  std::memcpy(leave_text, joined, text.size() + old_length);
  leave_length = static_cast<std::sig_atomic_t>(text.size() + old_length);
}

const char* capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

}  // namespace

std::string alt_escape_on(const char* meta_on) {
  if (meta_on == nullptr || std::strcmp(meta_on, XTERM_META_ON) != 0) return "";
  return "\033[?1036s\033[?1036h";
}

std::string alt_escape_off(const char* meta_on) {
  if (alt_escape_on(meta_on).empty()) return "";
  return "\033[?1036r";
}

bool terminal_has_mouse(const char* mouse_key) { return mouse_key != nullptr && *mouse_key != '\0'; }

std::string mouse_reports_on() { return "\033[?1000h\033[?1006h"; }
std::string mouse_reports_off() { return "\033[?1006l\033[?1000l"; }

void enter_terminal_modes() {
  const char* meta_on = capability("smm");
  const std::string on = alt_escape_on(meta_on);
  if (on.empty()) return;
  give_back_later(alt_escape_off(meta_on));
  write_all(on.data(), on.size());
}

bool enter_mouse_mode() {
  static bool entered = false;
  if (entered) return true;
  if (!terminal_has_mouse(capability("kmous"))) return false;
  entered = true;
  give_back_later(mouse_reports_off());
  const std::string on = mouse_reports_on();
  write_all(on.data(), on.size());
  return true;
}

void leave_terminal_modes() {
  const std::size_t length = static_cast<std::size_t>(leave_length);
  leave_length = 0;
  write_all(leave_text, length);
}

}  // namespace pc::terminal
