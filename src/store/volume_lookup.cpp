// Document names to docids: the name hash, the walk of one index chain in a volume
// file, and the optional '*' marker, "(volume)" prefix and '@' file form of a name.
#include "store/volume_lookup.h"

#include "store/open_document.h"
#include "store/store_state.h"

#include <cstring>

#include "config/config_model.h"
#include "config/config_state.h"
#include "format/volume_format.h"
#include "platform/pc.h"
#include "screen/fatal.h"
#include "store/docid.h"

namespace lumo {

namespace {

using volume_format::kDirBlock;
using volume_format::kDirFixed;
using volume_format::kMaxNameField;
using volume_format::kRecordHead;
using volume_format::rec_base;
constexpr std::size_t kMaxVolumeName = 63;

// A chain can hold no more records than fit in the file, each at least a 50-byte
// head and a one-byte name: a damaged chain that loops ends there. A file with no
// room for records still gets its first read, which then fails as a short read.
std::uint32_t max_records(int fd) {
  const long size = pc::dos_lseek(fd, 0, pc::DOS_SEEK_END);
  if (size <= static_cast<long>(rec_base)) return 1;
  return static_cast<std::uint32_t>((size - rec_base) / (kRecordHead + 1) + 1);
}

std::uint32_t first_in_chain(int fd, const char* name) {
  xseek(fd, volume_format::kIndexSizeField);
  xread(fd, volume_format::kIndexHeadBytes);
  const std::uint32_t size_field = get_be32(xbuf);
  const std::uint32_t slots = size_field < 2 ? 0 : (size_field - 2) / 4;
  const std::uint32_t slot = slots == 0 ? 0 : name_hash(name) % slots;
  xseek(fd, volume_format::slot_at(slot));
  xread(fd, volume_format::kSlotSize);
  return get_le32(xbuf);
}

// The name field holds the name up to a NUL; a damaged field without one ends at
// its last byte.
bool name_field_matches(const char* name, std::uint32_t field_len) {
  std::size_t len = 0;
  while (len < field_len && xbuf[len] != 0) ++len;
  return std::strlen(name) == len && std::memcmp(name, xbuf, len) == 0;
}

}  // namespace

std::uint16_t name_hash(const char* name) {
  std::uint16_t h = static_cast<std::uint16_t>(std::strlen(name));
  for (const char* c = name; *c; ++c)
    h = static_cast<std::uint16_t>((h * 15073u + (static_cast<unsigned char>(*c) | 0x20u)) & 0x7fff);
  return static_cast<std::uint16_t>((h * 15073u) & 0x7fff);
}

std::uint32_t flookup(const char* volume_file, const char* name) {
  const int fd = pc::dos_open(library_file(volume_file).c_str(), pc::DOS_RDONLY);
  if (fd < 0) {
    set_fatal_context("%s: cannot open this volume file named in the configuration", volume_file);
    fatal("flookup: can't open %s", volume_file);
  }
  std::uint32_t found = 0;
  std::uint32_t steps_left = max_records(fd);
  for (std::uint32_t p = first_in_chain(fd, name); p != 0 && steps_left > 0; --steps_left) {
    xseek(fd, rec_base + p);
    xread(fd, kRecordHead);
    const std::uint32_t next = get_be32(xbuf + volume_format::kChainNext);
    const std::uint32_t dir_len = get_be32(xbuf + kDirBlock);
    // A name field outside 1..64 bytes is damage: nothing further in this chain can
    // be trusted.
    if (dir_len <= kDirFixed || dir_len - kDirFixed > kMaxNameField) break;
    xread(fd, dir_len - kDirFixed);
    if (name_field_matches(name, dir_len - kDirFixed)) {
      found = p;
      break;
    }
    p = next;
  }
  pc::dos_close(fd);
  return found;
}

int find_name(const char* name, std::uint8_t* docid) {
  if (name[0] == '@') {
    docid_copy(docid, make_file_docid(name + 1).data());
    return 1;
  }
  const char* p = name;
  while (*p == '*') ++p;
  char volume_file[kMaxVolumeName + 1] = "";
  if (*p == '(') {
    const char* close = std::strchr(p + 1, ')');
    if (!close || static_cast<std::size_t>(close - (p + 1)) > kMaxVolumeName)
      fatal("find_name: bad doc name \"%s\".", name);
    std::memcpy(volume_file, p + 1, close - (p + 1));
    volume_file[close - (p + 1)] = '\0';
    p = close + 1;
  }
  for (volume* v = cfg->volumes; v; v = v->next) {
    if (v->file[0] == '\0') continue;
    if (volume_file[0] != '\0' && std::strcmp(v->file, volume_file) != 0) continue;
    const std::uint32_t offset = flookup(v->file, p);
    if (offset != 0) {
      docid_copy(docid, make_volume_docid(v->number, offset).data());
      return 1;
    }
  }
  std::memset(docid, 0, DOCID_SIZE);
  return 0;
}

int configkeylink(std::uint16_t key, std::uint8_t* docid) {
  const unsigned number = docid_volume(cur_doc.docid);
  volume* v = find_vol(static_cast<std::uint16_t>(number));
  if (!v) fatal("configkeylink: can't find vol %u.\n", number);
  if (!v->thisdomain) fatal("configkeylink: can't find domain for vol %u.\n", number);
  keydef* k = find_key(v->thisdomain->keys, key);
  if (!k) k = find_key(cfg->keys, key);
  if (!k) return 0;
  return find_name(k->doc, docid);
}

}  // namespace lumo
