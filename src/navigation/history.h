// Reading states, the history and the higher-document stack, entering documents.
#pragma once

#include <cstdint>

#include "store/text_buffers.h"
#include "window/window_state.h"

namespace lumo {

struct reading_state {
  win_state_t window;
  std::uint8_t docid[64];
  std::uint16_t kind;
  std::uint16_t bar;
  textpos home;
  textpos top;
  textpos sel_line;
  std::int16_t sel_col;
};

inline constexpr int RING_SIZE = 20;
extern reading_state cur_state;
extern reading_state history[RING_SIZE];
extern std::int16_t hist_count;  // -1 before the first document
extern std::uint16_t hist_next;
extern reading_state higher[RING_SIZE];
extern std::int16_t higher_count;
extern std::uint16_t higher_next;

void take_state();
void restore_state();
void push_history();
int pop_history();
void push_higher();
int pop_higher();
int enter_doc(const std::uint8_t* docid);
void previous_cmd();
void menu_cmd();

}  // namespace lumo
