// --help and --version, answered before the screen is set up.
#include "frame/info_options.h"

#include <cstdio>
#include <cstring>

#include "settings/settings_state.h"

namespace lumo {

namespace {

// The scan starts at 1 because argv[0] is the program, and it runs to the end of the line, so
// "lumo garden --help" still matches. Case counts: "--Help" does not.
bool has_argument(int argc, char** argv, const char* wanted) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], wanted) == 0) return true;
  return false;
}

// Folds only A to Z, whatever the locale; other bytes pass through unchanged.
std::string lower_case(const char* text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The edition is compared by content with viewer_name, the test key_table_init uses to bind F9, so
// the two must change together for the help to match the keys.
std::string usage(const char* edition) {
  const std::string program = lower_case(edition);
  // The parentheses around the conditional are needed, since + binds tighter than ?: and would
  // otherwise take the joined text into the comparison.
  std::string text =
      "usage: " + program + " [-debug] [-time] [-r] [-s] [-m] [-cFILE] [NAME]\n" +
      (std::strcmp(edition, viewer_name) == 0
           ? "Full-screen hypertext reader, viewer edition (F9 saves the document to a file).\n"
           : "Full-screen hypertext reader.\n") +
      "Reads the library that the configuration NAME.cfg (or NAME; default lumo.cfg)\n"
      "describes, on an 80x25 screen in this terminal. NAME may be a path, such as\n"
      "lib/garden or /home/me/lib/garden.cfg: the library's files are then read in\n"
      "the configuration's directory, while saved documents and colours stay in the\n"
      "current one.\n"
      "  -r         write the screen without waiting for the display retrace\n"
      "  -s         keep the cursor on the selection, for screen readers (also\n"
      "             LUMO_SCREEN_READER=1); without it the cursor shows only in prompts\n"
      "  -m         use the mouse (also LUMO_MOUSE=1): the wheel scrolls, a click\n"
      "             selects, a click on the selection follows it, a right click is F6\n"
      "  -cFILE     the colours file, named from the letter c on (default colors.vyt)\n"
      "  -debug     (first arguments only) start in debug mode\n"
      "  -time      (first arguments only) accepted and ignored\n"
      "  --help     show this text\n"
      "  --version  show the release and build\n"
      "Options may begin with / as well; an argument beginning with / that holds another\n"
      "/ or names an existing file is the configuration. The keys are listed in " +
      program + "(1).\n";
  return text;
}

std::string version(const char* edition) {
  char line[128];
  // A line over 127 characters is cut and loses its line end, but never overruns the buffer.
  std::snprintf(line, sizeof line, "%s %s (created %s at %s)\n", edition, release, build_date,
                build_time);
  return line;
}

}  // namespace

std::string info_option_answer(int argc, char** argv, const char* edition) {
  if (has_argument(argc, argv, "--help")) return usage(edition);
  if (has_argument(argc, argv, "--version")) return version(edition);
  return "";
}

int answer_info_option(int argc, char** argv, const char* edition) {
  const std::string answer = info_option_answer(argc, argv, edition);
  // Both texts hold fixed words, so an empty answer can only mean that neither option was given.
  if (answer.empty()) return -1;
  const bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size();
  // Output may still sit in the stdio buffer after a full fwrite; the flush brings out a late
  // error, such as a full disk, while it can still change the status. After a short write it is
  // skipped and the result is 1.
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace lumo
