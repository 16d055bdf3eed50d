// The push and pop rules of the history ring and the higher-document stack.
#pragma once

namespace lumo {

void push_history();
int pop_history();
void push_higher();
int pop_higher();

}  // namespace lumo
