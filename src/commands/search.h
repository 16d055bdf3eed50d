// Word search (F7).
#pragma once

#include "store/text_buffers.h"

namespace lumo {

void search_cmd();
// Finds target (ASCII case ignored) from the line after search_pos and draws the page
// around the hit.
void search_doc(const char* target);
// Index in the searchable text of line p where target begins (ASCII case ignored), or
// -1. Lines of any length are searched whole.
int find_in_line(const char* target, textpos p);
void reset_search();

}  // namespace lumo
