// The links' state: the current document's link labels and the loader's staging
// buffer, written by load_doc. The current document itself (its kind, bar mode and link
// table) is the store's (current_doc()); load_doc hands it over with set_current_doc,
// and other folders read the kind through get_doc_kind, get_bar_index and the kind_is_
// tests.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"

namespace lumo {

// The labels shown after "Valid links are: ", and how many links they name; built by
// build_valid_links as load_doc reads the link table.
extern char valid_links[256];
extern std::uint16_t active_links;
// load_doc fills a fresh first buffer here and checks its header before a pool buffer
// is given up for it, so an unreadable document leaves the pool as it was.
extern buf staging;

// Puts every variable above back to its value at program start.
void reset_links_state();

}  // namespace lumo
