// UTF-8 <-> code page 437 for sources and for printing documents.
#include "text_encoding.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace lumovol {
namespace {

// Decodes one code point at s[i] and advances i past it; -1 for malformed input.
long decode_utf8(const std::string& s, std::size_t& i) {
  unsigned char lead = static_cast<unsigned char>(s[i]);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size() + (extra == 0)) return -1;
  long cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) return -1;
    cp = cp << 6 | (next & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// 0xFF is drawn as a blank, so its glyph reads back as a space: sources write it as
// the no-break space, the character it stands for.
constexpr char32_t NO_BREAK_SPACE = 0xA0;
constexpr unsigned char BYTE_FF = 0xFF;

}  // namespace

std::optional<std::string> utf8_to_cp437(const std::string& utf8, std::string* problem) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    long cp = decode_utf8(utf8, i);
    if (cp < 0) {
      *problem = "malformed UTF-8";
      return std::nullopt;
    }
    // Tabs and the document's own control codes (backspace, RS, ESC) pass as bytes.
    if (cp < 0x20 || cp == 0x7F) {
      out += static_cast<char>(cp);
      continue;
    }
    auto b = pc::unicode_to_cp437(static_cast<char32_t>(cp));
    if (!b && cp == NO_BREAK_SPACE) b = BYTE_FF;
    if (!b) {
      char hex[24];
      std::snprintf(hex, sizeof hex, "U+%04lX", cp);
      *problem = std::string("character ") + hex + " has no code page 437 form";
      return std::nullopt;
    }
    out += static_cast<char>(*b);
  }
  return out;
}

std::string cp437_to_utf8(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) out += pc::utf8_encode(pc::cp437_to_unicode(b));
  return out;
}

std::string cp437_to_source(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    if (b == 0)
      out += '\0';
    else if (b == BYTE_FF)
      out += pc::utf8_encode(NO_BREAK_SPACE);
    else
      out += pc::utf8_encode(pc::cp437_to_unicode(b));
  }
  return out;
}

}  // namespace lumovol
