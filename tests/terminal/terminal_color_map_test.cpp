// PC attributes to terminal colours: the colour order, brightness, background, blink.
#include "platform/terminal/color_map.h"

#include <gtest/gtest.h>

namespace pc::terminal {
namespace {

TEST(ColorMap, PcColoursTakeTheirAnsiNumbers) {
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // black blue green cyan red magenta brown grey
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(ansi_color(c), expected[c]) << c;
    const CellColors on_black = colors_for_attribute(static_cast<std::uint8_t>(c), 256);
    EXPECT_EQ(on_black.foreground, expected[c]) << c;
    EXPECT_EQ(on_black.background, 0) << c;
    const CellColors as_background = colors_for_attribute(static_cast<std::uint8_t>(c << 4), 256);
    EXPECT_EQ(as_background.background, expected[c]) << c;
    EXPECT_EQ(as_background.foreground, 0) << c;
  }
}

TEST(ColorMap, BrightForegroundIsColourEightUpOrBold) {
  const CellColors sixteen = colors_for_attribute(0x1E, 16);  // yellow on blue
  EXPECT_EQ(sixteen.foreground, 11);
  EXPECT_EQ(sixteen.background, 4);
  EXPECT_FALSE(sixteen.bold);
  const CellColors eight = colors_for_attribute(0x1E, 8);
  EXPECT_EQ(eight.foreground, 3);
  EXPECT_TRUE(eight.bold);
  EXPECT_FALSE(colors_for_attribute(0x07, 8).bold);
}

TEST(ColorMap, BitSevenBlinksAndLeavesTheBackgroundAlone) {
  const CellColors blinking = colors_for_attribute(0xCE, 256);  // blink, red bg, yellow
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(blinking.background, 1);
  EXPECT_EQ(blinking.foreground, 11);
  EXPECT_FALSE(colors_for_attribute(0x4E, 256).blink);
}

}  // namespace
}  // namespace pc::terminal
