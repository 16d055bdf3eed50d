// The command line: the leading "-debug" and "-time" switches, options introduced by
// '-' or '/', and the configuration name.
#include "frame/command_line.h"

#include <cstring>

#include "frame/fatal.h"
#include "frame/frame_state.h"

namespace lumo {

namespace {

char fold_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_option(const char* arg) { return arg[0] == '-' || arg[0] == '/'; }

// The switches count only before every other argument, and only spelt exactly so.
int skip_leading_switches(int argc, char** argv) {
  int i = 1;
  for (; i < argc; ++i) {
    if (std::strcmp(argv[i], "-debug") == 0)
      debug_mode = 1;
    else if (std::strcmp(argv[i], "-time") != 0)
      break;
  }
  return i;
}

}  // namespace

void do_option(const char* arg) {
  switch (fold_lower(arg[1])) {
    case 'r':
      fast_video = 1;
      break;
    case 'c':
      // The name begins at the option letter itself: -colors2.vyt names colors2.vyt.
      color_file = arg + 1;
      break;
    default:
      fatal("invalid option \"%s\"", arg);
  }
}

void read_command_line(int argc, char** argv) {
  for (int i = skip_leading_switches(argc, argv); i < argc; ++i) {
    if (is_option(argv[i]))
      do_option(argv[i]);
    else
      cfg_name = argv[i];
  }
}

}  // namespace lumo
