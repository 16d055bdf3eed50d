// The configuration model: entry document, key definitions, domains and volumes.
#pragma once

#include <cstdint>
#include <string>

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
  std::uint32_t entry_landing;  // the entry's line to open at (1 = its first); 0: its start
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
// The name a library file (a volume, a plain document, a bar index, the print header)
// is opened by: a name the configuration gives is read in the configuration's
// directory, so "lumo lib/garden" reads what "cd lib; lumo garden" reads. What the user
// writes (saved documents, colours) is not a library file and stays where it is named.
std::string library_file(const char* name);
// The name a volume's file is opened by: a configured volume's is a library file; the
// reader's own volume is a file the reader made, opened by the name it was made with.
std::string volume_file_name(const volume* v);

}  // namespace lumo
