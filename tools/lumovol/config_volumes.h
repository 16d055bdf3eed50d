// The volumes a reader configuration names: volume number and file name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace lumovol {

struct ConfiguredVolume {
  std::uint16_t number;
  std::string file;
};

// Reads the volume lines ("volumes" ... "endvolumes") of a configuration file, with
// the reader's own lexical rules. Nothing when the file cannot be read.
std::optional<std::vector<ConfiguredVolume>> read_configured_volumes(const std::string& path);

// The configured volume whose file name matches (case-insensitively, as DOS opens it).
const ConfiguredVolume* volume_by_file(const std::vector<ConfiguredVolume>& volumes,
                                       const std::string& file);
const ConfiguredVolume* volume_by_number(const std::vector<ConfiguredVolume>& volumes,
                                         std::uint16_t number);
bool same_file_name(const std::string& a, const std::string& b);

}  // namespace lumovol
