// The scripted backend's own services: the key script's order and the screen read-back.
#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"

namespace {

// AH is left at its default, which selects the 16h read; the result is AX, scan code above
// character.
std::uint16_t read_key() {
  pc::Regs in, out;
  pc::int86(0x16, in, out);
  return out.ax();
}

TEST(ScriptedKeys, PressTextDeliversEachCharacterInOrder) {
  auto& pc_ = pc::ScriptedBackend::install();
  pc_.press_text("Hi");
  pc_.press(0x1B);
  EXPECT_EQ(pc_.keys_left(), 3u);
  // Scan 23h above 'H' (48h).
  EXPECT_EQ(read_key(), 0x2348);
  EXPECT_EQ(read_key(), 0x1769);
  EXPECT_EQ(read_key(), 0x011B);
  EXPECT_EQ(pc_.keys_left(), 0u);
}

TEST(ScriptedScreen, RowsAndAttributesReadBackFromTheDisplayedPage) {
  auto& pc_ = pc::ScriptedBackend::install();
  // A cell is two bytes, character then attribute, so offset 3 is the attribute of column 1.
  pc::pokeb(pc::COLOR_SEG, 0, 'o');
  pc::pokeb(pc::COLOR_SEG, 2, 'k');
  pc::pokeb(pc::COLOR_SEG, 3, 0x70);
  // 24 * 160 + 158 = 3998, the last cell of the page.
  pc::pokeb(pc::COLOR_SEG, 24 * 160 + 79 * 2, 'z');
  EXPECT_EQ(pc_.row_text(0), "ok" + std::string(78, ' '));
  EXPECT_EQ(pc_.row_trimmed(0), "ok");
  EXPECT_EQ(pc_.attr_row(0).substr(0, 8), "07 70 07");
  // Eighty two-digit values with 79 spaces between them make 239 characters.
  EXPECT_EQ(pc_.attr_row(0).size(), 80u * 3 - 1);
  // Trailing blanks are dropped from each row, but leading ones stay.
  EXPECT_EQ(pc_.screen_text(), "ok" + std::string(24, '\n') + std::string(79, ' ') + "z");
  EXPECT_EQ(pc_.ch(25, 0), ' ');  // off the screen
}

}  // namespace
