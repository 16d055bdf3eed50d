// Word search (F7): the target typed on the message line, the search from the last
// hit (a block scan for candidate places, the line rules applied where one is), and
// the page drawn around a hit with the hit marked.
#include "commands/search.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "commands/commands_state.h"
#include "commands/phrase_prefilter.h"
#include "commands/searchable_text.h"
#include "links/document_loader.h"
#include "links/text_conventions.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/message_line.h"
#include "screen/stop_key.h"
#include "screen/text_writer.h"
#include "store/stretch_scan.h"
#include "store/text_buffers.h"
#include "window/area_marks.h"
#include "window/link_highlight.h"
#include "window/paging.h"
#include "window/reading_cursor.h"
#include "window/reading_restart.h"
#include "window/typed_text.h"
#include "window/window_geometry.h"

namespace lumo {

namespace {

// Where in the line target begins, or -1. A place is tried only when the whole target
// fits before the end of the searchable text, so the comparison never runs on into
// the control byte that ends it.
int first_hit(const std::uint8_t* line, std::size_t limit, const char* target) {
  return static_cast<int>(
      hit_in_searchable_text(line, searchable_length(line, limit), target, std::strlen(target)));
}

bool block_scan_fits(const char* target) {
  // A target holding control bytes could match across what ends a line's searchable
  // text; such targets (and the empty one) go line by line.
  if (target[0] == '\0') return false;
  for (const char* c = target; *c; ++c)
    if (ends_searchable_text(static_cast<std::uint8_t>(*c))) return false;
  return true;
}

// The first line in [from, end) with a hit, `from` being a line start and `end` the
// end of a buffer's text; nullptr when none has. Lines from an end-of-text mark on are
// not searched: *ended is set then.
const std::uint8_t* hit_line_in(const std::uint8_t* from, const std::uint8_t* end,
                                const char* target, const phrase_anchors& k, int* ended) {
  const std::uint8_t* mark = find_end_mark(from, end);
  const std::uint8_t* limit = mark ? mark : end;
  if (mark) *ended = 1;
  const std::size_t target_len = std::strlen(target);
  // A hit lies within a line's searchable text, and so before the mark or the end.
  const std::uint8_t* start = from;
  while ((start = find_phrase(target, target_len, k, start, limit)) != nullptr) {
    const std::uint8_t* line = line_start_before(start, from);
    if (first_hit(line, static_cast<std::size_t>(end - line), target) >= 0) return line;
    // The line's searchable text ends before this place: on to the next line.
    start = line_end_after(start, limit);
  }
  return nullptr;
}

// The block search from line p (the line after the last hit): 1 with the hit line in
// *hit, 0 when the text has none, -1 when the user stopped it.
int block_search(const char* target, textpos p, textpos* hit) {
  const phrase_anchors k = anchors_of(target);
  const std::uint8_t* from = line_text(p);
  int ended = 0;
  const buf& here = *current_doc().cur_buf;
  if (const std::uint8_t* line = hit_line_in(from, here.data + here.count, target, k, &ended)) {
    *hit = p + static_cast<textpos>(line - from);
    return 1;
  }
  if (ended || here.last) return 0;
  start_stretches(here.pos + here.count);
  stretch s;
  int stopped = 0;
  while (read_stretch(&s, long_scan_stopped, &stopped)) {
    const std::uint8_t* end = s.data + s.count;
    if (s.count > 0 && is_end_mark(s.data, end)) return 0;
    // The stretch begins a line (a long line goes on as a line of its own there).
    if (const std::uint8_t* line = hit_line_in(s.data, end, target, k, &ended)) {
      *hit = settle_in_stretch(s, static_cast<std::uint16_t>(line - s.data));
      return 1;
    }
    if (ended || s.last) return 0;
  }
  return stopped ? -1 : 0;
}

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
  note_hit_place(row, index);
}

}  // namespace

void reset_search() { search_pos = 0; }

namespace {
// Reading starting over in the document starts the search over from its first line.
[[maybe_unused]] const bool search_restarts_with_reading = handle_reading_restart(reset_search);
}  // namespace

int find_in_line(const char* target, textpos p) {
  const std::uint8_t* line = line_text(p);
  if (line == nullptr) return -1;
  // The line is searched where it lies in its buffer; its searchable text always
  // ends, at the latest at the line feed after the buffer's last byte.
  return first_hit(line, static_cast<std::size_t>(-1), target);
}

void search_doc(const char* target) {
  textpos p = next_line(search_pos);
  int hit_index = -1;
  if (p != 0 && block_scan_fits(target)) {
    start_long_scan();
    const int found = block_search(target, p, &p);
    if (found < 0) {
      show_message("Search stopped by user.");
      return;
    }
    if (found == 0) p = 0;
    if (p != 0) hit_index = find_in_line(target, p);
  } else {
    for (; p != 0; p = next_line(p)) {
      hit_index = find_in_line(target, p);
      if (hit_index >= 0) break;
    }
  }
  if (p == 0 || hit_index < 0) {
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
  const std::uint16_t key = first_typed_key();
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
  end_typing();
  show_message("Searching for: ");
  scr_puts(search_target);
  search_doc(search_target);
}

}  // namespace lumo
