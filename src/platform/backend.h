// What lies under the substitute PC: a backend supplies keys, the clock, the bell and
// the end of the process, and shows the machine's screen. The terminal backend is the
// real program; the scripted backend drives tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct TimeOfDay {
  std::uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

// What the mouse did, as a mouse driver hears of it: a button pressed or released over
// a character cell, or the wheel turned by `wheel` notches (less than 0: away from the
// user, to go up).
struct MouseEvent {
  enum class Kind : std::uint8_t { press, release, wheel };
  Kind kind = Kind::press;
  int button = 0;  // 0 left, 1 right, 2 middle
  int row = 0, col = 0;
  int wheel = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Blocks until a key is pressed; returns the BIOS key word: scan code << 8 | character.
  // The terminal backend brings the display up to date first.
  virtual std::uint16_t wait_key() = 0;
  // True when a key is waiting; the key stays. Also brings the display up to date.
  virtual bool key_ready() = 0;
  // The clock of DOS function 2Ch. Also brings the display up to date.
  virtual TimeOfDay time_of_day() = 0;
  // The console was sent BEL (07h).
  virtual void bell() = 0;
  // Ends the process with `status` after the PC has flushed its streams.
  [[noreturn]] virtual void exit_process(int status) = 0;
  // The program resets the mouse driver: from now on the backend reports the mouse
  // (through mouse_input); false where there is no mouse, as by default.
  virtual bool start_mouse() { return false; }
  // The program has nothing to do until a key or the mouse comes (the DOS idle call):
  // wait a little for input, handing what the mouse did to mouse_input.
  virtual void release_time_slice() {}
};

// A backend hands what the mouse did to the PC's mouse driver.
void mouse_input(const MouseEvent& event);

enum class Adapter { color, mono };

// Machine settings, applied by reset_machine. The real program uses the defaults.
struct MachineConfig {
  Adapter adapter = Adapter::color;  // mono: mode 3 does not take, the mode stays 7
  std::uint8_t initial_mode = 3;     // mode found at start (7 on a mono adapter)
  bool log_bios_calls = false;       // keep a log of every int86 with its registers
  bool mouse = false;                // a mouse for the scripted backend's driver
};

// Puts the machine in its power-on state (blank video memory, cursor at 0,0, no open
// files, port phase 0) and installs `backend` (not owned; must outlive the run).
void reset_machine(Backend* backend, const MachineConfig& config = {});

// What the display shows: the 25 x 80 cells (character, attribute) of page 0 of the
// segment that belongs to the current adapter, the BIOS cursor, the border.
struct ScreenView {
  const std::uint8_t* cells = nullptr;  // 4000 bytes: row * 160 + column * 2
  int cursor_row = 0, cursor_col = 0;
  bool cursor_visible = true;  // false once int 10h function 01h turns it off
  std::uint8_t border = 0;
  std::uint8_t mode = 3;
};
ScreenView screen_view();

// Everything written to the DOS standard error stream since the machine was reset, so
// a backend can repeat a fatal message on the host after restoring the terminal.
const std::string& stderr_transcript();
// What the host's standard error gets after the terminal is given back: the error
// output without its prompts (dos_fputs_prompt), with the host notes (dos_host_note).
const std::string& host_error_output();

// One logged int86 call (when MachineConfig::log_bios_calls is set).
struct BiosCall {
  int intno;
  std::uint8_t in_al, in_ah, in_bl, in_bh, in_cl, in_ch, in_dl, in_dh;
  std::uint8_t out_al, out_ah, out_bl, out_bh, out_cl, out_ch, out_dl, out_dh;
};
const std::vector<BiosCall>& bios_log();
void clear_bios_log();

// Retrace accounting: how many distinct horizontal and vertical retrace intervals saw
// video memory accesses, and how many accesses happened while the display was drawing
// (which would show as snow on the colour adapter).
struct RetraceStats {
  long horizontal = 0, vertical = 0, during_display = 0;
};
RetraceStats retrace_stats();
void clear_retrace_stats();

// Reads through the DOS file handles since the last clear: how many calls and how
// many bytes they delivered, so a benchmark can say what an operation read.
struct FileReadStats {
  long reads = 0;
  long long bytes = 0;
};
FileReadStats file_read_stats();
void clear_file_read_stats();

}  // namespace pc
