// The navigation's state: the current reading state and the two rings of reading
// states, the history of documents left (F6) and the higher-document stack (Esc),
// written by take_state and the push and pop functions of the rings; the link label
// being typed and the show-control switch, written by the link commands.
#pragma once

#include <cstdint>

#include "navigation/state_ring.h"
#include "store/text_buffers.h"
#include "window/window_state.h"

namespace lumo {

// Everything needed to show a document again as it was left: which document, the kind
// and bar mode it was shown in (a file may read otherwise when it is loaded again), and
// the window's view of it.
struct reading_state {
  std::uint8_t docid[64];
  std::uint16_t kind;
  std::uint16_t bar;
  window_view view;
};

inline constexpr int RING_SIZE = 20;

// The state taken last (take_state), or the one a pop gave back.
extern reading_state cur_state;
using reading_ring = StateRing<reading_state, RING_SIZE>;
// The history of documents left; written by push_history and pop_history.
extern reading_ring history_ring;
// The higher-document stack; written by push_higher and pop_higher.
extern reading_ring higher_ring;

// The link label typed so far, NUL-terminated; written by letter_cmd.
extern char typed_keys[3];
// The show-control switch; flipped by show_control_cmd (Alt-F8, in debug mode).
extern std::uint16_t show_control;

// Puts every variable above back to its value at program start.
void reset_navigation_state();

}  // namespace lumo
