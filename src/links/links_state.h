// The links' state: the current document's kind, its link table and link labels, the
// loader's staging buffer. Written by load_doc; other folders read the kind through
// get_doc_kind, get_bar_index and the kind_is_ tests, and set it through set_doc_kind
// and set_bar_index (the history).
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

// Offset and length of the current document's link table in its first buffer;
// link_off 0: no table. Written by load_doc.
extern std::uint16_t link_off;
extern std::uint16_t link_len;
// The labels shown after "Valid links are: ", and how many links they name; built by
// build_valid_links as load_doc reads the link table.
extern char valid_links[256];
extern std::uint16_t active_links;
// The current document's kind (doc_kind_t) and whether it is a bar index file;
// written by load_doc and, from a reading state, by set_doc_kind / set_bar_index.
extern std::uint16_t doc_kind;
extern std::uint16_t bar_index;
// load_doc fills a fresh first buffer here and checks its header before a pool buffer
// is given up for it, so an unreadable document leaves the pool as it was.
extern buf staging;

// Puts every variable above back to its value at program start.
void reset_links_state();

}  // namespace lumo
