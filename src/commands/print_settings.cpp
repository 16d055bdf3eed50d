// The print settings and the settings file "print.prm": one keyword and its value a
// line, spaces ignored, a later line overriding an earlier one.
#include "commands/print_settings.h"

#include <cstdio>
#include <cstring>

#include "commands/print_delay.h"
#include "config/config_reader.h"
#include "links/text_conventions.h"
#include "screen/message_line.h"

namespace lumo {

namespace {

// The devices a "printdevice" line may name, as prefixes of its value.
constexpr const char* known_devices[] = {"prn", "lpt1", "lpt2", "lpt3", "aux", "com1", "com2"};

constexpr long SETTING_MIN = -32768;
constexpr long SETTING_MAX = 32767;

// A decimal number with an optional sign after blanks and tabs; reading stops at the
// first non-digit, and no digits read as 0. 0 when the number lies outside what the
// 16-bit setting holds: wrapping it would turn "leftmargin -32769" into a margin of
// 32767 blanks on every line.
int setting_number(const char* p, std::int16_t* out) {
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  long magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > -SETTING_MIN) return 0;  // past either end already
  }
  const long value = negative ? -magnitude : magnitude;
  if (value < SETTING_MIN || value > SETTING_MAX) return 0;
  *out = static_cast<std::int16_t>(value);
  return 1;
}

int is_known_device(const char* name) {
  for (const char* device : known_devices)
    if (has_prefix_ci(name, device)) return 1;
  return 0;
}

// Keeps the device name as written, up to its first space, CR or LF, at most five bytes.
void store_device(const char* name, char (&print_device)[sizeof PrintSettings::print_device]) {
  std::size_t n = 0;
  while (n < sizeof print_device - 1 && name[n] && name[n] != ' ' && name[n] != '\r' &&
         name[n] != '\n') {
    print_device[n] = name[n];
    ++n;
  }
  print_device[n] = '\0';
}

}  // namespace

int names_print_device(const char* name) {
  for (const char* device : known_devices) {
    if (!has_prefix_ci(name, device)) continue;
    const char* rest = name + std::strlen(device);
    if (rest[0] == '\0' || (rest[0] == ':' && rest[1] == '\0')) return 1;
  }
  return 0;
}

void squeeze_spaces(char* text) {
  char* out = text;
  for (char* in = text; *in; ++in)
    if (*in != ' ') *out++ = *in;
  *out = '\0';
}

char* match_key(char* line, const char* keyword) {
  return has_prefix_ci(line, keyword) ? line + std::strlen(keyword) : nullptr;
}

int apply_print_setting(char* line, PrintSettings& settings) {
  struct number_setting {
    const char* keyword;
    std::int16_t* value;
  };
  const number_setting numbers[] = {{"topmargin", &settings.top_margin},
                                    {"bottommargin", &settings.bottom_margin},
                                    {"leftmargin", &settings.left_margin},
                                    {"linesperpage", &settings.lines_per_page}};
  for (const number_setting& s : numbers) {
    if (const char* rest = match_key(line, s.keyword)) return setting_number(rest, s.value);
  }
  if (const char* rest = match_key(line, "printdevice")) {
    if (!is_known_device(rest)) return 0;
    store_device(rest, settings.print_device);
    return 1;
  }
  if (match_key(line, "pagepause")) {
    settings.page_pause = 1;
    return 1;
  }
  if (match_key(line, "noreadytest")) {
    settings.no_ready_test = 1;
    return 1;
  }
  return 0;
}

PrintSettings read_print_settings() {
  PrintSettings settings;
  pc::Stream* prm = pc::dos_fopen("print.prm", "r");
  if (!prm) return settings;
  char line[128];
  while (read_line(line, prm)) {
    // The notice shows the line as it was written, before its spaces are squeezed out.
    char notice[64];
    std::snprintf(notice, sizeof notice, "Invalid line in print.prm file: %.25s", line);
    squeeze_spaces(line);
    if (!apply_print_setting(line, settings)) {
      show_message(notice);
      delay(300);
    }
  }
  pc::dos_fclose(prm);
  return settings;
}

}  // namespace lumo
