// The program-wide settings: their starting values, before the command line.
#include "frame/settings.h"

namespace lumo {

const char* cfg_name = "lumo";
const char* prog_name = "LUMO";
const char* const viewer_name = "ZO";
std::uint16_t fast_video = 0;
const char* color_file = "colors.vyt";
std::uint16_t debug_mode = 0;
char first_name[64] = {};

}  // namespace lumo
