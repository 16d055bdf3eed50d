// The text writer's byte classes: setting them up, the '|' switch of bar index
// documents, and the "does this text hold c before its end" test.
#pragma once

#include <cstddef>

namespace lumo {

void init_char_class();
// '|' ends a text in a bar index document (on) and is plain text otherwise (off).
void bar_end_on();
void bar_end_off();
int contains_before_end(int c, const char* text);

// The first place in [from, end) that is within 16 bytes of `end` or holds a byte that
// may be other than plain: a control byte, '[', '\\', ']', '|' or FAh. The class table
// decides for that byte; every byte passed over is plain whatever '|' is. All of
// [from, end) must be readable.
std::size_t skip_surely_plain(const unsigned char* bytes, std::size_t from, std::size_t end);

}  // namespace lumo
