// The configuration model: entry document, key definitions, domains and volumes.
#pragma once

#include <cstdint>

namespace lumo {

struct keydef {
  keydef* next;
  std::uint16_t key;
  char* doc;
};

struct domain;

struct volume {
  volume* next;
  volume* nextindomain;
  domain* thisdomain;
  std::uint16_t number;
  char* file;
};

struct domain {
  domain* next;
  volume* last_vol;
  keydef* keys;
  char* name;
  char* entry;
};

struct config {
  char* entry;
  keydef* keys;
  domain* domains;
  volume* volumes;
};

void cfg_load(const char* base_name);
// Writes "**" + entry into a buffer of 64 bytes. An entry longer than 61 characters
// is cut to its first 61 so the buffer never overflows; a caller that must not open a
// cut name checks std::strlen(cfg->entry) > 61 first and refuses it.
void first_doc_name(char* buffer);
volume* find_vol(std::uint16_t number);
// Makes `file` the reader's own volume (see own_volume) in the domain of plain files,
// under the highest volume number the configuration leaves free; 0 when it uses them all.
std::uint16_t add_own_volume(const char* file);
// The number of the reader's own volume, 0 while there is none.
std::uint16_t own_volume_number();
keydef* find_key(keydef* list, std::uint16_t key);
int configkeylink(std::uint16_t key, std::uint8_t* docid);

}  // namespace lumo
