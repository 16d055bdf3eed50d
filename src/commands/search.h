// Word search (F7).
#pragma once

#include "store/text_buffers.h"

namespace lumo {

extern char search_target[65];
extern textpos search_pos;

void search_cmd();
void search_doc(const char* target);
int find_in_line(const char* target, textpos p);
void reset_search();

}  // namespace lumo
