// Restoring the terminal on every way out of the process.
#include "platform/terminal/terminal_restore.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/terminal/curses_wide.h"

namespace pc::terminal {
namespace {

volatile std::sig_atomic_t terminal_held = 0;

constexpr int termination_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};

// A request to stop: give the terminal back and end as the shell expects of a signal.
void on_termination(int sig) {
  restore_terminal();
  _exit(128 + sig);
}

// A crash: give the terminal back, then let the default action (a core dump) happen.
void on_crash(int sig) {
  restore_terminal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void handle(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Further signals wait until the terminal is restored.
  for (int other : termination_signals) sigaddset(&action.sa_mask, other);
  sigaction(sig, &action, nullptr);
}

}  // namespace

void restore_terminal() {
  if (!terminal_held) return;
  terminal_held = 0;
  curs_set(1);
  endwin();
}

void install_restore_handlers() {
  terminal_held = 1;
  std::atexit(restore_terminal);
  for (int sig : termination_signals) handle(sig, on_termination);
  for (int sig : crash_signals) handle(sig, on_crash);
}

}  // namespace pc::terminal
