// The bell, the short notices on the message line, and the debug pause.
#pragma once

namespace lumo {

void beep();
void invalid_key();        // "Invalid key." and a beep
void invalid_selection();  // "Invalid selection." and a beep
void end_of_document();    // "End of document."
void debug_show_key(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace lumo
