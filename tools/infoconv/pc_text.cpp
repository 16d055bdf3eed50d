// Stand-ins for characters the PC cannot show.
#include "pc_text.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "rules/text_codes.h"

namespace infoconv {
namespace {

struct StandIn {
  char32_t code;
  const char* text;
};

constexpr std::array<StandIn, 40> kStandIns = {{
    {0x2018, "'"},   {0x2019, "'"},   {0x201A, "'"},   {0x201B, "'"},    {0x2032, "'"},
    {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""},   {0x2033, "\""},
    {0x2039, "<"},   {0x203A, ">"},   {0x2010, "-"},   {0x2011, "-"},    {0x2012, "-"},
    {0x2013, "-"},   {0x2014, "--"},  {0x2015, "--"},  {0x2212, "-"},    {0x2026, "..."},
    {0x2022, "*"},   {0x25CF, "*"},   {0x00A9, "(C)"}, {0x00AE, "(R)"},  {0x2122, "(TM)"},
    {0x20AC, "EUR"}, {0x00D7, "x"},   {0x2192, "->"},  {0x2190, "<-"},   {0x21D2, "=>"},
    {0x21D0, "<="},  {0x2194, "<->"}, {0x00A0, " "},   {0x2002, " "},    {0x2003, " "},
    {0x2009, " "},   {0x202F, " "},   {0x2605, "*"},   {0x2713, "v"},    {0xFEFF, ""},
}};

// The base letter of the Latin letters U+00C0..U+017F, '\0' where there is none.
constexpr const char* kLatinBase =
    "AAAAAAACEEEEIIII" "DNOOOOO\0OUUUUYTs"   // C0-DF (D7 x and DF sharp s handled apart)
    "aaaaaaaceeeeiiii" "dnooooo\0ouuuuyty"   // E0-FF
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg"   // 100-11F
    "GgGgHhHhIiIiIiIi" "IiJjJjKkkLlLlLlL"   // 120-13F
    "lLlNnNnNnnNnOoOo" "OoOoRrRrRrSsSsSs"   // 140-15F
    "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs";  // 160-17F

// Greek and Cyrillic letters the code page lacks, spelt in Latin letters: capitals
// from U+0391 and U+0410, small letters from U+03B1 and U+0430.
constexpr std::array<const char*, 25> kGreek = {"a", "b", "g", "d", "e", "z", "e", "th", "i", "k", "l", "m", "n",
                                                "x", "o", "p", "r", "s", "s", "t", "y", "ph", "ch", "ps", "o"};
constexpr std::array<const char*, 32> kCyrillic = {"a", "b", "v", "g", "d", "e", "zh", "z", "i", "j", "k",
                                                   "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "h",
                                                   "c", "ch", "sh", "shch", "\"", "y", "'", "e", "yu", "ya"};

std::string capitalized(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

std::optional<std::string> latin_spelling(char32_t u) {
  if (u >= 0x0391 && u <= 0x03A9 && u != 0x03A2) return capitalized(kGreek[u - 0x0391]);
  if (u >= 0x03B1 && u <= 0x03C9) return std::string(kGreek[u - 0x03B1]);
  if (u >= 0x0410 && u <= 0x042F) return capitalized(kCyrillic[u - 0x0410]);
  if (u >= 0x0430 && u <= 0x044F) return std::string(kCyrillic[u - 0x0430]);
  if (u == 0x0401) return std::string("E");
  if (u == 0x0451) return std::string("e");
  return std::nullopt;
}

}  // namespace

char32_t next_code_point(std::string_view s, std::size_t* i) {
  const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[*i + k]); };
  const std::uint8_t c = b(0);
  if (c < 0x80) {
    ++*i;
    return c;
  }
  std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  if (n == 0 || *i + n > s.size()) {
    ++*i;
    return 0xFFFD;
  }
  char32_t u = c & (0x3F >> (n - 1));
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) {
      ++*i;
      return 0xFFFD;
    }
    u = u << 6 | (b(k) & 0x3F);
  }
  *i += n;
  return u;
}

std::string pc_form(char32_t u) {
  if (u == 0x00AD || u == 0x200B || u == 0x200C || u == 0x200D) return "";
  for (const StandIn& s : kStandIns)
    if (s.code == u) return s.text;
  if (u >= 0x20 && u < 0x7F) return std::string(1, static_cast<char>(u));
  if (u >= 0x80) {
    const std::optional<std::uint8_t> b = pc::unicode_to_cp437(u);
    // The reader shows bytes below 20h as their control functions, and FAh and FFh as
    // blanks in documents: those glyphs are not used for text.
    if (b && *b >= 0x80 && *b != rules::BLANK_CODE && *b != 0xFF) return std::string(1, static_cast<char>(*b));
    if (u == 0x00DF) return "ss";
    if (u == 0x00B7) return ".";
    if (u >= 0x00C0 && u <= 0x017F) {
      const char base = kLatinBase[u - 0x00C0];
      // A letter the code page lacks is shown without its accent.
      if (base != '\0') return std::string(1, base);
    }
    if (std::optional<std::string> latin = latin_spelling(u)) return *latin;
  }
  return "?";
}

std::string utf8_to_pc(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t u = next_code_point(utf8, &i);
    if (u < 0x80) {
      out.push_back(u < 0x20 || u == 0x7F ? ' ' : static_cast<char>(u));
    } else {
      out += pc_form(u);
    }
  }
  return out;
}

}  // namespace infoconv
