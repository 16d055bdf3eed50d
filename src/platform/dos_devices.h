// The DOS character devices PRN, LPT1-3, AUX, COM1 and COM2, each sent to the host
// destination named by LUMO_<DEVICE>: a file path (appended to) or "|command".
#pragma once

#include <cstdio>

namespace pc::detail {

// True when `name` is one of the device names (any case, an optional trailing ':').
bool is_device_name(const char* name);

// Opens the device's destination for writing; null when it has none or it cannot be
// opened. `is_pipe` tells whether the result must be closed with pclose.
std::FILE* open_device(const char* name, bool& is_pipe);

}  // namespace pc::detail
