// Reading states taken and shown again, entering a document with the move recorded,
// and the two commands that go back: previous document (F6, '-') and menu (Esc, '+').
#include "navigation/history.h"

#include "links/document_loader.h"
#include "navigation/history_rings.h"
#include "navigation/navigation_state.h"
#include "screen/fatal.h"
#include "screen/message_line.h"
#include "store/docid.h"
#include "store/text_buffers.h"
#include "window/drawing.h"
#include "window/line_selection.h"
#include "window/link_highlight.h"
#include "window/paging.h"
#include "window/reading_restart.h"
#include "window/window_geometry.h"
#include "window/window_state.h"

namespace lumo {

void take_state() {
  docid_copy(cur_state.docid, current_doc().docid);
  cur_state.kind = get_doc_kind();
  cur_state.bar = get_bar_index();
  cur_state.view = win_view;
}

namespace {

// Link mode paints the saved link again, line mode the saved choice line; a plain
// document has no selection.
void repaint_selection(const window_view& saved) {
  if (kind_is_links()) {
    highlight_link(saved.sel_pos, saved.sel_col);
  } else if (kind_has_choices()) {
    select_line(saved.sel_pos);
  }
}

bool text_goes_on_below_window() { return next_line(get_bottom()) != 0; }

}  // namespace

void restore_state() {
  const reading_state saved = cur_state;
  reading_restarted();

  restore_window_state(saved.view);
  set_doc_mode(saved.kind, saved.bar);
  draw_page(saved.view.top_pos);
  repaint_selection(saved.view);
}

int enter_doc(const std::uint8_t* docid) {
  // The caller's docid may live in cur_state, which take_state overwrites.
  docid_t target;
  docid_copy(target.data(), docid);

  take_state();
  if (!load_doc(target.data())) return 0;
  push_history();
  push_higher();
  key_home();
  take_state();
  if ((kind_is_plain() || kind_is_links()) && text_goes_on_below_window())
    show_message("PgDn for more...");
  return 1;
}

void previous_cmd() {
  if (!pop_history()) {
    show_message("No previous document.");
    return;
  }
  const reading_state target = cur_state;
  take_state();
  push_higher();
  cur_state = target;
  if (!load_doc(cur_state.docid)) fatal("can't get previous document.");
  restore_state();
  show_message("Previous document.");
}

void menu_cmd() {
  // States popped on the way to the nearest link-mode document are dropped; with an
  // empty stack the target stays the current document as it was on arrival.
  while (pop_higher()) {
    if (cur_state.kind == DOC_LINKS) break;
  }
  const reading_state target = cur_state;
  take_state();
  if (!load_doc(target.docid)) fatal("can't get menu.");
  push_history();
  cur_state = target;
  restore_state();
  show_message("");
}

}  // namespace lumo
