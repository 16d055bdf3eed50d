// Reading states taken and shown again, entering documents with the move recorded,
// and the two commands that go back (previous document, menu).
#pragma once

#include <cstdint>

namespace lumo {

void take_state();
void restore_state();
int enter_doc(const std::uint8_t* docid);
void previous_cmd();
void menu_cmd();

}  // namespace lumo
