// Making a document current: its first buffer, its header, its kind and link table.
#pragma once

#include <cstdint>

namespace lumo {

enum doc_kind_t : std::uint16_t { DOC_PLAIN = 1, DOC_LINKS = 2, DOC_INDEX = 3, DOC_LIST = 4 };

// Makes the document current: 1, or 0 when it does not open or its header cannot be
// read from its first buffer (then nothing at all has changed).
int load_doc(const std::uint8_t* docid);
// The current document's kind (doc_kind_t) and bar index flag, as the store keeps them.
std::uint16_t get_doc_kind();
std::uint16_t get_bar_index();
int kind_is_plain();
int kind_is_links();
int kind_is_index();
int kind_is_list();
int kind_has_choices();
int kind_is_bar_index();
int cur_is_file();

}  // namespace lumo
