// What document text means to the reader: link names, how far a link's description
// reaches, which lines line mode can select, and the case-blind prefix test.
#include "window/text_conventions.h"

#include "links/document_loader.h"
#include "screen/char_classes.h"
#include "window/window_geometry.h"

namespace lumo {

namespace {

constexpr int LINK_NAME_MAX = 6;
constexpr int COLON_COLUMN = 12;
constexpr std::uint8_t RS = 0x1E;

bool is_link_name_byte(std::uint8_t b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
}

bool is_control(std::uint8_t b) { return b < 0x20; }

char fold_case(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Step 1: the column just past the mark's ">", or the first control byte if the mark
// has no ">" before it.
int past_mark_end(const std::uint8_t* line, int c) {
  int i = c;
  while (!is_control(line[i]) && line[i] != '>') ++i;
  return line[i] == '>' ? i + 1 : i;
}

// Step 2: one column past the first non-blank after the mark, or the line end.
int past_first_nonblank(const std::uint8_t* line, int i) {
  while (!is_control(line[i])) {
    const std::uint8_t taken = line[i++];
    if (taken != ' ') break;
  }
  return i;
}

// Step 4: the column x at which the description stops. line[x + 3] is looked at only
// while line[x + 2] is not the line's LF, so the scan never reads the next line.
int description_stop(const std::uint8_t* line, int x) {
  for (;; ++x) {
    if (is_control(line[x]) || is_control(line[x + 1])) return x;
    if (line[x] != ':' && line[x + 1] == ' ' && (line[x + 2] == ' ' || is_control(line[x + 2])))
      return x;
    if (line[x + 2] != '\n' && line[x + 3] == '<') return x;
  }
}

}  // namespace

void copy_link_name(char* dest, const std::uint8_t* src) {
  int n = 0;
  while (n < LINK_NAME_MAX && is_link_name_byte(src[n])) {
    dest[n] = static_cast<char>(src[n]);
    ++n;
  }
  dest[n] = '\0';
}

void link_extent(const std::uint8_t* line, int c, int* first, int* last) {
  if (c < 0) c = 0;  // a column before the line start would read outside it
  const int stop = past_mark_end(line, c);
  const int g = stop - 1;
  const int pos = past_first_nonblank(line, stop);

  int right;
  if (pos > 0 && line[pos - 1] == '<') {
    right = pos - 2 < g + 2 ? pos - 2 : g + 2;
  } else {
    right = description_stop(line, pos) + 2;
  }

  int left = c - 1;
  for (int k = 0; k < 2 && left > 0 && line[left - 1] == ' '; ++k) --left;
  if (left < 0) left = 0;

  // A mark beyond the last column (a line wider than the screen) keeps a one-cell
  // extent at the screen's edge rather than a reversed or off-screen range.
  if (left > LAST_SCREEN_COLUMN) left = LAST_SCREEN_COLUMN;
  if (right > LAST_SCREEN_COLUMN) right = LAST_SCREEN_COLUMN;
  if (right < left) right = left;
  *first = left;
  *last = right;
}

int is_choice_line(textpos p) {
  if (p == 0) return 0;
  const std::uint8_t* text = line_text(p);
  if (text == nullptr) return 0;
  if (kind_is_bar_index()) return contains_before_end('|', reinterpret_cast<const char*>(text));
  if (text[0] == RS) return 1;
  // A line that ends before column 12 is no colon line: its byte there would belong to
  // the following line.
  for (int i = 0; i < COLON_COLUMN; ++i) {
    if (text[i] == '\n') return 0;
  }
  return text[COLON_COLUMN] == ':';
}

int has_prefix_ci(const char* text, const char* prefix) {
  for (int i = 0; prefix[i] != '\0'; ++i) {
    if (fold_case(text[i]) != fold_case(prefix[i])) return 0;
  }
  return 1;
}

}  // namespace lumo
