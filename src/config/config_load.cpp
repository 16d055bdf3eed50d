// Loading the configuration: the entry document, key definitions, domains and their
// volumes, read once at start-up in the order of the grammar. Lists are built by
// pushing at the front, so a later definition in the file is found first.
#include "config/config_model.h"
#include "config/config_reader.h"
#include "config/config_state.h"
#include "frame/fatal.h"

namespace lumo {

namespace {

template <typename T>
T* alloc_record() {
  return static_cast<T*>(xcalloc(1, sizeof(T)));
}

// The domain of documents outside any volume: plain files carry volume number 0.
void add_user_domain() {
  domain* user = alloc_record<domain>();
  user->name = xstrdup("user");
  user->entry = xstrdup("");
  volume* zero = alloc_record<volume>();
  zero->file = xstrdup("");
  zero->thisdomain = user;
  user->last_vol = zero;
  cfg->domains = user;
  cfg->volumes = zero;
}

void keydef_add(keydef** list) {
  keydef* k = alloc_record<keydef>();
  k->key = cfg_number();
  k->doc = cfg_string();
  k->next = *list;
  *list = k;
}

void vol_add(domain* d) {
  volume* v = alloc_record<volume>();
  v->thisdomain = d;
  v->number = cfg_number();
  v->file = cfg_string();
  v->nextindomain = d->last_vol;
  d->last_vol = v;
  v->next = cfg->volumes;
  cfg->volumes = v;
}

// On the current line; leaves the line after the block (or the same line when there
// is no "keydefs") current.
void read_optional_keydefs(keydef** list) {
  cfget();
  if (!cfg_match("keydefs")) return;
  for (;;) {
    cfget();
    if (cfg_match("endkeydefs")) {
      cfget();
      return;
    }
    keydef_add(list);
  }
}

// Volume blocks up to and including "enddomain"; leaves the next line current.
void read_volume_blocks(domain* d) {
  while (!cfg_match("enddomain")) {
    cfg_expect("volumes");
    for (;;) {
      cfget();
      if (cfg_match("endvolumes")) break;
      vol_add(d);
    }
    cfget();
  }
  cfget();
}

void read_domain() {
  cfg_expect("domain");
  domain* d = alloc_record<domain>();
  d->next = cfg->domains;
  cfg->domains = d;
  d->name = cfg_string();
  cfget();
  cfg_expect("entry");
  d->entry = cfg_string();
  read_optional_keydefs(&d->keys);
  read_volume_blocks(d);
}

}  // namespace

void cfg_load(const char* base_name) {
  cfg_open(base_name);
  cfg = alloc_record<config>();
  add_user_domain();
  cfget();
  cfg_expect("Config");
  cfget();
  cfg_expect("entry");
  cfg->entry = cfg_string();
  read_optional_keydefs(&cfg->keys);
  while (!cfg_match("endconfig")) read_domain();
  pc::dos_fclose(cfg_fp);
  cfg_fp = nullptr;
}

}  // namespace lumo
