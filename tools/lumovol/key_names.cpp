// The table of key names authors write in sources.
#include "key_names.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace lumovol {
namespace {

struct NamedKey {
  const char* name;
  std::uint16_t code;
};

constexpr std::array<NamedKey, 36> named_keys = {{
    {"Backspace", 0x08}, {"Tab", 0x09},       {"Enter", 0x0D},    {"Esc", 0x1B},
    {"Space", 0x20},     {"F1", 0x13B},       {"F2", 0x13C},      {"F3", 0x13D},
    {"F4", 0x13E},       {"F5", 0x13F},       {"F6", 0x140},      {"F7", 0x141},
    {"F8", 0x142},       {"F9", 0x143},       {"F10", 0x144},     {"Home", 0x147},
    {"Up", 0x148},       {"PgUp", 0x149},     {"Left", 0x14B},    {"Right", 0x14D},
    {"End", 0x14F},      {"Down", 0x150},     {"PgDn", 0x151},    {"Shift-F5", 0x158},
    {"Alt-F8", 0x16F},   {"Alt-F9", 0x170},   {"Alt-X", 0x12D},   {"Alt-V", 0x12F},
    {"Alt-Q", 0x110},    {"Alt-H", 0x123},    {"Alt-S", 0x11F},   {"Alt-P", 0x119},
    {"Alt-N", 0x131},    {"Alt-M", 0x132},    {"Alt-C", 0x12E},   {"Alt-B", 0x130},
}};

bool equal_ci(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && b[i] == 0;
}

}  // namespace

std::optional<std::uint16_t> key_code_of(const std::string& name) {
  for (const auto& k : named_keys)
    if (equal_ci(name, k.name)) return k.code;
  if (name.size() == 1) return static_cast<std::uint8_t>(name[0]);
  if (name.size() > 1 && name[0] == '#') {
    char* end = nullptr;
    long code = std::strtol(name.c_str() + 1, &end, 10);
    if (*end == 0 && code >= 0 && code < 512) return static_cast<std::uint16_t>(code);
  }
  return std::nullopt;
}

std::string key_display_name(std::uint16_t code) {
  for (const auto& k : named_keys)
    if (k.code == code) return k.name;
  return "#" + std::to_string(code);
}

}  // namespace lumovol
