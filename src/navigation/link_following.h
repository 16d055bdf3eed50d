// Following a link table entry: key links, document targets, function links.
#pragma once

#include <cstdint>

namespace lumo {

int has_key_link(const char* key);
void golink(const char* key);
// After a document did not open: why it was refused, when it was, else `usual`.
void show_open_failure(const char* usual);
// Runs the function of a function link (target = the entry's 6 target bytes);
// 1 if it was one, 0 if the target names a document.
int run_function_link(const std::uint8_t* target);

}  // namespace lumo
