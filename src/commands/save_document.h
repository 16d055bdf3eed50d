// Saving the current document into a file (F9, viewer edition).
#pragma once

#include "platform/pc.h"

namespace lumo {

void save_cmd();
void read_input(char* buffer, int size);
// Writes the document to `file`; 0 when a write failed (the message says so).
int save_doc(pc::Stream* file);
int save_put_line(pc::Stream* file);

}  // namespace lumo
