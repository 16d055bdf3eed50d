// The mouse, through the driver's calls: reset, the presses of a button since the last
// call, the wheel's notches since the last call; and the DOS idle call while waiting.
#include "screen/mouse.h"

#include <cstdint>

#include "platform/pc.h"
#include "screen/keyboard.h"
#include "screen/screen_state.h"

namespace lumo {

namespace {

constexpr int MOUSE_INT = 0x33;
constexpr int MULTIPLEX_INT = 0x2F;
constexpr int LEFT_BUTTON = 0;
constexpr int RIGHT_BUTTON = 1;
// The driver's units in text mode: eight to a character cell.
constexpr int CELL_UNITS = 8;

void release_time_slice() {
  pc::Regs in, out;
  in.ah = 0x16;
  in.al = 0x80;
  pc::int86(MULTIPLEX_INT, in, out);
}

// The presses of `button` since the last call; where the last one was.
int presses_of(int button, int* row, int* col) {
  pc::Regs in, out;
  in.al = 0x05;
  in.bl = static_cast<std::uint8_t>(button);
  pc::int86(MOUSE_INT, in, out);
  *col = out.cx() / CELL_UNITS;
  *row = out.dx() / CELL_UNITS;
  return out.bx();
}

// The wheel's notches since the last call.
int wheel_notches() {
  pc::Regs in, out;
  in.al = 0x03;
  pc::int86(MOUSE_INT, in, out);
  return static_cast<std::int8_t>(out.bh);
}

// What the mouse did since the last look, or a KEY action for nothing.
mouse_action_t take_mouse_action() {
  mouse_action_t action;
  if (presses_of(LEFT_BUTTON, &action.row, &action.col) > 0) {
    action.kind = mouse_action_t::LEFT_CLICK;
  } else if (presses_of(RIGHT_BUTTON, &action.row, &action.col) > 0) {
    action.kind = mouse_action_t::RIGHT_CLICK;
  } else if ((action.notches = wheel_notches()) != 0) {
    action.kind = mouse_action_t::WHEEL;
  }
  return action;
}

void drop_mouse_actions() {
  int row = 0, col = 0;
  presses_of(LEFT_BUTTON, &row, &col);
  presses_of(RIGHT_BUTTON, &row, &col);
  wheel_notches();
}

}  // namespace

int mouse_reset() {
  pc::Regs in, out;
  pc::int86(MOUSE_INT, in, out);
  mouse_present = out.ax() == 0xFFFF ? 1 : 0;
  return mouse_present;
}

mouse_action_t wait_key_or_mouse() {
  drop_mouse_actions();
  for (;;) {
    // Looking for a key reads the terminal, which may bring a click that came before
    // the key: the click is taken first.
    const bool key = key_waiting();
    const mouse_action_t action = take_mouse_action();
    if (key || action.kind != mouse_action_t::KEY) return action;
    release_time_slice();
  }
}

}  // namespace lumo
