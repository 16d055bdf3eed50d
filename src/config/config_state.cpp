// The configuration's state, in one place, and its reset to the values at program start.
#include "config/config_state.h"

#include <cstdlib>
#include <cstring>

namespace lumo {

config* cfg = nullptr;
pc::Stream* cfg_fp = nullptr;
char cfg_line[128];
char* cfg_p = cfg_line;
char cfg_file_name[64];
int cfg_line_number = 0;
volume own_volume{};

namespace {

// Every record and string of the model came from xcalloc or xstrdup.
void free_keydefs(keydef* k) {
  while (k) {
    keydef* next = k->next;
    std::free(k->doc);
    std::free(k);
    k = next;
  }
}

void free_model(config* c) {
  if (!c) return;
  for (domain* d = c->domains; d;) {
    domain* next = d->next;
    free_keydefs(d->keys);
    std::free(d->name);
    std::free(d->entry);
    std::free(d);
    d = next;
  }
  for (volume* v = c->volumes; v;) {
    volume* next = v->next;
    std::free(v->file);
    std::free(v);
    v = next;
  }
  free_keydefs(c->keys);
  std::free(c->entry);
  std::free(c);
}

}  // namespace

void reset_config_state() {
  free_model(cfg);
  cfg = nullptr;
  cfg_fp = nullptr;
  std::memset(cfg_line, 0, sizeof cfg_line);
  cfg_p = cfg_line;
  std::memset(cfg_file_name, 0, sizeof cfg_file_name);
  cfg_line_number = 0;
  std::free(own_volume.file);
  own_volume = volume{};
}

}  // namespace lumo
