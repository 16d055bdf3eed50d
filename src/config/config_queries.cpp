// Questions the rest of the reader asks the configuration: the first document's name,
// the volume with a number, and the document a key is bound to in the current domain.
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

volume* find_vol(std::uint16_t number) {
  for (volume* v = cfg->volumes; v; v = v->next)
    if (v->number == number) return v;
  return nullptr;
}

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

}  // namespace lumo
