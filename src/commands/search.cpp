// Word search (F7): the target typed on the message line, the line-by-line search
// from the last hit, and the page drawn around a hit with the hit marked.
#include "commands/search.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "commands/commands_state.h"
#include "commands/searchable_text.h"
#include "links/document_loader.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/text_writer.h"
#include "window/area_marks.h"
#include "window/link_highlight.h"
#include "window/message_line.h"
#include "window/paging.h"
#include "window/text_conventions.h"
#include "window/window_geometry.h"

namespace lumo {

namespace {

// Draws a page from start and returns the row (from win_top) at which line p was drawn,
// or -1 when it was not.
int draw_page_noting(textpos start, textpos p) {
  int row = -1;
  for (textpos line = start; line != 0 && rows_left() > 0; line = next_line(line)) {
    if (line == p) row = get_cur_row();
    show_line(line);
  }
  return row;
}

// The hit is marked by byte offset; columns beyond the screen's last are not marked.
void mark_hit(int row, int index, std::size_t length) {
  if (row < 0 || length == 0 || index > LAST_SCREEN_COLUMN) return;
  int last = index + static_cast<int>(length) - 1;
  if (last > LAST_SCREEN_COLUMN) last = LAST_SCREEN_COLUMN;
  highlight_area(row, index, row, last);
}

}  // namespace

void reset_search() { search_pos = 0; }

int find_in_line(const char* target, textpos p) {
  const std::uint8_t* line = line_text(p);
  if (line == nullptr) return -1;
  // The line is searched where it lies in its buffer, so a line of any length is
  // searched whole; its searchable text always ends, at the latest at the line feed.
  // A place is tried only when the whole target fits before the end of the searchable
  // text, so the comparison never runs on into the control byte that ends it.
  const std::size_t length = searchable_length(line);
  const std::size_t target_len = std::strlen(target);
  const char* text = reinterpret_cast<const char*>(line);
  for (std::size_t i = 0; i < length; ++i) {
    if (target_len <= length - i && has_prefix_ci(text + i, target)) return static_cast<int>(i);
  }
  return -1;
}

void search_doc(const char* target) {
  textpos p = search_pos;
  int hit_index = -1;
  while ((p = next_line(p)) != 0) {
    hit_index = find_in_line(target, p);
    if (hit_index >= 0) break;
  }
  if (p == 0) {
    show_message("Not found.");
    return;
  }
  search_pos = p;
  const int row = draw_page_noting(page_around(p), p);
  mark_hit(row, hit_index, std::strlen(target));
  if (kind_has_choices()) select_initial(prev_line(p));
}

void search_cmd() {
  show_message("Enter word(s) to find:");
  const std::uint16_t key = get_key();
  if (key == KEY_ENTER && search_target[0] == '\0') {
    show_message("No search target.");
    return;
  }
  // Enter alone repeats the last search from the line after its hit.
  if (key != KEY_ENTER) {
    reset_search();
    // Up to 64 characters: input ends with Enter or one key after the 64th.
    read_typed_text(key, search_target, sizeof search_target);
  }
  show_message("Searching for: ");
  scr_puts(search_target);
  search_doc(search_target);
}

}  // namespace lumo
