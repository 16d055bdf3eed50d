// Decoding the codings Info files declare into UTF-8.
#include "info_coding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "lower_case.h"
#include "platform/cp437.h"

namespace infoconv {
namespace {

// ISO-8859-15 differs from ISO-8859-1 in eight places.
constexpr std::array<std::pair<std::uint8_t, char32_t>, 8> kLatin9 = {{
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
}};

// The length of a well-formed UTF-8 sequence at s[i] (shortest form, no surrogates,
// at most U+10FFFF), or 0.
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[i + k]); };
  const std::uint8_t c = b(0);
  std::size_t n = 0;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) n = 3;
  else if (c >= 0xF0 && c <= 0xF4) n = 4;
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((b(k) & 0xC0) != 0x80) return 0;
  if (c == 0xE0 && b(1) < 0xA0) return 0;
  if (c == 0xED && b(1) >= 0xA0) return 0;
  if (c == 0xF0 && b(1) < 0x90) return 0;
  if (c == 0xF4 && b(1) >= 0x90) return 0;
  return n;
}

// Where the run of ASCII from i ends: eight bytes are tested at a time.
std::size_t ascii_run_end(std::string_view s, std::size_t i) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  while (i + 8 <= s.size()) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, sizeof word);
    if (word & kHighBits) break;
    i += 8;
  }
  while (i < s.size() && static_cast<std::uint8_t>(s[i]) < 0x80) ++i;
  return i;
}

}  // namespace

Coding coding_named(const std::string& given) {
  const std::string name = lower_case(given);
  if (name == "utf-8" || name == "utf8" || name == "utf-8-unix") return Coding::utf8;
  if (name == "iso-8859-1" || name == "iso8859-1" || name == "latin-1" || name == "latin1" ||
      name == "iso-latin-1")
    return Coding::latin1;
  if (name == "iso-8859-15" || name == "iso8859-15" || name == "latin-9" || name == "latin9" ||
      name == "iso-latin-9")
    return Coding::latin9;
  return Coding::undeclared;
}

std::string to_utf8(std::string_view bytes, Coding coding) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t i = 0; i < bytes.size();) {
    const std::uint8_t c = static_cast<std::uint8_t>(bytes[i]);
    if (c < 0x80) {
      // A run of ASCII goes across as it is, in one piece.
      const std::size_t end = ascii_run_end(bytes, i + 1);
      out.append(bytes.data() + i, end - i);
      i = end;
      continue;
    }
    if (coding == Coding::utf8 || coding == Coding::undeclared) {
      if (const std::size_t n = utf8_sequence(bytes, i)) {
        out.append(bytes.data() + i, n);
        i += n;
        continue;
      }
    }
    char32_t u = c;
    if (coding == Coding::latin9) {
      for (const auto& [byte, code] : kLatin9)
        if (byte == c) u = code;
    }
    out += pc::utf8_encode(u);
    ++i;
  }
  return out;
}

std::string declared_coding(const std::string& main_bytes) {
  // The block is at the end, after the tag table: only the last few KB are looked at.
  constexpr std::size_t kTail = 4096;
  const std::size_t from = main_bytes.size() > kTail ? main_bytes.size() - kTail : 0;
  const std::size_t block = main_bytes.rfind("Local Variables:");
  if (block == std::string::npos || block < from) return "";
  const std::size_t at = main_bytes.find("coding:", block);
  if (at == std::string::npos) return "";
  std::size_t p = at + 7;
  while (p < main_bytes.size() && (main_bytes[p] == ' ' || main_bytes[p] == '\t')) ++p;
  std::size_t e = p;
  while (e < main_bytes.size() && main_bytes[e] != '\n' && main_bytes[e] != ' ' && main_bytes[e] != '\t' &&
         main_bytes[e] != '\r')
    ++e;
  return main_bytes.substr(p, e - p);
}

}  // namespace infoconv
