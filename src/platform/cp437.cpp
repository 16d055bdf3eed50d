// The PC character set's glyphs in the selected code page, and the way back from
// Unicode.
#include "platform/cp437.h"

#include <array>

#include "codepages/code_pages.h"

namespace pc {
namespace {

// 01h-1Fh and 7Fh are the PC's graphic glyphs, byte 00h a blank. Bytes 80h-FFh come
// from the selected code page.
constexpr std::array<char32_t, 128> lower_half = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
};

int code_page = codepages::DEFAULT_CODE_PAGE;

}  // namespace

bool select_code_page(int number) {
  if (!codepages::is_known_code_page(number)) return false;
  code_page = number;
  return true;
}

int selected_code_page() { return code_page; }

char32_t cp437_to_unicode(std::uint8_t b) {
  return b < 0x80 ? lower_half[b] : codepages::upper_half_glyph(code_page, b);
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t u) {
  if (u >= 0x20 && u < 0x7F) return static_cast<std::uint8_t>(u);
  // A blank is a space: 00h (and FFh in code page 437) are never typed as such. A glyph
  // the selected code page has among its letters (850's and 852's section and pilcrow
  // signs at F5h and F4h) is that byte, not the control code that shows the same.
  for (int b = 0x80; b <= 0xFF; ++b)
    if (cp437_to_unicode(static_cast<std::uint8_t>(b)) == u) return static_cast<std::uint8_t>(b);
  for (int b = 0x01; b < 0x80; ++b)
    if (cp437_to_unicode(static_cast<std::uint8_t>(b)) == u) return static_cast<std::uint8_t>(b);
  return std::nullopt;
}

std::string utf8_encode(char32_t u) {
  std::string out;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

}  // namespace pc
