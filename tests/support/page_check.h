// Strict checks of what the web edition writes: UTF-8 as the pages declare it, and
// HTML whose tags and entities are whole. Header-only and free of GoogleTest, so the
// fuzz targets use the same checks as the tests.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Why `text` is not strict UTF-8 (shortest forms only, no surrogates, nothing past
// 10FFFFh), or "" when it is. Control characters other than tab, line feed and carriage
// return, and the C1 controls, are refused too (no page holds them as text) unless
// `controls_allowed`.
inline std::string utf8_fault(std::string_view text, bool controls_allowed = false) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                                     : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
    const std::string at = " at byte " + std::to_string(i);
    if (extra < 0) return "bad lead byte" + at;
    if (i + extra >= text.size() + (extra == 0 ? 1 : 0)) return "sequence cut short" + at;
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return "bad continuation byte" + at;
      cp = cp << 6 | (next & 0x3F);
    }
    constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < smallest[extra]) return "overlong form" + at;
    if (cp >= 0xD800 && cp <= 0xDFFF) return "surrogate" + at;
    if (cp > 0x10FFFF) return "past 10FFFFh" + at;
    if (!controls_allowed && ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || (cp >= 0x7F && cp <= 0x9F)))
      return "control character " + std::to_string(cp) + at;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return "";
}

// Why `html` is not well-formed as the web edition writes it, or "" when it is: every
// '<' opens a whole tag whose quotes close, every '&' is an entity, every element but
// the void ones is closed in order, and the text of <title> holds no tag.
inline std::string html_fault(std::string_view html) {
  auto is_void = [](std::string_view name) {
    return name == "meta" || name == "link" || name == "br" || name == "!DOCTYPE" || name == "!doctype";
  };
  std::vector<std::string> open;
  for (std::size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    const std::string at = " at byte " + std::to_string(i);
    if (c == '>') return "a '>' outside a tag" + at;
    if (c == '&') {
      std::size_t j = i + 1;
      if (j < html.size() && html[j] == '#') ++j;
      const std::size_t first = j;
      while (j < html.size() && std::isalnum(static_cast<unsigned char>(html[j]))) ++j;
      if (j == first || j >= html.size() || html[j] != ';') return "a bare '&'" + at;
      i = j;
      continue;
    }
    if (c != '<') continue;
    std::size_t j = i + 1;
    char quote = 0;
    for (; j < html.size(); ++j) {
      if (quote) {
        if (html[j] == quote) quote = 0;
        if (html[j] == '<') return "a '<' inside an attribute" + at;
      } else if (html[j] == '"' || html[j] == '\'') {
        quote = html[j];
      } else if (html[j] == '<') {
        return "a tag not closed" + at;
      } else if (html[j] == '>') {
        break;
      }
    }
    if (j >= html.size()) return "a tag not closed" + at;
    const std::string_view tag = html.substr(i + 1, j - i - 1);
    const bool closing = !tag.empty() && tag[0] == '/';
    const std::string_view body = closing ? tag.substr(1) : tag;
    const std::string name(body.substr(0, body.find_first_of(" \t\n/")));
    if (name.empty()) return "a tag without a name" + at;
    if (closing) {
      if (open.empty() || open.back() != name) return "</" + name + "> closes " + (open.empty() ? "nothing" : open.back()) + at;
      open.pop_back();
    } else if (!is_void(name)) {
      if (!open.empty() && open.back() == "title") return "a tag inside <title>" + at;
      open.push_back(name);
    }
    i = j;
  }
  if (!open.empty()) return "<" + open.back() + "> is never closed";
  return "";
}

}  // namespace testing_support
