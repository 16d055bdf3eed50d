// load_doc: making a document current from the pool or from its file, with its
// header read and checked before any of the current state changes.
#include "links/document_loader.h"

#include <cstring>

#include "links/document_header.h"
#include "links/links_state.h"
#include "links/valid_links.h"
#include "screen/char_classes.h"
#include "store/open_document.h"
#include "store/text_buffers.h"

namespace lumo {

namespace {

// Reads the document's first stretch into `staging`; 0 when it does not open.
int read_first_stretch(const std::uint8_t* docid) {
  if (!doc_open(docid)) return 0;
  fill_buf(&staging);
  return 1;
}

// Opening the refused document closed the current one's file, which its other
// buffers are read from: open it again.
void reopen_current() {
  if (!docid_equal(current_doc().docid, null_docid.data())) doc_open(current_doc().docid);
}

buf* pool_copy_of_staging() {
  buf* b = get_buf();
  b->last = staging.last;
  b->pos = staging.pos;
  b->count = staging.count;
  b->lead = '\n';
  std::memcpy(b->data, staging.data, staging.count + 1u);
  return b;
}

// The link labels and the bar mode come from the header's link table and flag, and a
// plain document with links is read in link mode.
void make_current(const std::uint8_t* docid, buf* b, doc_header h) {
  valid_links[0] = '\0';
  active_links = 0;
  if (h.bar) {
    bar_end_on();
  } else {
    bar_end_off();
  }
  if (h.link_off) build_valid_links(b->data + h.link_off);
  if (h.kind == DOC_PLAIN && active_links > 0) h.kind = DOC_LINKS;
  set_current_doc(docid, b, h);
}

}  // namespace

int load_doc(const std::uint8_t* docid) {
  if (docid_equal(docid, null_docid.data())) return 0;
  doc_header h;
  // A document held whole by one buffer is made current without touching its file.
  if (buf* whole = find_whole_buf(docid)) {
    if (!parse_header(docid, *whole, &h)) return 0;
    buf_unlink(whole);
    make_current(docid, whole, h);
    return 1;
  }
  if (!read_first_stretch(docid)) return 0;
  if (!parse_header(docid, staging, &h)) {
    reopen_current();
    return 0;
  }
  make_current(docid, pool_copy_of_staging(), h);
  return 1;
}

std::uint16_t get_doc_kind() { return current_doc().kind; }
std::uint16_t get_bar_index() { return current_doc().bar; }

int kind_is_plain() { return get_doc_kind() == DOC_PLAIN; }
int kind_is_links() { return get_doc_kind() == DOC_LINKS; }
int kind_is_index() { return get_doc_kind() == DOC_INDEX; }
int kind_is_list() { return get_doc_kind() == DOC_LIST; }
int kind_has_choices() { return get_doc_kind() == DOC_INDEX || get_doc_kind() == DOC_LIST; }
int kind_is_bar_index() { return get_doc_kind() == DOC_INDEX && get_bar_index() == 1; }
int cur_is_file() { return current_doc().docid[0] == '2'; }

}  // namespace lumo
