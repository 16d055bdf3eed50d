// Start-up: the program's entry and the start-up sequence up to the command loop.
#pragma once

namespace lumo {

// The program's entry: `edition` is the display name ("LUMO" or "ZO"). Never returns.
[[noreturn]] void lumo_main(int argc, char** argv, const char* edition);
// Start-up steps up to the command loop (screen, command line, configuration, colours,
// buffers, key table, empty screen, entry document). lumo_main runs it, then the loop.
void startup_sequence(int argc, char** argv, const char* edition);

}  // namespace lumo
