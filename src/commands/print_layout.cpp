// Page layout by counting lines (top margin, body, bottom margin) and the writing of
// one document line with its left margin, its brackets and its byte filter.
#include "commands/print_layout.h"

#include <cstring>

#include "commands/commands_state.h"
#include "rules/text_codes.h"
#include "screen/keyboard.h"
#include "screen/message_line.h"

namespace lumo {

namespace {

constexpr char ESC = 0x1B;
constexpr char BACKSPACE = 0x08;

// The byte as the printer gets it: FAh as a blank; with the filter on, "?" for
// everything outside printable ASCII.
char printed_byte(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b == rules::BLANK_CODE) return ' ';
  if (print_filter && (b < 0x20 || b > 0x7E)) return '?';
  return c;
}

bool stops_scan(char c) { return c == '\0' || c == ESC || c == '[' || c == ']'; }

int write_bytes(const char* bytes, std::size_t n, pc::Stream* out) {
  if (n == 0) return 0;
  return pc::dos_fwrite(bytes, 1, n, out) == n ? 0 : -1;
}

}  // namespace

int page_body_end() { return lines_per_page - bottom_margin; }

void page_bottom(pc::Stream* out) {
  for (int i = 0; i < bottom_margin; ++i) pc::dos_fputc('\n', out);
}

void page_top(pc::Stream* out) {
  if (page_pause) {
    show_message("Press any key when printer is ready...");
    get_key();
    show_message("Printing document...");
  }
  for (int i = 0; i < top_margin; ++i) {
    pc::dos_fputc('\n', out);
    ++page_lines;
  }
}

void page_line(pc::Stream* out) {
  if (page_lines >= page_body_end()) {
    page_bottom(out);
    page_lines = 0;
  }
  if (page_lines == 0) page_top(out);
  ++page_lines;
}

int print_line(char* text, pc::Stream* out) {
  page_line(out);
  std::size_t len = std::strlen(text);
  while (len > 0 && (text[len - 1] == '\n' || text[len - 1] == '\r')) text[--len] = '\0';

  for (int i = 0; i < left_margin; ++i)
    if (pc::dos_fputc(' ', out) == pc::DOS_EOF) return -1;

  if (static_cast<unsigned char>(text[0]) == rules::REFERENCE_START) text[0] = ' ';
  char* p = text;
  for (;;) {
    char* piece = p;
    for (; !stops_scan(*p); ++p) *p = printed_byte(*p);
    if (write_bytes(piece, static_cast<std::size_t>(p - piece), out) < 0) return -1;
    if (*p == ESC) {
      // The ESC and the three bytes of its sequence are not printed; a sequence cut
      // short by the line's end ends with the line.
      ++p;
      for (int i = 0; i < 3 && *p; ++i) ++p;
    } else if (*p == '[') {
      ++p;
      if (*p == BACKSPACE) ++p;  // a mark the backspace takes back is no cell on the screen
    } else if (*p == ']') {
      ++p;
      if (*p == BACKSPACE)
        ++p;
      else if (write_bytes("  ", 2, out) < 0)
        return -1;
    }
    if (*p == '\0') return pc::dos_fputc('\n', out);
  }
}

}  // namespace lumo
