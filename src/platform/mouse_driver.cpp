// Interrupt 33h, the mouse driver, and the DOS idle call of interrupt 2Fh that a program
// makes while it waits for a key or the mouse. The driver counts presses and wheel
// notches between the program's calls, as the resident driver did between its polls.
#include <array>

#include "platform/machine.h"

namespace pc {

namespace {

constexpr int BUTTONS = 3;
// The driver's coordinates in text mode: eight per character cell.
constexpr int CELL_UNITS = 8;
constexpr std::uint16_t RELEASE_TIME_SLICE = 0x1680;

struct Place {
  int row = 0, col = 0;
};

struct MouseDriver {
  bool reset = false;  // the program reset the driver and the backend has a mouse
  std::uint8_t buttons_down = 0;
  Place position;
  std::array<int, BUTTONS> presses{};
  std::array<Place, BUTTONS> last_press{};
  int wheel = 0;  // notches since the program last asked
};

MouseDriver driver;

void put_word(std::uint16_t value, std::uint8_t& low, std::uint8_t& high) {
  low = static_cast<std::uint8_t>(value & 0xFF);
  high = static_cast<std::uint8_t>(value >> 8);
}

void put_place(const Place& place, Regs& out) {
  put_word(static_cast<std::uint16_t>(place.col * CELL_UNITS), out.cl, out.ch);
  put_word(static_cast<std::uint16_t>(place.row * CELL_UNITS), out.dl, out.dh);
}

// The wheel's count is one signed byte; notches beyond it wait for the next call.
std::int8_t take_wheel() {
  const int taken = driver.wheel < -128 ? -128 : driver.wheel > 127 ? 127 : driver.wheel;
  driver.wheel -= taken;
  return static_cast<std::int8_t>(taken);
}

}  // namespace

void mouse_input(const MouseEvent& event) {
  if (!driver.reset) return;
  driver.position = {event.row, event.col};
  const bool known_button = event.button >= 0 && event.button < BUTTONS;
  const auto bit = static_cast<std::uint8_t>(known_button ? 1 << event.button : 0);
  switch (event.kind) {
    case MouseEvent::Kind::press:
      if (!known_button) return;
      driver.buttons_down |= bit;
      ++driver.presses[event.button];
      driver.last_press[event.button] = driver.position;
      break;
    case MouseEvent::Kind::release:
      driver.buttons_down &= static_cast<std::uint8_t>(~bit);
      break;
    case MouseEvent::Kind::wheel:
      driver.wheel += event.wheel;
      break;
  }
}

namespace detail {

void reset_mouse() { driver = {}; }

void mouse_services(const Regs& in, Regs& out) {
  Backend* backend = machine().backend;
  switch (in.ax()) {
    case 0x0000: {
      const bool had_mouse = driver.reset;
      driver = {};
      driver.reset = had_mouse || (backend != nullptr && backend->start_mouse());
      put_word(driver.reset ? 0xFFFF : 0, out.al, out.ah);
      put_word(driver.reset ? BUTTONS : 0, out.bl, out.bh);
      break;
    }
    case 0x0003:
      if (!driver.reset) break;
      out.bl = driver.buttons_down;
      out.bh = static_cast<std::uint8_t>(take_wheel());
      put_place(driver.position, out);
      break;
    case 0x0005: {
      if (!driver.reset || in.bx() >= BUTTONS) break;
      const int button = in.bx();
      put_word(driver.buttons_down, out.al, out.ah);
      put_word(static_cast<std::uint16_t>(driver.presses[button]), out.bl, out.bh);
      put_place(driver.last_press[button], out);
      driver.presses[button] = 0;
      break;
    }
    default:
      break;
  }
}

void multiplex_services(const Regs& in, Regs& out) {
  if (in.ax() != RELEASE_TIME_SLICE) return;
  if (Backend* backend = machine().backend) backend->release_time_slice();
  out.al = 0;
}

}  // namespace detail

}  // namespace pc
