// The DOS character devices PRN, LPT1-3, AUX, COM1 and COM2, each sent to the host
// destination named by LUMO_<DEVICE>: a file path (appended to) or "|command".
#pragma once

#include <cstdio>

namespace pc::detail {

// True when `name` is one of the device names (any case, an optional trailing ':').
bool is_device_name(const char* name);

// Where a device's output goes: a host stream, and for a command the process that
// reads it (-1 for a file).
struct DeviceOutput {
  std::FILE* host = nullptr;
  int command_pid = -1;
};

// Opens the device's destination for writing; `host` is null when the device has
// none or it cannot be opened.
DeviceOutput open_device(const char* name);

// Closes a command's pipe and waits for it; true when the command succeeded.
bool close_command(std::FILE* host, int pid);

}  // namespace pc::detail
