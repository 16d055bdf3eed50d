// Scanning the configuration file: lines of at most 127 characters, keywords matched
// case-insensitively as prefixes, unsigned 16-bit numbers and tokens.
#include "config/config_reader.h"

#include <cstring>
#include <string>

#include "config/config_state.h"
#include "rules/config_grammar.h"
#include "screen/fatal.h"
#include "settings/settings_state.h"

namespace lumo {

namespace {

constexpr int kLineBytes = 128;  // 127 characters and the NUL
constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kMaxBaseName = kNameBytes - sizeof(".cfg");  // 59

// A line longer than the buffer comes back in pieces; the next piece is still the
// same line of the file.
bool cfg_in_long_line = false;

// What fgets leaves in a buffer it was given full of this byte: the piece, its NUL and
// the rest untouched. A NUL byte of the file ends the piece for strlen, not for fgets,
// so the piece's true end is the last NUL.
constexpr char kUntouched = '\x01';

std::size_t piece_length(const char* piece) {
  std::size_t end = kLineBytes - 1;
  while (end > 0 && piece[end] != '\0') --end;
  return end;
}

void count_line(const char* piece) {
  if (!cfg_in_long_line) ++cfg_line_number;
  const std::size_t n = piece_length(piece);
  cfg_in_long_line = n > 0 && piece[n - 1] != '\n';
}

// The host directory a configuration's name is looked for in, as a person can find it.
std::string directory_looked_in(const char* base_name) {
  const std::string dir = pc::library_directory(base_name);
  if (!dir.empty() && (dir[0] == '/' || dir[0] == '\\')) return dir;
  const std::string current = pc::dos_current_directory();
  return dir.empty() ? current : current + "/" + dir;
}

// The command that starts this edition: "lumo" or "zo".
std::string program_command() {
  std::string command(prog_name);
  for (char& c : command)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return command;
}

// Where the configuration's name came from, for the context of a failed open.
void note_open_failure(const char* base_name) {
  if (std::strlen(base_name) > kMaxBaseName)
    set_fatal_context("configuration name \"%s\" is longer than %u characters", base_name,
                      static_cast<unsigned>(kMaxBaseName));
  else
    set_fatal_context("no configuration file \"%s.cfg\" or \"%s\" in %s\n"
                      "%s --help says how a library's configuration is named.\n"
                      "The demo library is installed in %s: %s %s/lumo\n"
                      "%s/lumoinfo reads the Info manuals installed on this system.",
                      base_name, base_name, directory_looked_in(base_name).c_str(),
                      program_command().c_str(), installed_demo_dir, program_command().c_str(),
                      installed_demo_dir, installed_bin_dir);
}

}  // namespace

char* read_line(char* dest, pc::Stream* stream) {
  // fgets stops after 127 characters, so a longer line comes back in pieces.
  if (stream == cfg_fp) std::memset(dest, kUntouched, kLineBytes);
  if (!pc::dos_fgets(dest, kLineBytes, stream)) return nullptr;
  if (stream == cfg_fp) count_line(dest);
  dest[rules::trimmed_length(dest, std::strlen(dest))] = '\0';
  return dest;
}

void cfg_open(const char* base_name) {
  // The name is built in a 64-byte buffer; a base name that leaves no room for
  // ".cfg" names no file this reader can open.
  cfg_line_number = 0;
  cfg_in_long_line = false;
  if (std::strlen(base_name) > kMaxBaseName) {
    note_open_failure(base_name);
    fatal("cfg_open: can't open config file");
  }
  char name[kNameBytes];
  std::strcpy(name, base_name);
  std::strcat(name, ".cfg");
  cfg_fp = pc::dos_fopen(name, "r");
  if (!cfg_fp) {
    std::strcpy(name, base_name);
    cfg_fp = pc::dos_fopen(base_name, "r");
  }
  if (!cfg_fp) {
    note_open_failure(base_name);
    fatal("cfg_open: can't open config file");
  }
  std::strcpy(cfg_file_name, name);
}

int cfg_next_line() {
  do {
    if (!read_line(cfg_line, cfg_fp)) return 0;
    cfg_p = cfg_line;
  } while (cfg_line[0] == '\0');
  return 1;
}

void cfg_ends_early(int line) {
  set_fatal_context("%s:%d: the file ends before the configuration does (a missing \"end...\" line?)", cfg_file_name,
                    line);
  fatal("cfget: unexpected eof in config file");
}

void cfg_syntax_error(int line, const char* keyword, const char* found) {
  pc::dos_fprintf(pc::dos_stderr(), "\nConfig file syntax error -- expected <%s> got\n<%s>\n", keyword, found);
  set_fatal_context("%s:%d: expected \"%s\", found \"%s\"", cfg_file_name, line, keyword, found);
  fatal("rparm");
}

void cfget() {
  if (!cfg_next_line()) cfg_ends_early(cfg_line_number);
}

int cfg_match(const char* keyword) {
  const char* after = rules::after_keyword(cfg_p, keyword);
  if (after == nullptr) return 0;
  cfg_p += after - cfg_p;
  return 1;
}

void cfg_expect(const char* keyword) {
  if (!cfg_match(keyword)) cfg_syntax_error(cfg_line_number, keyword, cfg_p);
}

std::uint16_t cfg_number() {
  const char* p = cfg_p;
  const std::uint16_t value = rules::read_number(&p);
  cfg_p += p - cfg_p;
  return value;
}

void cfg_token(char* dest) {
  const char* p = cfg_p;
  const std::string token = rules::read_token(&p);
  cfg_p += p - cfg_p;
  std::memcpy(dest, token.c_str(), token.size() + 1);
}

}  // namespace lumo
