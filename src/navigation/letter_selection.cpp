// Letters and digits typed in a document: a link label of one or two letters, or a
// jump through an index by the fifth character of its lines.
#include "navigation/letter_selection.h"

#include "links/document_loader.h"
#include "links/link_table.h"
#include "links/links_state.h"
#include "navigation/link_following.h"
#include "navigation/navigation_state.h"
#include "navigation/special_docs.h"
#include "screen/keyboard.h"
#include "screen/message_line.h"
#include "screen/notices.h"
#include "screen/text_writer.h"
#include "store/docid.h"
#include "store/text_buffers.h"
#include "window/drawing.h"
#include "window/link_highlight.h"
#include "window/paging.h"

namespace lumo {

namespace {

constexpr int INDEX_COLUMN = 4;

int upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Keys typed while the second letter was awaited are dropped, as the command loop
// drops them after every key.
int next_typed_letter() {
  std::uint16_t key = get_key();
  discard_type_ahead();
  scr_putc(key);
  return upper(key & 0xFF);
}

void show_valid_links() {
  if (valid_links[0] == '\0') {
    invalid_selection();
    return;
  }
  beep();
  show_message("Valid links are: ");
  scr_puts(valid_links);
}

// The index letter of a line: its fifth character in upper case, or none (-1) for a
// line too short to have one.
int index_letter(textpos p) {
  const std::uint8_t* t = line_text(p);
  for (int i = 0; i < INDEX_COLUMN; ++i) {
    if (t[i] == '\n') return -1;
  }
  return t[INDEX_COLUMN] == '\n' ? -1 : upper(t[INDEX_COLUMN]);
}

}  // namespace

void letter_cmd(std::uint16_t key) {
  scr_putc(key);
  switch (get_doc_kind()) {
    case DOC_INDEX:
      if (is_digit(key)) {
        invalid_key();
      } else {
        index_jump(upper(key));
      }
      return;
    case DOC_LIST:
      if (is_digit(key)) invalid_key();
      return;
    case DOC_PLAIN:
    case DOC_LINKS:
      letter_select(upper(key));
      return;
    default:
      return;
  }
}

void index_jump(int letter) {
  textpos first = next_line(0);
  if (!first) return;
  textpos chosen = first;
  for (textpos p = next_line(first); p; p = next_line(p)) {
    chosen = p;
    if (index_letter(p) >= letter) break;
  }
  set_sel_pos(chosen);
  draw_page(next_line(back_lines(3, chosen)));
  select_initial(prev_line(chosen));
}

void letter_select(int letter) {
  if (!current_doc().link_off) {
    invalid_selection();
    return;
  }
  saved_place saved = remember_place();
  first_buf();
  typed_keys[0] = '\0';
  for (std::size_t typed = 0;;) {
    typed_keys[typed++] = static_cast<char>(letter);
    typed_keys[typed] = '\0';
    const std::uint8_t* entry = find_link_entry(typed_keys);
    if (!entry) {
      show_valid_links();
      break;
    }
    if (entry[1] == 0 || typed == 2) {
      // The target is copied out first: moving the selection reads other buffers.
      const docid_t target = link_entry_target(entry);
      const std::uint32_t landing = link_entry_landing(entry);
      select_link_by_name(typed_keys);
      if (open_docid(target.data())) {
        if (landing) show_from_line(landing);
        return;
      }
      show_open_failure("Can't get document.");
      break;
    }
    letter = next_typed_letter();
  }
  restore_place(saved);
}

}  // namespace lumo
