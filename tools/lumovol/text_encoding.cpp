// UTF-8 <-> code page 437 for sources and for printing documents.
#include "text_encoding.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace lumovol {
namespace {

// The smallest code point each length of sequence may hold (1 to 4 bytes): a longer
// form of a smaller one would let C0 8A pass for a line feed past every check of bytes.
constexpr long SMALLEST_OF_LENGTH[] = {0, 0x80, 0x800, 0x10000};
constexpr long LARGEST_CODE_POINT = 0x10FFFF;
constexpr long FIRST_SURROGATE = 0xD800, LAST_SURROGATE = 0xDFFF;

// Decodes one code point at s[i] and advances i past it; -1 for malformed input:
// a bad lead or continuation byte, an overlong form, a surrogate, or a number past
// 10FFFFh.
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
  if (cp < SMALLEST_OF_LENGTH[extra] || cp > LARGEST_CODE_POINT || (cp >= FIRST_SURROGATE && cp <= LAST_SURROGATE))
    return -1;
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
  // Every character that cannot be converted is named, so that one run shows them all.
  std::vector<std::string> unmapped;
  bool malformed = false;
  for (std::size_t i = 0; i < utf8.size();) {
    long cp = decode_utf8(utf8, i);
    if (cp < 0) {
      malformed = true;
      ++i;
      continue;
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
      unmapped.emplace_back(hex);
      continue;
    }
    out += static_cast<char>(*b);
  }
  if (unmapped.empty() && !malformed) return out;
  std::string text;
  if (!unmapped.empty()) {
    text = unmapped.size() == 1 ? "character " : "characters ";
    for (std::size_t k = 0; k < unmapped.size(); ++k) text += (k ? ", " : "") + unmapped[k];
    const std::string code_page = "code page " + std::to_string(pc::selected_code_page());
    text += (unmapped.size() == 1 ? " has no " : " have no ") + code_page + " form";
  }
  if (malformed) text += std::string(text.empty() ? "" : "; ") + "malformed UTF-8";
  *problem = text;
  return std::nullopt;
}

std::string cp437_to_utf8(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) out += pc::utf8_encode(pc::cp437_to_unicode(b));
  return out;
}

std::string cp437_to_source(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    const char32_t glyph = pc::cp437_to_unicode(b);
    if (b == 0)
      out += '\0';
    else if (b == BYTE_FF && glyph == U' ')
      out += pc::utf8_encode(NO_BREAK_SPACE);
    else if (pc::unicode_to_cp437(glyph) == b)
      out += pc::utf8_encode(glyph);
    else
      // A control code whose glyph the code page also has among its letters (850's
      // pilcrow at 14h and F4h): the glyph reads back as the letter, so the code goes
      // as itself.
      out += static_cast<char>(b);
  }
  return out;
}

}  // namespace lumovol
