// The glyph table the terminal is drawn from, for UTF-8 and for other locales.
#include "platform/terminal/terminal_glyphs.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cwchar>
#include <utility>

#include "platform/cp437.h"

namespace pc::terminal {
namespace {

// Box-drawing glyphs by the lines they join, and the blocks.
constexpr std::array<std::pair<char32_t, char>, 52> line_drawing = {{
    {0x2500, 'q'}, {0x2502, 'x'}, {0x250C, 'l'}, {0x2510, 'k'}, {0x2514, 'm'}, {0x2518, 'j'},
    {0x251C, 't'}, {0x2524, 'u'}, {0x252C, 'w'}, {0x2534, 'v'}, {0x253C, 'n'}, {0x2550, 'q'},
    {0x2551, 'x'}, {0x2552, 'l'}, {0x2553, 'l'}, {0x2554, 'l'}, {0x2555, 'k'}, {0x2556, 'k'},
    {0x2557, 'k'}, {0x2558, 'm'}, {0x2559, 'm'}, {0x255A, 'm'}, {0x255B, 'j'}, {0x255C, 'j'},
    {0x255D, 'j'}, {0x255E, 't'}, {0x255F, 't'}, {0x2560, 't'}, {0x2561, 'u'}, {0x2562, 'u'},
    {0x2563, 'u'}, {0x2564, 'w'}, {0x2565, 'w'}, {0x2566, 'w'}, {0x2567, 'v'}, {0x2568, 'v'},
    {0x2569, 'v'}, {0x256A, 'n'}, {0x256B, 'n'}, {0x256C, 'n'}, {0x2580, '0'}, {0x2584, '0'},
    {0x2588, '0'}, {0x258C, '0'}, {0x2590, '0'}, {0x2591, 'a'}, {0x2592, 'a'}, {0x2593, 'a'},
    // A few signs the line-drawing set has too.
    {0x00B0, 'f'}, {0x00B1, 'g'}, {0x2264, 'y'}, {0x2265, 'z'},
}};

// Stand-ins for every glyph of the code pages above 7Fh and the PC's control pictures,
// by code point.
constexpr std::pair<char32_t, char> stand_ins[] = {
    {0x00A0, ' '}, {0x00A1, '!'}, {0x00A2, 'c'}, {0x00A3, 'L'}, {0x00A4, '*'}, {0x00A5, 'Y'},
    {0x00A6, '|'}, {0x00A7, 'S'}, {0x00A8, '"'}, {0x00A9, 'c'}, {0x00AA, 'a'}, {0x00AB, '<'},
    {0x00AC, '-'}, {0x00AD, '-'}, {0x00AE, 'R'}, {0x00AF, '-'}, {0x00B0, 'o'}, {0x00B1, '+'},
    {0x00B2, '2'}, {0x00B3, '3'}, {0x00B4, '\''}, {0x00B5, 'u'}, {0x00B6, 'P'}, {0x00B7, '.'},
    {0x00B8, ','}, {0x00B9, '1'}, {0x00BA, 'o'}, {0x00BB, '>'}, {0x00BC, '/'}, {0x00BD, '/'},
    {0x00BE, '/'}, {0x00BF, '?'}, {0x00C0, 'A'}, {0x00C1, 'A'}, {0x00C2, 'A'}, {0x00C3, 'A'},
    {0x00C4, 'A'}, {0x00C5, 'A'}, {0x00C6, 'A'}, {0x00C7, 'C'}, {0x00C8, 'E'}, {0x00C9, 'E'},
    {0x00CA, 'E'}, {0x00CB, 'E'}, {0x00CC, 'I'}, {0x00CD, 'I'}, {0x00CE, 'I'}, {0x00CF, 'I'},
    {0x00D0, 'D'}, {0x00D1, 'N'}, {0x00D2, 'O'}, {0x00D3, 'O'}, {0x00D4, 'O'}, {0x00D5, 'O'},
    {0x00D6, 'O'}, {0x00D7, 'x'}, {0x00D8, 'O'}, {0x00D9, 'U'}, {0x00DA, 'U'}, {0x00DB, 'U'},
    {0x00DC, 'U'}, {0x00DD, 'Y'}, {0x00DE, 'P'}, {0x00DF, 's'}, {0x00E0, 'a'}, {0x00E1, 'a'},
    {0x00E2, 'a'}, {0x00E3, 'a'}, {0x00E4, 'a'}, {0x00E5, 'a'}, {0x00E6, 'a'}, {0x00E7, 'c'},
    {0x00E8, 'e'}, {0x00E9, 'e'}, {0x00EA, 'e'}, {0x00EB, 'e'}, {0x00EC, 'i'}, {0x00ED, 'i'},
    {0x00EE, 'i'}, {0x00EF, 'i'}, {0x00F0, 'd'}, {0x00F1, 'n'}, {0x00F2, 'o'}, {0x00F3, 'o'},
    {0x00F4, 'o'}, {0x00F5, 'o'}, {0x00F6, 'o'}, {0x00F7, '/'}, {0x00F8, 'o'}, {0x00F9, 'u'},
    {0x00FA, 'u'}, {0x00FB, 'u'}, {0x00FC, 'u'}, {0x00FD, 'y'}, {0x00FE, 'p'}, {0x00FF, 'y'},
    {0x0102, 'A'}, {0x0103, 'a'}, {0x0104, 'A'}, {0x0105, 'a'}, {0x0106, 'C'}, {0x0107, 'c'},
    {0x010C, 'C'}, {0x010D, 'c'}, {0x010E, 'D'}, {0x010F, 'd'}, {0x0110, 'D'}, {0x0111, 'd'},
    {0x0118, 'E'}, {0x0119, 'e'}, {0x011A, 'E'}, {0x011B, 'e'}, {0x0131, 'i'}, {0x0139, 'L'},
    {0x013A, 'l'}, {0x013D, 'L'}, {0x013E, 'l'}, {0x0141, 'L'}, {0x0142, 'l'}, {0x0143, 'N'},
    {0x0144, 'n'}, {0x0147, 'N'}, {0x0148, 'n'}, {0x0150, 'O'}, {0x0151, 'o'}, {0x0154, 'R'},
    {0x0155, 'r'}, {0x0158, 'R'}, {0x0159, 'r'}, {0x015A, 'S'}, {0x015B, 's'}, {0x015E, 'S'},
    {0x015F, 's'}, {0x0160, 'S'}, {0x0161, 's'}, {0x0162, 'T'}, {0x0163, 't'}, {0x0164, 'T'},
    {0x0165, 't'}, {0x016E, 'U'}, {0x016F, 'u'}, {0x0170, 'U'}, {0x0171, 'u'}, {0x0179, 'Z'},
    {0x017A, 'z'}, {0x017B, 'Z'}, {0x017C, 'z'}, {0x017D, 'Z'}, {0x017E, 'z'}, {0x0192, 'f'},
    {0x02C7, 'v'}, {0x02D8, 'u'}, {0x02D9, '.'}, {0x02DB, ','}, {0x02DD, '"'}, {0x0393, 'G'},
    {0x0398, 'O'}, {0x03A3, 'S'}, {0x03A6, 'F'}, {0x03A9, 'O'}, {0x03B1, 'a'}, {0x03B4, 'd'},
    {0x03B5, 'e'}, {0x03C0, 'p'}, {0x03C3, 's'}, {0x03C4, 't'}, {0x03C6, 'f'}, {0x0401, 'E'},
    {0x0404, 'E'}, {0x0407, 'I'}, {0x040E, 'U'}, {0x0410, 'A'}, {0x0411, 'B'}, {0x0412, 'V'},
    {0x0413, 'G'}, {0x0414, 'D'}, {0x0415, 'E'}, {0x0416, 'Z'}, {0x0417, 'Z'}, {0x0418, 'I'},
    {0x0419, 'J'}, {0x041A, 'K'}, {0x041B, 'L'}, {0x041C, 'M'}, {0x041D, 'N'}, {0x041E, 'O'},
    {0x041F, 'P'}, {0x0420, 'R'}, {0x0421, 'S'}, {0x0422, 'T'}, {0x0423, 'U'}, {0x0424, 'F'},
    {0x0425, 'H'}, {0x0426, 'C'}, {0x0427, 'C'}, {0x0428, 'S'}, {0x0429, 'S'}, {0x042A, '"'},
    {0x042B, 'Y'}, {0x042C, '\''}, {0x042D, 'E'}, {0x042E, 'U'}, {0x042F, 'A'}, {0x0430, 'a'},
    {0x0431, 'b'}, {0x0432, 'v'}, {0x0433, 'g'}, {0x0434, 'd'}, {0x0435, 'e'}, {0x0436, 'z'},
    {0x0437, 'z'}, {0x0438, 'i'}, {0x0439, 'j'}, {0x043A, 'k'}, {0x043B, 'l'}, {0x043C, 'm'},
    {0x043D, 'n'}, {0x043E, 'o'}, {0x043F, 'p'}, {0x0440, 'r'}, {0x0441, 's'}, {0x0442, 't'},
    {0x0443, 'u'}, {0x0444, 'f'}, {0x0445, 'h'}, {0x0446, 'c'}, {0x0447, 'c'}, {0x0448, 's'},
    {0x0449, 's'}, {0x044A, '"'}, {0x044B, 'y'}, {0x044C, '\''}, {0x044D, 'e'}, {0x044E, 'u'},
    {0x044F, 'a'}, {0x0451, 'e'}, {0x0454, 'e'}, {0x0457, 'i'}, {0x045E, 'u'}, {0x2017, '='},
    {0x2022, '*'}, {0x203C, '!'}, {0x207F, 'n'}, {0x20A7, 'P'}, {0x2116, 'N'}, {0x2190, '<'},
    {0x2191, '^'}, {0x2192, '>'}, {0x2193, 'v'}, {0x2194, '-'}, {0x2195, '|'}, {0x21A8, '|'},
    {0x2219, '.'}, {0x221A, 'v'}, {0x221E, '8'}, {0x221F, 'L'}, {0x2229, 'n'}, {0x2248, '~'},
    {0x2261, '='}, {0x2264, '<'}, {0x2265, '>'}, {0x2302, '^'}, {0x2310, '-'}, {0x2320, '|'},
    {0x2321, '|'}, {0x25A0, '#'}, {0x25AC, '-'}, {0x25B2, '^'}, {0x25BA, '>'}, {0x25BC, 'v'},
    {0x25C4, '<'}, {0x25CB, 'o'}, {0x25D8, '#'}, {0x25D9, '#'}, {0x263A, 'o'}, {0x263B, 'o'},
    {0x263C, '*'}, {0x2640, '*'}, {0x2642, '*'}, {0x2660, '*'}, {0x2663, '*'}, {0x2665, '*'},
    {0x2666, '*'}, {0x266A, 'd'}, {0x266B, 'd'},
};

// A lambda fills the table during static initialisation, so a lookup before the first
// choose_terminal_glyphs call already finds Unicode, in step with glyphs_are_utf8 starting as
// true. Only `character` is set; `attributes` keeps its A_NORMAL default.
std::array<TerminalGlyph, 256> glyphs = [] {
  std::array<TerminalGlyph, 256> unicode{};
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b)
    unicode[b].character = static_cast<wchar_t>(cp437_to_unicode(static_cast<std::uint8_t>(b)));
  return unicode;
}();

// Whether the locale in force can write this glyph (in a single-byte Latin locale, é).
bool glyphs_are_utf8 = true;

// The C library answers by trying the conversion, so the result follows the LC_CTYPE locale at the
// moment of the call: setlocale has to come before the table is built. It tells whether the
// character can be encoded, not whether the terminal's font has it.
bool locale_can_show(char32_t glyph) {
  char bytes[MB_LEN_MAX];
  // A fresh state for each call, so that a failed conversion or a shift state left by one glyph
  // cannot affect the answer for the next.
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(glyph), &state) != static_cast<std::size_t>(-1);
}

// The order of the cases decides the result. Line drawing comes before the locale test, so a glyph
// that has both goes to the terminal's own set: 0x00B0 becomes 'f' with A_ALTCHARSET even in a
// Latin-1 locale that could encode it. 0x00E9 has no line-drawing letter, so it stays itself in
// Latin-1 and becomes 'e' in an ASCII-only locale.
TerminalGlyph glyph_for_locale(char32_t glyph) {
  TerminalGlyph shown;
  if (glyph < 0x80) {
    shown.character = static_cast<wchar_t>(glyph);
  } else if (const auto letter = line_drawing_letter(glyph)) {
    shown.character = static_cast<wchar_t>(*letter);
    // The writer tests this flag to wrap the character in the strings that enter and leave line
    // drawing; without it a horizontal line would come out as a plain 'q'.
    shown.attributes = A_ALTCHARSET;
  } else if (locale_can_show(glyph)) {
    shown.character = static_cast<wchar_t>(glyph);
  } else {
    shown.character = static_cast<wchar_t>(ascii_stand_in(glyph));
  }
  return shown;
}

}  // namespace

// A plain scan, so the entries of line_drawing may stand in any order. Several glyphs share a
// letter: 0x250C and 0x2554 both give 'l'.
std::optional<char> line_drawing_letter(char32_t glyph) {
  for (const auto& [code, letter] : line_drawing)
    if (code == glyph) return letter;
  return std::nullopt;
}

// This is a binary search, so stand_ins must stay sorted by rising code point; an entry added out
// of order could make itself or its neighbours come out as '?'.
char ascii_stand_in(char32_t glyph) {
  // The table starts at 0x00A0, so without this line an ASCII letter would find no entry and turn
  // into '?'.
  if (glyph < 0x80) return static_cast<char>(glyph);
  const auto* end = std::end(stand_ins);
  const auto* found = std::lower_bound(std::begin(stand_ins), end, glyph,
                                       [](const auto& entry, char32_t u) { return entry.first < u; });
  // lower_bound stops at the first entry not below the glyph, which need not be the glyph itself:
  // 0x2588 lands on 0x25A0 and gives '?'. The test against `end` comes first because a glyph above
  // the last entry, 0x266B, leaves nothing to read.
  return found != end && found->first == glyph ? found->second : '?';
}

// Call this before TerminalWriter::start, which copies each entry's text into its own tables: a
// later change of locale or code page reaches the screen only once the writer is started again.
void choose_terminal_glyphs(bool utf8) {
  glyphs_are_utf8 = utf8;
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(b));
    glyphs[b] = utf8 ? TerminalGlyph{static_cast<wchar_t>(glyph), A_NORMAL} : glyph_for_locale(glyph);
  }
}

// A byte cannot index past the 256 entries, so no range check is needed.
TerminalGlyph terminal_glyph(std::uint8_t byte) { return glyphs[byte]; }

// The writer asks this first: when true it encodes the character as UTF-8 itself, without looking
// at the entry's attributes or the locale.
bool terminal_glyphs_are_utf8() { return glyphs_are_utf8; }

}  // namespace pc::terminal
