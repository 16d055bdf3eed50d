// Printing the current document (F5, Shift-F5) on a DOS printer device.
#pragma once

#include "commands/print_layout.h"

namespace lumo {

void print_plain();
void print_full();
// Runs `job`, whose filter the command has chosen: its settings are read from
// "print.prm" first, then the whole document goes to the device they name.
void print_doc(PrintJob& job);

}  // namespace lumo
