// The whole of a reader configuration as a web export needs it: the entry document,
// the key definitions that hold everywhere, and the domains with their keys and volumes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config_volumes.h"

namespace lumovol {

struct KeyDefinition {
  std::uint16_t key = 0;
  std::string doc;  // a document name as find_name reads it ("@file", "(vol)name", "name")
  int line = 0;     // its line in the configuration, for reports
};

struct Domain {
  std::string name;
  std::vector<KeyDefinition> keys;  // later lines first, as the reader finds them
  std::vector<std::uint16_t> volumes;
};

struct LibraryConfig {
  std::string title;  // what follows "Config" on the first line
  std::string entry;
  std::vector<KeyDefinition> keys;           // later lines first
  std::vector<Domain> domains;               // in file order
  std::vector<ConfiguredVolume> volumes;     // later lines first, as the reader searches them
  std::vector<int> volume_domain;            // the domain of each entry of `volumes`
};

// Reads a configuration with the reader's lexical rules (keywords as case-blind
// prefixes, tokens up to a blank or in double quotes). Nothing when the file cannot be
// read; *problem then or for a grammar the reader would refuse says why.
std::optional<LibraryConfig> read_library_config(const std::string& path, std::string* problem);

// The key definition the reader uses for a key in a document of volume `volume`: the
// domain's own first, then the configuration's. Null when the key has none.
const KeyDefinition* key_definition_for(const LibraryConfig& config, std::uint16_t volume,
                                        std::uint16_t key);

}  // namespace lumovol
