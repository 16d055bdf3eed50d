// The message line (row 24): one notice at a time.
#pragma once

namespace lumo {

void msg_home();
void show_message(const char* text);

}  // namespace lumo
