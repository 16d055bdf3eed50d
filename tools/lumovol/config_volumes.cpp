// Reads the volume table out of a reader configuration file. Later lines win, as in
// the reader, so the list is kept in reverse file order.
#include "config_volumes.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "file_bytes.h"

namespace lumovol {
namespace {

bool starts_with_keyword(const std::string& line, std::size_t at, const char* keyword) {
  for (std::size_t k = 0; keyword[k]; ++k, ++at)
    if (at >= line.size() || std::tolower(static_cast<unsigned char>(line[at])) != keyword[k])
      return false;
  return true;
}

std::size_t skip_spaces(const std::string& line, std::size_t at) {
  while (at < line.size() && line[at] == ' ') ++at;
  return at;
}

// A token: up to the next space, or a double-quoted text.
std::string token_at(const std::string& line, std::size_t& at) {
  at = skip_spaces(line, at);
  char end = ' ';
  if (at < line.size() && line[at] == '"') {
    end = '"';
    ++at;
  }
  std::string token;
  while (at < line.size() && line[at] != end) token += line[at++];
  if (at < line.size()) ++at;
  return token;
}

}  // namespace

std::optional<std::vector<ConfiguredVolume>> read_configured_volumes(const std::string& path) {
  const std::optional<std::string> text = read_file_bytes(path);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  std::vector<ConfiguredVolume> volumes;
  bool in_volumes = false;
  std::string line;
  while (std::getline(in, line)) {
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    std::size_t at = skip_spaces(line, 0);
    if (at == line.size()) continue;
    if (starts_with_keyword(line, at, "endvolumes")) {
      in_volumes = false;
    } else if (!in_volumes && starts_with_keyword(line, at, "volumes")) {
      in_volumes = true;
    } else if (in_volumes) {
      unsigned number = 0;
      while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
        number = (number * 10 + (line[at++] - '0')) & 0xFFFF;
      std::string file = token_at(line, at);
      volumes.insert(volumes.begin(), {static_cast<std::uint16_t>(number), file});
    }
  }
  return volumes;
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
