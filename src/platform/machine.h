// The substitute PC's own state, shared by the files that implement its services:
// video memory and BIOS video state, the keyboard hand-over, the error transcripts
// (the CRT status port keeps its own state, in platform/crt_port.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/pc.h"

namespace pc::detail {

inline constexpr std::size_t VIDEO_BYTES = 0x8000;  // 32 KB per adapter segment
inline constexpr std::uint16_t PAGE_BYTES = 0x1000;  // one 80x25 page, rounded up
inline constexpr int ROWS = 25;
inline constexpr int COLUMNS = 80;
inline constexpr int PAGES = 8;
inline constexpr std::uint8_t BLANK_ATTR = 0x07;

struct Cursor {
  std::uint8_t row = 0, col = 0;
};

// A segment of blank cells: spaces in light grey on black.
constexpr std::array<std::uint8_t, VIDEO_BYTES> blank_segment() {
  std::array<std::uint8_t, VIDEO_BYTES> mem{};
  for (std::size_t i = 0; i + 1 < VIDEO_BYTES; i += 2) {
    mem[i] = ' ';
    mem[i + 1] = BLANK_ATTR;
  }
  return mem;
}

// Bit 5 of the cursor's start scan line (CH of int 10h function 01h) turns it off.
inline constexpr std::uint8_t CURSOR_OFF_BIT = 0x20;

// The initial values are the power-on state reset_video gives for the default
// configuration, so the machine is whole before anything has run.
struct Machine {
  Backend* backend = nullptr;
  MachineConfig config;
  std::array<std::uint8_t, VIDEO_BYTES> color_memory = blank_segment();
  std::array<std::uint8_t, VIDEO_BYTES> mono_memory = blank_segment();
  std::uint8_t mode = 3;
  std::uint8_t page = 0;
  std::uint8_t border = 0;
  std::array<Cursor, PAGES> cursors{};
  // The cursor's scan lines as int 10h function 01h set them (bit 5 of the start turns the
  // cursor off); unset after a mode set, when they are the mode's own.
  bool cursor_shape_set = false;
  std::uint8_t cursor_start = 0, cursor_end = 0;
  // DOS function 08h hands out an extended key in two calls; the scan code waits here.
  bool scan_pending = false;
  std::uint8_t pending_scan = 0;
};

// The one machine, constant-initialised: every video memory access reaches it without a
// call or a guard. It holds no string or vector, whose constructors not every compiler
// can run at compile time with every standard library.
extern constinit Machine the_machine;
inline Machine& machine() { return the_machine; }

// What the machine records as it runs: the BIOS call log and the error transcripts.
// Only the slower services write them, so they live apart from the machine, made on
// first use.
struct Records {
  std::vector<BiosCall> log;
  std::string stderr_text;
  // What the host's standard error gets once the screen is gone: the error output less
  // its prompts, with the host notes in between.
  std::string host_error_text;
  bool writing_prompt = false;
};
Records& records();

// Blanks both segments and sets up the video state for the configured adapter.
void reset_video(Machine& m);

// The segment the current mode displays, and raw access to a segment's memory.
std::uint16_t displayed_segment();
// Null for a segment with no memory.
inline std::uint8_t* segment_memory(std::uint16_t seg) {
  if (seg == COLOR_SEG) return the_machine.color_memory.data();
  if (seg == MONO_SEG) return the_machine.mono_memory.data();
  return nullptr;
}
// The start of the active display page in the displayed segment.
std::uint8_t* active_page_memory();

// Interrupt services, one per interrupt number.
void video_bios(const Regs& in, Regs& out);
void keyboard_bios(const Regs& in, Regs& out);
void printer_bios(const Regs& in, Regs& out);
void dos_services(const Regs& in, Regs& out);
void mouse_services(const Regs& in, Regs& out);      // 33h
void multiplex_services(const Regs& in, Regs& out);  // 2Fh
// The mouse driver as at power-on: not reset by the program, no presses counted.
void reset_mouse();

// The console: one character written as DOS does, at the cursor of the active page.
void console_put(std::uint8_t c);

// Files and streams: closes everything the program left open.
void reset_handles();
// A DOS handle for a host descriptor the PC opened itself; -1 when none is free.
int adopt_host_fd(int host_fd);
// Removes the temporary files dos_create_temp made (at exit and at power-on).
void remove_temp_files();
// The same from a signal handler as the process ends: it only unlinks, which is safe
// there, and frees nothing.
void unlink_temp_files_on_signal();
void reset_streams();

}  // namespace pc::detail
