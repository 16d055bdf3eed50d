// Page layout by counting lines (top margin, body, bottom margin) and the writing of
// one document line with its left margin, its brackets and its byte filter.
#include "commands/print_layout.h"

#include <cstring>

#include "rules/text_codes.h"
#include "screen/keyboard.h"
#include "screen/message_line.h"

namespace lumo {

namespace {

constexpr char ESC = 0x1B;
constexpr char BACKSPACE = 0x08;

// The byte as the printer gets it: FAh as a blank; with the filter on, "?" for
// everything outside printable ASCII.
char printed_byte(char c, std::uint16_t filter) {
  const auto b = static_cast<unsigned char>(c);
  if (b == rules::BLANK_CODE) return ' ';
  if (filter && (b < 0x20 || b > 0x7E)) return '?';
  return c;
}

bool stops_scan(char c) { return c == '\0' || c == ESC || c == '[' || c == ']'; }

int write_bytes(const char* bytes, std::size_t n, pc::Stream* out) {
  if (n == 0) return 0;
  return pc::dos_fwrite(bytes, 1, n, out) == n ? 0 : -1;
}

}  // namespace

int page_body_end(const PrintJob& job) {
  return job.settings.lines_per_page - job.settings.bottom_margin;
}

void page_bottom(const PrintJob& job) {
  for (int i = 0; i < job.settings.bottom_margin; ++i) pc::dos_fputc('\n', job.out);
}

void page_top(PrintJob& job) {
  if (job.settings.page_pause) {
    show_message("Press any key when printer is ready...");
    get_key();
    show_message("Printing document...");
  }
  for (int i = 0; i < job.settings.top_margin; ++i) {
    pc::dos_fputc('\n', job.out);
    ++job.page_lines;
  }
}

void page_line(PrintJob& job) {
  if (job.page_lines >= page_body_end(job)) {
    page_bottom(job);
    job.page_lines = 0;
  }
  if (job.page_lines == 0) page_top(job);
  ++job.page_lines;
}

int print_line(char* text, PrintJob& job) {
  page_line(job);
  pc::Stream* out = job.out;
  std::size_t len = std::strlen(text);
  while (len > 0 && (text[len - 1] == '\n' || text[len - 1] == '\r')) text[--len] = '\0';

  for (int i = 0; i < job.settings.left_margin; ++i)
    if (pc::dos_fputc(' ', out) == pc::DOS_EOF) return -1;

  if (static_cast<unsigned char>(text[0]) == rules::REFERENCE_START) text[0] = ' ';
  char* p = text;
  for (;;) {
    char* piece = p;
    for (; !stops_scan(*p); ++p) *p = printed_byte(*p, job.filter);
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
