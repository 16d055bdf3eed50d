// The command line: the leading "-debug" and "-time" switches, options introduced by
// '-' or '/', and the configuration name (which may be a host path beginning with '/').
#include "frame/command_line.h"

#include <cstring>
#include <string>

#include "frame/mouse_setting.h"
#include "frame/screen_reader_setting.h"
#include "platform/pc.h"
#include "screen/fatal.h"
#include "settings/settings_state.h"

namespace lumo {

namespace {

char fold_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool names_existing_file(const char* name) {
  const int fd = pc::dos_open(name, pc::DOS_RDONLY);
  if (fd < 0) return false;
  pc::dos_close(fd);
  return true;
}

// A host path begins with '/' as an option does. Such an argument is the configuration
// when it holds a '/' after its first character or names an existing file (as NAME.cfg
// or NAME), and an option otherwise, so /r and /cFILE keep their meaning.
bool is_configuration_path(const char* arg) {
  if (std::strchr(arg + 1, '/') != nullptr) return true;
  const std::string with_extension = std::string(arg) + ".cfg";
  return names_existing_file(with_extension.c_str()) || names_existing_file(arg);
}

bool is_option(const char* arg) {
  return arg[0] == '-' || (arg[0] == '/' && !is_configuration_path(arg));
}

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
    case 's':
      take_screen_reader_option();
      break;
    case 'm':
      want_mouse();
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
  take_screen_reader_environment();
  for (int i = skip_leading_switches(argc, argv); i < argc; ++i) {
    if (is_option(argv[i]))
      do_option(argv[i]);
    else
      cfg_name = argv[i];
  }
}

}  // namespace lumo
