// Questions the rest of the reader asks the configuration: the first document's name,
// the volume with a number, and a domain's key definitions.
#include <cstdlib>
#include <cstring>

#include "config/config_model.h"
#include "config/config_state.h"
#include "screen/fatal.h"

namespace lumo {

void first_doc_name(char* buffer) {
  constexpr std::size_t kBytes = 64;
  constexpr std::size_t kMaxEntry = kBytes - 3;  // "**", the name, the NUL
  std::strcpy(buffer, "**");
  std::strncat(buffer, cfg->entry, kMaxEntry);
}

namespace {

volume* find_configured_vol(std::uint16_t number) {
  for (volume* v = cfg->volumes; v; v = v->next)
    if (v->number == number) return v;
  return nullptr;
}

}  // namespace

volume* find_vol(std::uint16_t number) {
  if (volume* v = find_configured_vol(number)) return v;
  if (own_volume.file != nullptr && own_volume.number == number) return &own_volume;
  return nullptr;
}

std::uint16_t add_own_volume(const char* file) {
  std::uint16_t number = 0xFFFF;
  while (number > 0 && find_configured_vol(number)) --number;
  if (number == 0) return 0;
  std::free(own_volume.file);
  own_volume = volume{};
  own_volume.number = number;
  own_volume.file = xstrdup(file);
  // Plain files' domain: its key definitions are the configuration's global ones.
  own_volume.thisdomain = find_configured_vol(0)->thisdomain;
  return number;
}

std::uint16_t own_volume_number() { return own_volume.file != nullptr ? own_volume.number : 0; }

keydef* find_key(keydef* list, std::uint16_t key) {
  for (keydef* k = list; k; k = k->next)
    if (k->key == key) return k;
  return nullptr;
}

std::string library_file(const char* name) {
  return pc::library_file_name(pc::library_directory(cfg_file_name), name);
}

std::string volume_file_name(const volume* v) {
  return v == &own_volume ? std::string(v->file) : library_file(v->file);
}

}  // namespace lumo
