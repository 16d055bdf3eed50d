// Choosing a link: Enter on the selection, letter labels, index jumps, show-control.
#pragma once

#include <cstdint>

namespace lumo {

extern char typed_keys[3];
extern std::uint16_t show_control;

void select_cmd();
void select_doc();
void select_link_at_cursor();
void letter_cmd(std::uint16_t key);
void index_jump(int letter);
void letter_select(int letter);
void show_control_cmd();

}  // namespace lumo
