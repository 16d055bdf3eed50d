// Choosing a link by its letter label, and the index jumps of bar index documents.
#pragma once

#include <cstdint>

namespace lumo {

void letter_cmd(std::uint16_t key);
void index_jump(int letter);
void letter_select(int letter);

}  // namespace lumo
