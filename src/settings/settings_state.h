// The program's settings: the ones from the command line and the edition, the debug
// switch and the build stamp. Written at start-up (the command line) and by Ctrl-F8
// (debug_mode, through toggle_debug_mode); read by every folder of the reader.
#pragma once

#include <cstdint>

namespace lumo {

extern const char* cfg_name;        // configuration base name, "lumo" unless given
extern const char* prog_name;       // display name: "LUMO", or "ZO" in the viewer edition
extern const char* const viewer_name;  // "ZO"
extern std::uint16_t fast_video;    // -r: cell writes skip retrace waiting
extern const char* color_file;      // -c: colours file, "colors.vyt" unless given
extern std::uint16_t debug_mode;    // -debug; Ctrl-F8 toggles it (get_key)
// -s or LUMO_SCREEN_READER: the cursor stays on the selection, a search hit and the
// typing place (window/reading_cursor); without it, it shows only while typing.
extern std::uint16_t screen_reader_cursor;
extern std::uint16_t mouse_wanted;  // -m or LUMO_MOUSE: the mouse is used where there is one
extern char first_name[64];         // "**" + the configuration's entry name

extern const char* const release;     // the release number, as "1.0"
extern const char* const build_date;  // mm/dd/yy
extern const char* const build_time;  // hh:mm:ss
extern const char* const installed_demo_dir;  // the demo library after make install
extern const char* const installed_bin_dir;   // lumo, lumovol, lumoinfo after make install

// Ctrl-F8, wherever a key is read: debug mode on when it was off, off when it was on.
void toggle_debug_mode();

// Puts every variable above back to its value at program start.
void reset_settings_state();

}  // namespace lumo
