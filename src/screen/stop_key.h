// The stop key of the long commands (printing, saving) and of the long scans (End,
// search): a key typed while they run.
#pragma once

#include <cstdint>

namespace lumo {

// DOS console functions (INT 21h): whether a character waits (AL FFh or 0), and the
// character read without echo.
inline constexpr std::uint8_t DOS_CHAR_WAITING = 0x0B;
inline constexpr std::uint8_t DOS_READ_CHAR = 0x08;
// Calls the DOS console function; its AL.
std::uint8_t dos_console_call(std::uint8_t function);

// 1 when DOS reports a character waiting; that key is then read and thrown away.
int stop_key_pressed();

// A scan that may take long begins now. long_scan_stopped asks for the stop key only
// once the scan has run about a second, so keys typed ahead of a quick End or search
// stay for the command loop.
void start_long_scan();
int long_scan_stopped();

}  // namespace lumo
