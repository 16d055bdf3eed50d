// Following link table entries: the key links the command loop offers keys to,
// document targets, and the two function links.
#include "navigation/link_following.h"

#include "format/volume_format.h"
#include "links/document_loader.h"
#include "links/link_table.h"
#include "links/links_state.h"
#include "navigation/history.h"
#include "navigation/special_docs.h"
#include "screen/fatal.h"
#include "screen/message_line.h"
#include "store/docid.h"
#include "store/open_document.h"
#include "store/text_buffers.h"
#include "window/paging.h"

namespace lumo {
namespace {

constexpr int EXIT_FUNCTION = 1;
constexpr int PREVIOUS_FUNCTION = 2;

}  // namespace

int has_key_link(const char* key) {
  if (!current_doc().link_off) return 0;
  saved_place saved = remember_place();
  first_buf();
  int found = find_link_entry(key) != nullptr;
  restore_place(saved);
  return found;
}

void show_open_failure(const char* usual) {
  const char* refused = open_refusal();
  show_message(refused ? refused : usual);
}

void golink(const char* key) {
  if (!current_doc().link_off) fatal("golink: internal error 1");
  saved_place saved = remember_place();
  first_buf();
  const std::uint8_t* entry = find_link_entry(key);
  if (!entry) fatal("golink: internal error 2");
  const docid_t target = link_entry_target(entry);
  const std::uint32_t landing = link_entry_landing(entry);
  // The place goes back before the link is followed: a function link that ends in
  // nothing (exit declined, no previous document) leaves the reader where it was.
  restore_place(saved);
  if (run_function_link(target.data() + 1)) return;
  if (!open_docid(target.data())) {
    show_open_failure("Can't get document.");
    return;
  }
  if (landing) show_from_line(landing);
}

int run_function_link(const std::uint8_t* target) {
  if (get_be16(target) != volume_format::kFunctionVolume) return 0;
  // The offset holds the function number negated.
  int number = static_cast<std::uint16_t>(-(get_be32(target + (volume_format::kEntryOffset - volume_format::kEntryVolume)) & 0xFFFF));
  if (number == EXIT_FUNCTION) {
    exit_cmd();
  } else if (number == PREVIOUS_FUNCTION) {
    previous_cmd();
  } else {
    fatal("Bad function number");
  }
  return 1;
}

}  // namespace lumo
