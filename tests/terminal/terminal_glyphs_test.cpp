// What the terminal is sent for a byte when the locale is not UTF-8: line drawing for
// boxes, what the locale can write, and an ASCII stand-in for the rest.
#include "platform/terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/cp437.h"

namespace pc::terminal {
namespace {

// Single and double lines share a letter, so ─ and ═ both become q and the weight of the line is
// lost.
TEST(TerminalGlyphs, BoxesTakeTheLineDrawingLetterOfTheirShape) {
  const std::pair<char32_t, char> boxes[] = {
      {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'}, {U'┌', 'l'}, {U'╔', 'l'},
      {U'╕', 'k'}, {U'└', 'm'}, {U'╝', 'j'}, {U'╟', 't'}, {U'╡', 'u'}, {U'╦', 'w'},
      {U'┴', 'v'}, {U'╬', 'n'}, {U'█', '0'}, {U'▒', 'a'}, {U'°', 'f'},
  };
  for (const auto& [glyph, letter] : boxes)
    EXPECT_EQ(line_drawing_letter(glyph), std::optional<char>(letter)) << letter;
  EXPECT_FALSE(line_drawing_letter(U'é').has_value());
  // The lookup goes from the glyph to the letter: a plain q is text, although q is also the letter
  // that draws ─.
  EXPECT_FALSE(line_drawing_letter(U'q').has_value());
}

TEST(TerminalGlyphs, EveryGlyphOfEveryCodePageHasAnAsciiStandIn) {
  const std::pair<char32_t, char> stand_ins[] = {
      {U'é', 'e'}, {U'Ç', 'C'}, {U'ñ', 'n'}, {U'ą', 'a'}, {U'Ł', 'L'}, {U'Д', 'D'},
      {U'я', 'a'}, {U'Щ', 'S'}, {U'α', 'a'}, {U'Σ', 'S'}, {U'½', '/'}, {U'►', '>'},
      {U'A', 'A'}, {U'€', '?'},
  };
  for (const auto& [glyph, ascii] : stand_ins)
    EXPECT_EQ(ascii_stand_in(glyph), ascii) << static_cast<unsigned>(glyph);
  for (int code_page : {437, 850, 852, 866}) {
    ASSERT_TRUE(select_code_page(code_page));
    for (int b = 1; b < 256; ++b) {
      const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(b));
      if (glyph == U'?' || glyph == U'¿') continue;  // '?' is their own stand-in
      const bool drawn = line_drawing_letter(glyph).has_value();
      EXPECT_TRUE(drawn || ascii_stand_in(glyph) != '?')
          << code_page << ": byte " << std::hex << b << " has no stand-in";
    }
  }
  // The loop ends on 866. Left selected, it would make byte 0x82 a Cyrillic letter where the next
  // test expects é.
  select_code_page(437);
}

TEST(TerminalGlyphs, InTheCLocaleOnlyAsciiAndLineDrawingAreSent) {
  const char* before = std::setlocale(LC_CTYPE, nullptr);
  // The string setlocale returns may be overwritten by the next call, so it is copied before the
  // locale changes.
  const std::string saved = before ? before : "C";
  std::setlocale(LC_CTYPE, "C");
  choose_terminal_glyphs(false);
  EXPECT_EQ(terminal_glyph(0xC4).character, L'q');
  // Without A_ALTCHARSET the terminal would show the letter q instead of a line.
  EXPECT_EQ(terminal_glyph(0xC4).attributes, static_cast<attr_t>(A_ALTCHARSET));
  EXPECT_EQ(terminal_glyph(0x82).character, L'e');  // é
  EXPECT_EQ(terminal_glyph(0x82).attributes, static_cast<attr_t>(A_NORMAL));
  EXPECT_EQ(terminal_glyph(0x41).character, L'A');
  // Byte 0 and the upper half are included: whatever the byte, the character sent has to be ASCII.
  for (int b = 0; b < 256; ++b) EXPECT_LT(terminal_glyph(static_cast<std::uint8_t>(b)).character, 0x80);
  // The locale is still "C" here, so the argument alone brings back the real characters, now
  // without line drawing letters.
  choose_terminal_glyphs(true);
  EXPECT_EQ(terminal_glyph(0xC4).character, L'─');
  EXPECT_EQ(terminal_glyph(0x82).character, L'é');
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace pc::terminal
