// The volumes a reader configuration names: volume number and file name, read with
// the reader's own rules (reader_config.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reader_config.h"

namespace lumovol {

struct ConfiguredVolume {
  std::uint16_t number;
  std::string file;
};

// A configuration file found and read: where it is, the directory its library lives
// in (the reader runs there), and what the reader makes of it.
struct LoadedConfig {
  std::string path;
  std::string dir;
  ReaderConfig config;
  // The configured volumes, in the order the reader searches them (later lines first).
  std::vector<ConfiguredVolume> volumes() const;
};

// Finds the configuration the reader would open for `name` (NAME.cfg, else NAME, in
// any letter case) and reads it. Nothing when there is no such file.
std::optional<LoadedConfig> load_configuration(const std::string& name);

// The configured volume whose file name matches (case-insensitively, as DOS opens it).
const ConfiguredVolume* volume_by_file(const std::vector<ConfiguredVolume>& volumes,
                                       const std::string& file);
const ConfiguredVolume* volume_by_number(const std::vector<ConfiguredVolume>& volumes,
                                         std::uint16_t number);
bool same_file_name(const std::string& a, const std::string& b);

}  // namespace lumovol
