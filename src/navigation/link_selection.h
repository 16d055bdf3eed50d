// Choosing a link: Enter on the selection or at the cursor, and show-control.
#pragma once

#include <cstdint>

namespace lumo {

void select_cmd();
void select_doc();
void select_link_at_cursor();
void show_control_cmd();

}  // namespace lumo
