// Printing the current document (F5, Shift-F5) on a DOS printer device.
#pragma once

namespace lumo {

void print_plain();
void print_full();
void print_doc();

}  // namespace lumo
