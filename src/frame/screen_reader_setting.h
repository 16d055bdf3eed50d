// The screen reader setting: -s on the command line, or LUMO_SCREEN_READER in the
// environment, keeps the cursor where a screen reader or braille display should read.
#pragma once

namespace lumo {

// LUMO_SCREEN_READER set to anything but "" or "0" turns the setting on.
void take_screen_reader_environment();
// The -s option (or /s).
void take_screen_reader_option();

}  // namespace lumo
