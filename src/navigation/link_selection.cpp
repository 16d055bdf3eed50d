// Enter on the selection: the target of a choice line, or the link under a mark;
// and the show-control toggle of Alt-F8.
#include "navigation/link_selection.h"

#include <cstdio>

#include "links/choice_targets.h"
#include "links/document_loader.h"
#include "links/links_state.h"
#include "links/text_conventions.h"
#include "navigation/link_following.h"
#include "navigation/navigation_state.h"
#include "navigation/special_docs.h"
#include "rules/choice_lines.h"
#include "screen/fatal.h"
#include "screen/message_line.h"
#include "screen/notices.h"
#include "settings/settings_state.h"
#include "window/drawing.h"
#include "window/paging.h"

namespace lumo {

namespace {

// A file that does not open is named, so that the reader can tell which one is missing.
void open_bar_target(textpos line) {
  char name[63];
  if (!bar_target_name(line, name)) return;
  if (name[0] == '\0') {
    show_message("Document not found.");
  } else if (!open_docid(make_file_docid(name).data())) {
    char message[sizeof "Document not found: " + sizeof name];
    std::snprintf(message, sizeof message, "Document not found: %s", name);
    show_open_failure(message);
  }
}

void open_reference_target(textpos line) {
  const std::uint8_t* text = line_text(line);
  if (!rules::is_reference_line(text)) return;
  docid_t target{};
  std::uint32_t landing = 0;
  switch (reference_target(text, &target, &landing)) {
    case REF_NO_CR:
      fatal("select_doc: can't find doc nbr");
    case REF_BAD_NUMBER:
      show_message("Can't get document.");
      return;
    case REF_OK:
      if (!open_docid(target.data())) {
        show_open_failure("Can't get document.");
      } else if (landing) {
        show_from_line(landing);
      }
      return;
  }
}

}  // namespace

void select_cmd() {
  if (kind_has_choices()) {
    select_doc();
  } else if (kind_is_links()) {
    select_link_at_cursor();
  } else {
    invalid_key();
  }
}

void select_doc() {
  textpos line = get_sel_pos();
  if (!line) return;
  if (kind_is_bar_index()) {
    open_bar_target(line);
  } else {
    open_reference_target(line);
  }
}

void select_link_at_cursor() {
  textpos line = get_sel_pos();
  int col = get_sel_col();
  // A selection line without a mark column has no label to follow.
  if (!line || col < 0) {
    show_message("No selection.");
    return;
  }
  char name[rules::LINK_NAME_BYTES];
  copy_link_name(name, line_text(line) + col);
  golink(name);
}

void show_control_cmd() {
  if (!debug_mode) {
    invalid_key();
    return;
  }
  show_control = !show_control;
  show_message(show_control ? "show-control is on." : "show-control is off.");
}

}  // namespace lumo
