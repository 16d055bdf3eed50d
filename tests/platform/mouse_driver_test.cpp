// The mouse driver (interrupt 33h) and the DOS idle call (2Fh, AX=1680h) on the scripted
// PC: no mouse unless the machine has one; presses and wheel notches counted between
// the program's calls and cleared by them; positions in eight units a cell.
#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"

namespace {

pc::Regs mouse_call(std::uint8_t function, std::uint8_t bl = 0) {
  pc::Regs in, out;
  in.al = function;
  in.bl = bl;
  pc::int86(0x33, in, out);
  return out;
}

void idle() {
  pc::Regs in, out;
  in.ah = 0x16;
  in.al = 0x80;
  pc::int86(0x2F, in, out);
  EXPECT_EQ(out.al, 0) << "the idle call is supported";
}

pc::ScriptedBackend& machine_with_mouse(bool mouse) {
  pc::MachineConfig config;
  config.mouse = mouse;
  return pc::ScriptedBackend::install(config);
}

TEST(MouseDriver, ResetFindsAMouseOnlyWhereTheMachineHasOne) {
  machine_with_mouse(false);
  EXPECT_EQ(mouse_call(0x00).ax(), 0);
  machine_with_mouse(true);
  const pc::Regs found = mouse_call(0x00);
  EXPECT_EQ(found.ax(), 0xFFFF);
  EXPECT_EQ(found.bx(), 3) << "three buttons";
}

TEST(MouseDriver, PressesAreCountedUntilAskedFor) {
  pc::ScriptedBackend& pc = machine_with_mouse(true);
  mouse_call(0x00);
  pc.click(3, 10);
  pc.click(5, 20);
  pc.mouse({pc::MouseEvent::Kind::press, 1, 7, 1, 0});
  for (int i = 0; i < 5; ++i) idle();
  const pc::Regs left = mouse_call(0x05, 0);
  EXPECT_EQ(left.bx(), 2);
  EXPECT_EQ(left.cx(), 20 * 8) << "where the last press was";
  EXPECT_EQ(left.dx(), 5 * 8);
  EXPECT_EQ(left.ax(), 0x02) << "the right button is down, the left is up";
  EXPECT_EQ(mouse_call(0x05, 0).bx(), 0) << "asking clears the count";
  EXPECT_EQ(mouse_call(0x05, 1).bx(), 1);
  const pc::Regs state = mouse_call(0x03);
  EXPECT_EQ(state.bl, 0x02);
  EXPECT_EQ(state.cx(), 1 * 8);
  EXPECT_EQ(state.dx(), 7 * 8);
}

TEST(MouseDriver, TheWheelCountsNotchesSignedInOneByte) {
  pc::ScriptedBackend& pc = machine_with_mouse(true);
  mouse_call(0x00);
  pc.wheel(-2);
  pc.wheel(-1);
  idle();
  idle();
  EXPECT_EQ(static_cast<std::int8_t>(mouse_call(0x03).bh), -3);
  EXPECT_EQ(mouse_call(0x03).bh, 0) << "asking clears the count";
  pc.wheel(200);
  idle();
  EXPECT_EQ(static_cast<std::int8_t>(mouse_call(0x03).bh), 127);
  EXPECT_EQ(static_cast<std::int8_t>(mouse_call(0x03).bh), 73) << "the rest on the next call";
}

// Before the program resets the driver, what the mouse does is not taken.
TEST(MouseDriver, NothingCountsBeforeTheReset) {
  pc::ScriptedBackend& pc = machine_with_mouse(true);
  pc.click(1, 1);
  idle();
  idle();
  mouse_call(0x00);
  EXPECT_EQ(mouse_call(0x05, 0).bx(), 0);
}

TEST(MouseDriver, IdlingMakesAPressedKeyReadyAndEndsAnEmptyScript) {
  pc::ScriptedBackend& pc = machine_with_mouse(true);
  pc.press('x');
  EXPECT_FALSE(pc.key_ready()) << "a pressed key waits for a blocking read";
  idle();
  EXPECT_TRUE(pc.key_ready());
  EXPECT_EQ(pc.wait_key() & 0xFF, 'x');
  EXPECT_THROW(idle(), pc::ScriptEnd);
}

}  // namespace
