// The text writer's byte classes: setting them up, the '|' switch of bar index
// documents, and the "does this text hold c before its end" test.
#pragma once

namespace lumo {

void init_char_class();
// '|' ends a text in a bar index document (on) and is plain text otherwise (off).
void bar_end_on();
void bar_end_off();
int contains_before_end(int c, const char* text);

}  // namespace lumo
