// Running the reader in a test: start-up on the scripted PC, then keys through the
// command loop, one pass per key.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/scripted/scripted_backend.h"

namespace testing_support {

// Installs the scripted PC (colour adapter, mode 3) and runs the reader's start-up up
// to the command loop with this command line (arguments after the program name).
pc::ScriptedBackend& start_reader(const std::vector<std::string>& args = {},
                                  const char* edition = "LUMO",
                                  const pc::MachineConfig& config = {});

// Presses each key in turn and runs one pass of the command loop for it. Keys that a
// command reads itself (prompts, confirmations) are taken from the same list.
void run_keys(std::initializer_list<std::uint16_t> keys);
void run_keys(const std::vector<std::uint16_t>& keys);

// Runs `body` and returns the exit status it ended the program with, or -1 when it
// returned normally.
template <typename F>
int exit_status_of(F&& body) {
  try {
    body();
  } catch (const pc::ProcessExit& e) {
    return e.status;
  }
  return -1;
}

}  // namespace testing_support
