// Restoring the terminal on every way out of the process.
#include "platform/terminal/terminal_restore.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/machine.h"
#include "platform/terminal/curses_wide.h"
#include "platform/terminal/terminal_modes.h"

namespace pc::terminal {
namespace {

volatile std::sig_atomic_t terminal_held = 0;

// Requests to stop, answered with an exit status of 128 + the signal.
constexpr int termination_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Crashes, and every other signal whose default action ends the process (with or
// without a core dump): the terminal is given back, then that default action happens.
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};
constexpr int ending_signals[] = {
    SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ,   SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
    SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// A request to stop: give the terminal back and end as the shell expects of a signal.
void on_termination(int sig) {
  restore_terminal();
  pc::detail::unlink_temp_files_on_signal();
  _exit(128 + sig);
}

// Give the terminal back, then let the default action (an end, perhaps with a core
// dump) happen: the signal is raised again and arrives once the handler returns.
void on_ending_signal(int sig) {
  restore_terminal();
  pc::detail::unlink_temp_files_on_signal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void handle(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Further signals wait until the terminal is restored.
  for (int other : termination_signals) sigaddset(&action.sa_mask, other);
  for (int other : crash_signals) sigaddset(&action.sa_mask, other);
  for (int other : ending_signals) sigaddset(&action.sa_mask, other);
  sigaction(sig, &action, nullptr);
}

// An ending signal ignored when the program started (a shell that ignores
// SIGPIPE) stays ignored. Requests to stop and crashes are always answered: a reader
// that lost its terminal (nohup) has no way to go on.
void handle_unless_ignored(int sig) {
  struct sigaction current {};
  if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  handle(sig, on_ending_signal);
}

}  // namespace

void restore_terminal() {
  if (!terminal_held) return;
  terminal_held = 0;
  curs_set(1);
  endwin();
  leave_terminal_modes();
}

void install_restore_handlers() {
  terminal_held = 1;
  std::atexit(restore_terminal);
  for (int sig : termination_signals) handle(sig, on_termination);
  for (int sig : crash_signals) handle(sig, on_ending_signal);
  for (int sig : ending_signals) handle_unless_ignored(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) handle_unless_ignored(sig);
}

}  // namespace pc::terminal
