// Keys in sources: the shared key names, and the two forms only sources have.
#include "key_names.h"

#include <cstdlib>

#include "keynames/key_names.h"

namespace lumovol {

std::optional<std::uint16_t> key_code_of(const std::string& name) {
  if (const auto named = keynames::key_code_of_name(name)) return named;
  if (name.size() == 1) return static_cast<std::uint8_t>(name[0]);
  if (name.size() > 1 && name[0] == '#') {
    char* end = nullptr;
    long code = std::strtol(name.c_str() + 1, &end, 10);
    if (*end == 0 && code >= 0 && code < 512) return static_cast<std::uint16_t>(code);
  }
  return std::nullopt;
}

std::string key_display_name(std::uint16_t code) {
  std::string name = keynames::key_name(code);
  return name.empty() ? "#" + std::to_string(code) : name;
}

}  // namespace lumovol
