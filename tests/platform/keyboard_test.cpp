// Keys through the BIOS (16h) and DOS (08h, 0Bh), the key words of the scripted
// keyboard, the clock, and the printer status (17h).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"

namespace {

// Issues one interrupt with only AH chosen and hands back the output registers. Tests queue keys
// on the backend first, then use this to read or poll them, so the order of calls decides what
// each one sees.
pc::Regs call(int intno, std::uint8_t ah) {
  pc::Regs in;
  in.ah = ah;
  pc::Regs out;
  pc::int86(intno, in, out);
  return out;
}

TEST(KeyWords, CharacterKeysCarryTheirScanCodesAndExtendedKeysHaveNoCharacter) {
  struct Case {
    std::uint16_t key_code, word;
  };
  // The high byte is the scan code and the low byte the character: 'a' and 'A' share scan 1Eh but
  // differ below it. Codes from 0x100 up carry only a scan code, so 0x13B becomes 0x3B00. 0xE1 has
  // a character but scan code 0.
  const Case cases[] = {
      {0x0D, 0x1C0D}, {0x1B, 0x011B}, {0x08, 0x0E08}, {0x09, 0x0F09}, {' ', 0x3920},
      {'a', 0x1E61},  {'A', 0x1E41},  {'q', 0x1071},  {'m', 0x326D},  {'1', 0x0231},
      {'0', 0x0B30},  {'-', 0x0C2D},  {'+', 0x0D2B},  {0x13B, 0x3B00}, {0x151, 0x5100},
      {0x12D, 0x2D00}, {0xE1, 0x00E1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::bios_word_for(c.key_code), c.word) << std::hex << c.key_code;
  }
}

TEST(KeyboardBios, ReadGivesScanInAhAndCharacterInAl) {
  auto& keys = pc::ScriptedBackend::install();
  keys.press(0x0D);
  keys.press(0x148);
  const pc::Regs enter = call(0x16, 0x00);
  EXPECT_EQ(enter.ah, 0x1C);
  EXPECT_EQ(enter.al, 0x0D);
  const pc::Regs up = call(0x16, 0x00);
  EXPECT_EQ(up.ah, 0x48);
  EXPECT_EQ(up.al, 0x00);
  // Reading past the end of the script throws instead of waiting for a key that would never come.
  EXPECT_THROW(call(0x16, 0x00), pc::ScriptEnd);
}

TEST(DosRead, ExtendedKeyComesAsZeroThenItsScanCode) {
  auto& keys = pc::ScriptedBackend::install();
  keys.press(0x13B);
  keys.press('x');
  EXPECT_EQ(call(0x21, 0x08).al, 0x00);
  // The first read already took the whole F1 key off the script, leaving only 'x'; its scan code
  // is held back for the next read.
  EXPECT_EQ(keys.keys_left(), 1u);
  EXPECT_EQ(call(0x21, 0x0B).al, 0xFF);  // the scan code is still waiting
  EXPECT_EQ(call(0x21, 0x08).al, 0x3B);
  EXPECT_EQ(call(0x21, 0x08).al, 'x');
}

TEST(DosCharacterWaiting, PressedKeysAreNotSeenByPollsButTypeAheadIs) {
  auto& keys = pc::ScriptedBackend::install();
  keys.press('a');
  // A pressed key is delivered to a read but stays hidden from polls, so code that checks for
  // interruption is not stopped by keys meant for later.
  EXPECT_EQ(call(0x21, 0x0B).al, 0x00);
  EXPECT_EQ(call(0x16, 0x01).al, 0);
  EXPECT_EQ(call(0x21, 0x08).al, 'a');
  // The 2 is the number of polls that still find nothing: two return 00h and the third FFh.
  keys.type_ahead('b', 2);
  EXPECT_EQ(call(0x21, 0x0B).al, 0x00);
  EXPECT_EQ(call(0x21, 0x0B).al, 0x00);
  EXPECT_EQ(call(0x21, 0x0B).al, 0xFF);
  // AL is a waiting flag here, not the character, and polling consumes nothing: the read below
  // still gets 'b'.
  EXPECT_EQ(call(0x16, 0x01).al, 1);
  EXPECT_EQ(call(0x21, 0x08).al, 'b');
  EXPECT_EQ(call(0x21, 0x0B).al, 0x00);
}

TEST(DosClock, StartsAtNoonAndAdvancesOneHundredthPerReading) {
  auto& keys = pc::ScriptedBackend::install();
  const pc::Regs first = call(0x21, 0x2C);
  EXPECT_EQ(first.ch, 12);
  EXPECT_EQ(first.cl, 0);
  EXPECT_EQ(first.dh, 0);
  EXPECT_EQ(first.dl, 0);
  EXPECT_EQ(call(0x21, 0x2C).dl, 1);
  // A reading returns the current time and then steps it, so 23:59:59.99 is seen once before the
  // carry runs through all four fields to 0:00:00.00.
  keys.set_time({23, 59, 59, 99});
  const pc::Regs before_midnight = call(0x21, 0x2C);
  EXPECT_EQ(before_midnight.ch, 23);
  const pc::Regs midnight = call(0x21, 0x2C);
  EXPECT_EQ(midnight.ch, 0);
  EXPECT_EQ(midnight.cl, 0);
  EXPECT_EQ(midnight.dh, 0);
  EXPECT_EQ(midnight.dl, 0);
}

TEST(DosConsole, WriteCharacterBelRingsTheBell) {
  auto& keys = pc::ScriptedBackend::install();
  pc::Regs in;
  in.ah = 0x02;
  in.dl = 0x07;
  pc::Regs out;
  pc::int86(0x21, in, out);
  EXPECT_EQ(keys.bells(), 1);
  // BEL is neither drawn nor moves the cursor.
  EXPECT_EQ(keys.row_text(0), std::string(80, ' '));
  EXPECT_EQ(keys.cursor_col(), 0);
}

TEST(PrinterStatus, ReadyByDefaultOtherwiseFromTheEnvironment) {
  struct Case {
    const char* setting;  // null: unset
    std::uint8_t status;
  };
  // Values are hexadecimal with or without the prefix: "18" gives 0x18, not 0x12. Text that is no
  // number falls back to the default 0x90.
  const Case cases[] = {{nullptr, 0x90}, {"0x30", 0x30}, {"18", 0x18}, {"0xD0", 0xD0}, {"junk", 0x90}};
  for (const Case& c : cases) {
    if (c.setting) setenv("LUMO_PRINTER_STATUS", c.setting, 1);
    else unsetenv("LUMO_PRINTER_STATUS");
    pc::ScriptedBackend::install();
    EXPECT_EQ(call(0x17, 0x02).ah, c.status) << (c.setting ? c.setting : "unset");
  }
  unsetenv("LUMO_PRINTER_STATUS");
}

}  // namespace
