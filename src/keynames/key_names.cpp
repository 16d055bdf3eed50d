// Names for key codes: the table's own names, then the rules for the other characters.
#include "keynames/key_names.h"

namespace keynames {

std::string key_name(std::uint16_t code) {
  for (const NamedKey& key : named_keys)
    if (key.code == code) return std::string(key.name);
  if (code >= 0x01 && code <= 0x1A) return std::string("Ctrl-") + static_cast<char>('A' + code - 1);
  if (code > 0x20 && code < 0x7F) return std::string("'") + static_cast<char>(code) + "'";
  return {};
}

}  // namespace keynames
