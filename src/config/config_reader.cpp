// Scanning the configuration file: lines of at most 127 characters, keywords matched
// case-insensitively as prefixes, unsigned 16-bit numbers and tokens.
#include "config/config_reader.h"

#include <cstring>

#include "config/config_state.h"
#include "frame/fatal.h"
#include "window/text_conventions.h"

namespace lumo {

namespace {

constexpr int kLineBytes = 128;  // 127 characters and the NUL
constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kMaxBaseName = kNameBytes - sizeof(".cfg");  // 59

void skip_spaces() {
  while (*cfg_p == ' ') ++cfg_p;
}

}  // namespace

char* read_line(char* dest, pc::Stream* stream) {
  // fgets stops after 127 characters, so a longer line comes back in pieces.
  if (!pc::dos_fgets(dest, kLineBytes, stream)) return nullptr;
  std::size_t n = std::strlen(dest);
  while (n > 0 && (dest[n - 1] == '\n' || dest[n - 1] == '\r')) --n;
  while (n > 0 && dest[n - 1] == ' ') --n;
  dest[n] = '\0';
  return dest;
}

void cfg_open(const char* base_name) {
  // The name is built in a 64-byte buffer; a base name that leaves no room for
  // ".cfg" names no file this reader can open.
  if (std::strlen(base_name) > kMaxBaseName) fatal("cfg_open: can't open config file");
  char name[kNameBytes];
  std::strcpy(name, base_name);
  std::strcat(name, ".cfg");
  cfg_fp = pc::dos_fopen(name, "r");
  if (!cfg_fp) cfg_fp = pc::dos_fopen(base_name, "r");
  if (!cfg_fp) fatal("cfg_open: can't open config file");
}

void cfget() {
  do {
    if (!read_line(cfg_line, cfg_fp)) fatal("cfget: unexpected eof in config file");
    cfg_p = cfg_line;
  } while (cfg_line[0] == '\0');
}

int cfg_match(const char* keyword) {
  char* const start = cfg_p;
  skip_spaces();
  if (has_prefix_ci(cfg_p, keyword)) {
    cfg_p += std::strlen(keyword);
    return 1;
  }
  cfg_p = start;
  return 0;
}

void cfg_expect(const char* keyword) {
  if (cfg_match(keyword)) return;
  pc::dos_fprintf(pc::dos_stderr(), "\nConfig file syntax error -- expected <%s> got\n<%s>\n",
                  keyword, cfg_p);
  fatal("rparm");
}

std::uint16_t cfg_number() {
  skip_spaces();
  std::uint16_t value = 0;
  while (*cfg_p >= '0' && *cfg_p <= '9') {
    value = static_cast<std::uint16_t>(value * 10 + (*cfg_p - '0'));
    ++cfg_p;
  }
  return value;
}

void cfg_token(char* dest) {
  skip_spaces();
  char end = ' ';
  if (*cfg_p == '"') {
    end = '"';
    ++cfg_p;
  }
  while (*cfg_p != '\0' && *cfg_p != end) *dest++ = *cfg_p++;
  if (*cfg_p == end) ++cfg_p;
  *dest = '\0';
}

char* cfg_string() {
  char token[kLineBytes];
  cfg_token(token);
  return xstrdup(token);
}

}  // namespace lumo
