// Program-wide settings: the command line, the edition's name, the build stamp.
#pragma once

#include <cstdint>

namespace lumo {

extern const char* cfg_name;        // configuration base name, "lumo" unless given
extern const char* prog_name;       // display name: "LUMO", or "ZO" in the viewer edition
extern const char* const viewer_name;  // "ZO"
extern std::uint16_t fast_video;    // -r: cell writes skip retrace waiting
extern const char* color_file;      // -c: colours file, "colors.vyt" unless given
extern std::uint16_t debug_mode;    // -debug; Ctrl-F8 toggles it
extern char first_name[64];         // "**" + the configuration's entry name
extern const char* const build_date;  // mm/dd/yy
extern const char* const build_time;  // hh:mm:ss

}  // namespace lumo
