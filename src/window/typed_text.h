// Text typed on the message line in answer to a prompt.
#pragma once

#include <cstdint>

namespace lumo {

// Reads text typed on the message line, starting with `key` (already read), into
// buffer: echoed as typed, Backspace takes back the last character. Input ends with
// Enter or with the next key once size - 1 characters are held.
void read_typed_text(std::uint16_t key, char* buffer, int size);

}  // namespace lumo
