// Questions the rest of the reader asks the configuration: the first document's name,
// the volume with a number, and the document a key is bound to in the current domain.
#include <cstdlib>
#include <cstring>

#include "config/config_model.h"
#include "config/config_state.h"
#include "frame/fatal.h"
#include "store/store_state.h"
#include "store/volume_lookup.h"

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

int configkeylink(std::uint16_t key, std::uint8_t* docid) {
  const unsigned number = docid_volume(cur_docid);
  volume* v = find_vol(static_cast<std::uint16_t>(number));
  if (!v) fatal("configkeylink: can't find vol %u.\n", number);
  if (!v->thisdomain) fatal("configkeylink: can't find domain for vol %u.\n", number);
  keydef* k = find_key(v->thisdomain->keys, key);
  if (!k) k = find_key(cfg->keys, key);
  if (!k) return 0;
  return find_name(k->doc, docid);
}

std::string library_file(const char* name) {
  return pc::library_file_name(pc::library_directory(cfg_file_name), name);
}

std::string volume_file_name(const volume* v) {
  return v == &own_volume ? std::string(v->file) : library_file(v->file);
}

}  // namespace lumo
