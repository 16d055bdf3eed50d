// Finds and reads a reader configuration, and looks its volumes up by file or number.
// Later lines win, as in the reader, so the list is kept in reverse file order.
#include "config_volumes.h"

#include <algorithm>
#include <cctype>

#include "file_bytes.h"
#include "platform/library_names.h"

namespace lumovol {

std::vector<ConfiguredVolume> LoadedConfig::volumes() const {
  std::vector<ConfiguredVolume> out;
  for (const auto& v : config.search_order()) out.push_back({v.number, v.file});
  return out;
}

std::optional<LoadedConfig> load_configuration(const std::string& name) {
  auto path = find_config_file(name);
  if (!path) return std::nullopt;
  const auto bytes = read_file_bytes(*path);
  if (!bytes) return std::nullopt;
  LoadedConfig loaded;
  loaded.path = *path;
  const std::string dir = pc::library_directory(*path);
  loaded.dir = dir.empty() ? "." : dir;
  loaded.config = read_reader_config(*bytes);
  return loaded;
}

bool same_file_name(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

const ConfiguredVolume* volume_by_file(const std::vector<ConfiguredVolume>& volumes,
                                       const std::string& file) {
  for (const auto& v : volumes)
    if (same_file_name(v.file, file)) return &v;
  return nullptr;
}

const ConfiguredVolume* volume_by_number(const std::vector<ConfiguredVolume>& volumes,
                                         std::uint16_t number) {
  for (const auto& v : volumes)
    if (v.number == number) return &v;
  return nullptr;
}

}  // namespace lumovol
