// Putting the whole program back to its initial state: every subsystem's state and
// the substitute PC. Every test binary does this before each test case, and every fuzz
// target before each input (program_reset.cpp holds it, free of GoogleTest).
#pragma once

namespace testing_support {

// Puts back the LUMO_ host settings of the environment as the process started with
// them, resets the state of every folder, then the machine, with the scripted backend
// installed and its script, clock and bell count cleared (every file the last case
// left open is closed).
void reset_program_state();

// Takes the snapshot of the LUMO_ host settings that every reset goes back to. The first
// reset takes it otherwise; call it earlier to fix the settings as they are now.
void remember_host_settings();

}  // namespace testing_support
