// The link table: 9-byte entries in the document's first buffer, found by their key
// bytes, stepped through in table order, named by handles (offset + 101).
#include "links/link_table.h"

#include <cstring>

#include "format/volume_format.h"
#include "links/document_loader.h"
#include "links/links_state.h"
#include "links/text_conventions.h"
#include "store/text_buffers.h"

namespace lumo {
namespace {

using volume_format::kEntryKey;
constexpr std::uint32_t ENTRY_SIZE = volume_format::kLinkEntrySize;

std::uint32_t table_start() { return current_doc().link_off + volume_format::kFirstEntry; }
std::uint32_t table_end() {
  return current_doc().link_off + volume_format::kLengthSize + current_doc().link_len;
}

// The key bytes agree with `key` for as many bytes as it has; bytes past the
// buffer's text never agree.
bool key_agrees(const buf& b, std::uint32_t key_at, const char* key) {
  if (key_at + std::strlen(key) > b.count) return false;
  return has_prefix_ci(reinterpret_cast<const char*>(b.data + key_at), key);
}

// The offset of an entry's key bytes when `handle` names an entry of the table.
bool entry_of_handle(std::uint32_t handle, std::uint32_t* key_at) {
  if (handle < POS_BIAS + kEntryKey + table_start()) return false;
  std::uint32_t entry = handle - POS_BIAS - kEntryKey;
  if ((entry - table_start()) % ENTRY_SIZE != 0 || entry >= table_end()) return false;
  *key_at = entry + kEntryKey;
  return true;
}

// Runs `read` with the first buffer current, then gives the reading place back.
template <typename F>
auto with_first_buffer(F read) {
  if (current_doc().cur_buf->pos == 0) return read();
  saved_place saved = remember_place();
  first_buf();
  auto result = read();
  restore_place(saved);
  return result;
}

}  // namespace

std::uint8_t* find_link_entry(const char* key) {
  if (!current_doc().link_off) return nullptr;
  buf& first = *current_doc().cur_buf;
  for (std::uint32_t e = table_start(); e < table_end(); e += ENTRY_SIZE) {
    if (key_agrees(first, e + kEntryKey, key)) return first.data + e + kEntryKey;
  }
  return nullptr;
}

docid_t link_entry_target(const std::uint8_t* key) {
  docid_t target{};
  target[0] = '1';
  // The entry's volume and offset lie as in a volume-form docid.
  std::memcpy(target.data() + 1, key + (volume_format::kEntryVolume - kEntryKey),
              volume_format::kEntryTargetSize);
  return target;
}

std::uint32_t link_entry_landing(const std::uint8_t* key) {
  const current_doc_t& doc = current_doc();
  const buf& b = *doc.cur_buf;
  if (!doc.link_off || !doc.landing_off || key < b.data + table_start() + kEntryKey) return 0;
  const std::uint32_t index = static_cast<std::uint32_t>(key - b.data - kEntryKey - table_start()) / ENTRY_SIZE;
  // The header found the block whole in the first buffer; an entry past its end has
  // no landing line, which is only ever a convenience.
  const std::uint64_t at = doc.landing_off + volume_format::kBlockHead + std::uint64_t{volume_format::kLandingSize} * index;
  if (at + volume_format::kLandingSize > std::uint64_t{doc.landing_off} + volume_format::kLengthSize + doc.landing_len) return 0;
  return get_be32(b.data + at);
}

std::uint32_t next_link_entry(std::uint32_t handle) {
  if (!current_doc().link_off) return 0;
  return with_first_buffer([handle]() -> std::uint32_t {
    std::uint32_t entry = table_start();
    if (handle != 0) {
      std::uint32_t key_at = 0;
      if (!entry_of_handle(handle, &key_at)) return 0;
      entry = key_at - kEntryKey + ENTRY_SIZE;
    }
    if (entry >= table_end()) return 0;
    return entry + kEntryKey + POS_BIAS;
  });
}

// The name lies in the first buffer, which the place given back afterwards never
// displaces (it goes to the least recently used buffer, and the first buffer was just
// used); it stays good only until the next line motion.
const std::uint8_t* link_entry_name(std::uint32_t handle) {
  if (!current_doc().link_off || handle == 0) return nullptr;
  return with_first_buffer([handle]() -> const std::uint8_t* {
    std::uint32_t key_at = 0;
    if (!entry_of_handle(handle, &key_at)) return nullptr;
    return current_doc().cur_buf->data + key_at;
  });
}

}  // namespace lumo
