// lumokeys: runs on the substitute PC in this terminal and shows the 256 glyphs of the
// PC character set, the 16 colours on the 8 backgrounds, and for every key pressed the
// key code the reader sees and the BIOS word behind it. Esc twice quits.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "keynames/key_names.h"
#include "platform/pc.h"
#include "platform/terminal/terminal_backend.h"

namespace {

constexpr int LOG_TOP = 20;
constexpr int LOG_BOTTOM = 23;
constexpr int STATUS_ROW = 24;
constexpr std::uint8_t NORMAL = 0x07;
constexpr std::uint8_t HEADING = 0x0E;
constexpr std::uint8_t TITLE = 0x1F;
constexpr std::uint8_t STATUS = 0x70;

void put_cell(int row, int col, std::uint8_t character, std::uint8_t attribute) {
  const auto offset = static_cast<std::uint16_t>(row * 160 + col * 2);
  pc::pokeb(pc::COLOR_SEG, offset, character);
  pc::pokeb(pc::COLOR_SEG, static_cast<std::uint16_t>(offset + 1), attribute);
}

void put_text(int row, int col, std::uint8_t attribute, const std::string& text) {
  for (unsigned char c : text) {
    if (col >= 80) break;
    put_cell(row, col++, c, attribute);
  }
}

void fill_row(int row, std::uint8_t attribute) {
  for (int col = 0; col < 80; ++col) put_cell(row, col, ' ', attribute);
}

void video_call(std::uint8_t ah, std::uint8_t al, std::uint8_t bh, int top, int bottom) {
  pc::Regs in, out;
  in.ah = ah;
  in.al = al;
  in.bh = bh;
  in.ch = static_cast<std::uint8_t>(top);
  in.cl = 0;
  in.dh = static_cast<std::uint8_t>(bottom);
  in.dl = 79;
  pc::int86(0x10, in, out);
}

void set_cursor(int row, int col) {
  pc::Regs in, out;
  in.ah = 0x02;
  in.dh = static_cast<std::uint8_t>(row);
  in.dl = static_cast<std::uint8_t>(col);
  pc::int86(0x10, in, out);
}

std::uint16_t read_bios_key() {
  pc::Regs in, out;
  in.ah = 0x00;
  pc::int86(0x16, in, out);
  return out.ax();
}

const char hex_digits[] = "0123456789ABCDEF";

// 16 x 16 glyphs, the byte's high digit down the side and the low digit across.
void draw_glyph_chart() {
  put_text(2, 0, HEADING, "glyphs");
  for (int low = 0; low < 16; ++low) put_cell(2, 8 + low * 2, hex_digits[low], HEADING);
  for (int high = 0; high < 16; ++high) {
    put_cell(3 + high, 5, hex_digits[high], HEADING);
    put_cell(3 + high, 6, '_', HEADING);
    for (int low = 0; low < 16; ++low)
      put_cell(3 + high, 8 + low * 2, static_cast<std::uint8_t>(high * 16 + low), NORMAL);
  }
}

// Every foreground on every background, each cell showing its own attribute in hex.
void draw_color_chart() {
  put_text(2, 42, HEADING, "colours (attribute in hex)");
  for (int background = 0; background < 8; ++background) {
    put_text(3 + background, 42, HEADING, std::string("bg ") + hex_digits[background]);
    for (int foreground = 0; foreground < 16; ++foreground) {
      const auto attribute = static_cast<std::uint8_t>(background << 4 | foreground);
      put_cell(3 + background, 47 + foreground * 2, hex_digits[background], attribute);
      put_cell(3 + background, 48 + foreground * 2, hex_digits[foreground], attribute);
    }
  }
  put_text(12, 42, HEADING, "blink:");
  put_text(12, 49, 0x8F, "8F blinks");
  put_text(12, 60, 0xCE, "CE blinks");
}

void draw_help() {
  put_text(14, 42, NORMAL, "Press any key: the line below shows");
  put_text(15, 42, NORMAL, "the key code the reader sees (hex),");
  put_text(16, 42, NORMAL, "the BIOS word (scan code, character)");
  put_text(17, 42, NORMAL, "and the key's name.");
  put_text(19, 0, HEADING, "keys pressed, newest at the bottom:");
}

void show_status(const char* text) {
  fill_row(STATUS_ROW, STATUS);
  put_text(STATUS_ROW, 1, STATUS, text);
}

void log_line(const std::string& line) {
  video_call(0x06, 1, NORMAL, LOG_TOP, LOG_BOTTOM);  // the log moves up one line
  put_text(LOG_BOTTOM, 0, NORMAL, line);
  set_cursor(LOG_BOTTOM, static_cast<int>(std::min<std::size_t>(line.size(), 79)));
}

void log_key(std::uint16_t bios_word) {
  const std::uint16_t code = keynames::key_code_of_bios_word(bios_word);
  char line[80];
  std::snprintf(line, sizeof line, "key %04X  BIOS %04X  %s", code, bios_word,
                keynames::key_name(code).c_str());
  log_line(line);
}

// What the terminal sent that is no key the reader knows, written so that every byte
// can be read: ESC as "ESC", other control bytes as ^X, the rest as they are.
void log_undecoded(const std::string& raw) {
  std::string shown = "not a key: ";
  for (unsigned char c : raw) {
    if (c == 0x1B)
      shown += "ESC ";
    else if (c < 0x20 || c == 0x7F)
      shown += std::string("^") + static_cast<char>(c ^ 0x40);
    else
      shown += static_cast<char>(c);
  }
  log_line(shown);
}

constexpr const char* USAGE =
    "usage: lumokeys\n"
    "Shows, in this terminal, the 256 glyphs of the PC character set, the 16 colours on\n"
    "the 8 backgrounds, and for every key pressed the key code the reader sees, its\n"
    "BIOS word and its name; a sequence the terminal sent that is no key is shown raw.\n"
    "Esc twice quits.\n"
    "  --help     show this text\n"
    "  --version  show the release\n";

// --help and --version answer on standard output (-1: neither was asked, and nothing
// else was given). Any other argument is refused with status 2 before the terminal is
// taken: lumokeys has nothing to be told, and a user who gave it a file expects it read.
int answer_arguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") return std::fputs(USAGE, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    if (argument == "--version")
      return std::printf("lumokeys %s\n", LUMO_RELEASE) > 0 && std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc > 1) {
    std::fprintf(stderr, "lumokeys: takes no arguments (given '%s'); see lumokeys --help\n", argv[1]);
    return 2;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = answer_arguments(argc, argv); status >= 0) return status;
  pc::start_terminal_machine();
  pc::set_undecoded_input_handler(log_undecoded);
  video_call(0x06, 0, NORMAL, 0, 24);  // clear the screen
  fill_row(0, TITLE);
  put_text(0, 1, TITLE, "LUMOKEYS  glyphs, colours and key codes of this terminal");
  draw_glyph_chart();
  draw_color_chart();
  draw_help();
  show_status("Press keys to see their codes.  Esc twice quits.");
  set_cursor(LOG_BOTTOM, 0);

  bool escape_before = false;
  for (;;) {
    const std::uint16_t bios_word = read_bios_key();
    log_key(bios_word);
    const bool escape = keynames::key_code_of_bios_word(bios_word) == keynames::key_code("Esc");
    if (escape && escape_before) pc::dos_exit(0);
    show_status(escape ? "Esc again quits." : "Press keys to see their codes.  Esc twice quits.");
    escape_before = escape;
  }
}
