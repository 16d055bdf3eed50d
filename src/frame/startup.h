// Start-up: the command line, the start-up sequence, the exit sequence, Alt-V.
#pragma once

namespace lumo {

// The program's entry: `edition` is the display name ("LUMO" or "ZO"). Never returns.
[[noreturn]] void lumo_main(int argc, char** argv, const char* edition);
// Start-up steps up to the command loop (screen, command line, configuration, colours,
// buffers, key table, empty screen, entry document). lumo_main runs it, then the loop.
void startup_sequence(int argc, char** argv, const char* edition);
void do_option(const char* arg);
// Start-up step 2: the leading "-debug"/"-time" switches, then options and the
// configuration name in command-line order (argv[0] is the program).
void read_command_line(int argc, char** argv);
void show_version();
[[noreturn]] void exit_program();              // status 0
[[noreturn]] void exit_program_with(int status);  // the same sequence, another status (fatal: 1)

}  // namespace lumo
