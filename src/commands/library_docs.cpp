// Listing the documents of the library for the library search: records through each
// volume's name index, read with the DOS file services and never ending the program
// over a damaged file, and the plain files the key definitions and bar index files name.
#include "commands/library_docs.h"

#include <algorithm>
#include <cstring>

#include "config/config_model.h"
#include "config/config_state.h"
#include "format/volume_format.h"
#include "platform/pc.h"
#include "rules/choice_lines.h"

namespace lumo {

namespace {

using namespace volume_format;

constexpr int MAX_BAR_DEPTH = 4;           // bar index files naming bar index files
constexpr std::size_t MAX_BAR_TEXT = 1u << 20;  // of a bar index file, looked at for names

bool read_at(int fd, std::uint32_t offset, std::uint8_t* out, unsigned count) {
  return pc::dos_lseek(fd, static_cast<long>(offset), pc::DOS_SEEK_SET) ==
             static_cast<long>(offset) &&
         pc::dos_read(fd, out, count) == static_cast<long>(count);
}

std::vector<const keydef*> keydefs_in_file_order() {
  std::vector<const keydef*> keys;
  // Lists are built by pushing at the front: reversed, they read as the file does.
  auto add_list = [&keys](const keydef* list) {
    std::vector<const keydef*> one;
    for (const keydef* k = list; k; k = k->next) one.push_back(k);
    keys.insert(keys.end(), one.rbegin(), one.rend());
  };
  add_list(cfg->keys);
  std::vector<const domain*> domains;
  for (const domain* d = cfg->domains; d; d = d->next) domains.push_back(d);
  for (auto d = domains.rbegin(); d != domains.rend(); ++d) add_list((*d)->keys);
  return keys;
}

bool same_file_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The file names after the '|' of each bar line of a bar index file's text (its first
// line, which only marks it, left out). A name is looked for on the bar line itself.
std::vector<std::string> bar_targets(const std::string& text) {
  std::vector<std::string> names;
  // Every line ends in its LF, or the last one at the string's NUL, which ends a name too.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.c_str());
  for (std::size_t line = text.find('\n'); line != std::string::npos && line + 1 < text.size();
       line = text.find('\n', line + 1)) {
    const std::uint8_t* p = rules::after_bar(bytes + line + 1);
    if (p == nullptr) continue;
    p = rules::skip_bar_white(p);
    const std::size_t n = rules::bar_name_length(p);
    if (n > 0) names.push_back(std::string(reinterpret_cast<const char*>(p), n));
  }
  return names;
}

// Adds the file when it exists and is not listed yet, then the files it names.
void add_plain_file(const std::string& name, int depth, std::vector<std::string>* files) {
  if (name.empty() || name.size() > rules::MAX_FILE_NAME) return;
  for (const std::string& known : *files)
    if (same_file_name(known, name)) return;
  const int fd = pc::dos_open(library_file(name.c_str()).c_str(), pc::DOS_RDONLY);
  if (fd < 0) return;
  files->push_back(name);
  std::string text;
  char first = 0;
  if (pc::dos_read(fd, &first, 1) == 1 && rules::is_bar_index_start(static_cast<std::uint8_t>(first)) && depth < MAX_BAR_DEPTH) {
    text.push_back(first);
    char chunk[4096];
    long got;
    while (text.size() < MAX_BAR_TEXT && (got = pc::dos_read(fd, chunk, sizeof chunk)) > 0)
      text.append(chunk, static_cast<std::size_t>(got));
  }
  pc::dos_close(fd);
  for (const std::string& target : bar_targets(text)) add_plain_file(target, depth + 1, files);
}

}  // namespace

std::vector<const volume*> volumes_in_file_order() {
  std::vector<const volume*> volumes;
  for (const volume* v = cfg->volumes; v; v = v->next)
    if (v->file[0] != '\0') volumes.push_back(v);
  std::reverse(volumes.begin(), volumes.end());
  return volumes;
}

namespace {

// The walk of the name index over a file of `size` bytes, whose bytes `read_at` gives.
template <typename ReadAt>
std::vector<std::uint32_t> record_offsets(long size, ReadAt read_at) {
  std::vector<std::uint32_t> offsets;
  if (size <= static_cast<long>(rec_base)) return offsets;
  // No more records than fit in the file: a chain that loops ends there.
  const std::uint32_t max_records =
      static_cast<std::uint32_t>((size - rec_base) / (kRecordHead + 1) + 1);
  std::uint8_t head[kIndexHeadBytes];
  if (!read_at(kIndexSizeField, head, sizeof head)) return offsets;
  const std::uint32_t size_field = get_be32(head);
  const std::uint32_t slots = std::min(size_field < 2 ? 0 : (size_field - 2) / 4, kMaxSlots);
  std::uint32_t steps_left = max_records;
  for (std::uint32_t slot = 0; slot < std::max(slots, 1u) && steps_left > 0; ++slot) {
    std::uint8_t link[kSlotSize];
    if (!read_at(slot_at(slot), link, sizeof link)) break;
    std::uint32_t p = get_le32(link);
    while (p != 0 && steps_left > 0) {
      --steps_left;
      std::uint8_t record[kRecordHead];
      if (rec_base + static_cast<std::uint64_t>(p) >= static_cast<std::uint64_t>(size)) break;
      offsets.push_back(p);
      if (!read_at(rec_base + p, record, sizeof record)) break;
      p = get_be32(record + kChainNext);
    }
  }
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  return offsets;
}

}  // namespace

std::vector<std::uint32_t> volume_record_offsets(int fd) {
  return record_offsets(pc::dos_lseek(fd, 0, pc::DOS_SEEK_END),
                        [fd](std::uint32_t offset, std::uint8_t* out, unsigned count) {
                          return read_at(fd, offset, out, count);
                        });
}

std::vector<std::uint32_t> volume_record_offsets(const file_image& image) {
  return record_offsets(static_cast<long>(image.size),
                        [&image](std::uint32_t offset, std::uint8_t* out, unsigned count) {
                          return image.read_at(offset, out, count);
                        });
}

std::vector<std::string> library_plain_files() {
  std::vector<std::string> files;
  for (const keydef* k : keydefs_in_file_order())
    if (k->doc != nullptr && k->doc[0] == '@') add_plain_file(k->doc + 1, 0, &files);
  return files;
}

}  // namespace lumo
