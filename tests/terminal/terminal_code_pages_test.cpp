// The national code pages: each table, the selection that the glyphs and typed
// characters follow, and the numbers refused.
#include <gtest/gtest.h>

#include <set>

#include "codepages/code_pages.h"
#include "platform/cp437.h"

namespace pc {
namespace {

// The same byte is looked up in several tables, so a lookup in the wrong one shows: 0x9B is ¢ in
// 437 but ø in 850.
TEST(CodePages, EachTableHasOneGlyphPerByteAndItsKnownLetters) {
  struct Letter {
    int code_page;
    std::uint8_t byte;
    char32_t glyph;
  };
  const Letter letters[] = {
      {437, 0x82, U'é'}, {437, 0x9B, U'¢'}, {437, 0xE1, U'ß'}, {437, 0xC4, U'─'},
      {850, 0x82, U'é'}, {850, 0x9B, U'ø'}, {850, 0xB5, U'Á'}, {850, 0xD5, U'ı'},
      {852, 0xA5, U'ą'}, {852, 0x9F, U'č'}, {852, 0x88, U'ł'}, {852, 0xC4, U'─'},
      {866, 0x80, U'А'}, {866, 0x9F, U'Я'}, {866, 0xE0, U'р'}, {866, 0xF0, U'Ё'},
  };
  for (const Letter& l : letters)
    EXPECT_EQ(codepages::upper_half_glyph(l.code_page, l.byte), l.glyph)
        << l.code_page << " " << std::hex << static_cast<int>(l.byte);
  for (int code_page : {437, 850, 852, 866}) {
    std::set<char32_t> glyphs;
    for (int b = 0x80; b <= 0xFE; ++b)
      glyphs.insert(codepages::upper_half_glyph(code_page, static_cast<std::uint8_t>(b)));
    // A set drops duplicates, so 127 entries for the 127 bytes 0x80 to 0xFE mean that no two share
    // a glyph. 0xFF stays out of the count.
    EXPECT_EQ(glyphs.size(), 127u) << code_page << ": a glyph given to two bytes";
  }
}

TEST(CodePages, OnlyNumbersWithATableAreTaken) {
  EXPECT_EQ(codepages::parse_code_page("850"), std::optional<int>(850));
  EXPECT_EQ(codepages::parse_code_page("437"), std::optional<int>(437));
  // The whole string has to be the number: a further digit, a trailing blank, a prefix or a sign
  // spoils it. 1252 is well formed and is refused for having no table.
  for (const char* refused : {"", "8500", "850 ", "cp850", "-850", "0850x", "1252", "999999"})
    EXPECT_FALSE(codepages::parse_code_page(refused).has_value()) << refused;
}

// The selection is state shared by the whole process. The test expects to find 437 and puts it
// back at the end, so tests that run later see the same start.
TEST(CodePages, TheSelectionChangesTheUpperHalfAndTypingFollowsIt) {
  EXPECT_EQ(selected_code_page(), 437);
  ASSERT_TRUE(select_code_page(866));
  EXPECT_EQ(cp437_to_unicode(0x80), U'А');
  EXPECT_EQ(cp437_to_unicode(0x41), U'A');   // the lower half is the PC's own
  EXPECT_EQ(cp437_to_unicode(0x01), U'☺');
  EXPECT_EQ(unicode_to_cp437(U'Я'), std::optional<std::uint8_t>(0x9F));
  // é has a byte in 437 but none in 866, so the way back must search the selected table.
  EXPECT_FALSE(unicode_to_cp437(U'é').has_value());
  for (int b = 0x01; b <= 0xFF; ++b) {  // every glyph shown types back as its byte
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(b));
    // Several bytes may show as a blank, but a typed blank can come back as one byte at most.
    if (glyph == U' ') continue;
    EXPECT_EQ(unicode_to_cp437(glyph), std::optional<std::uint8_t>(b)) << std::hex << b;
  }
  // A number without a table changes nothing.
  EXPECT_FALSE(select_code_page(1252));
  EXPECT_EQ(selected_code_page(), 866);
  ASSERT_TRUE(select_code_page(437));
  EXPECT_EQ(cp437_to_unicode(0x80), U'Ç');
}

}  // namespace
}  // namespace pc
