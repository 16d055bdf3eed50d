// The glyphs drawn for video memory bytes and the way back from typed Unicode: every
// byte the terminal shows must come back as the same byte when it is typed.
#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace pc {
namespace {

TEST(Cp437Glyphs, EveryShownGlyphTypesBackAsItsByte) {
  for (int b = 0x01; b <= 0xFE; ++b) {
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(b));
    const auto back = unicode_to_cp437(glyph);
    ASSERT_TRUE(back.has_value()) << std::hex << b;
    EXPECT_EQ(*back, b) << std::hex << b << " shows as U+" << static_cast<unsigned>(glyph);
  }
}

TEST(Cp437Glyphs, NulAndFfShowBlankAndControlsShowPictures) {
  EXPECT_EQ(cp437_to_unicode(0x00), U' ');
  EXPECT_EQ(cp437_to_unicode(0xFF), U' ');
  EXPECT_EQ(cp437_to_unicode(0x01), U'☺');
  EXPECT_EQ(cp437_to_unicode(0x1B), U'←');
  EXPECT_EQ(cp437_to_unicode(0x7F), U'⌂');
  EXPECT_EQ(cp437_to_unicode(0xB3), U'│');
  EXPECT_EQ(cp437_to_unicode(0xFE), U'■');
  EXPECT_FALSE(unicode_to_cp437(U'€').has_value());
}

}  // namespace
}  // namespace pc
