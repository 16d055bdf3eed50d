// Building docids: every byte after the content is zero, so docids compare whole.
#include "store/docid.h"

namespace lumo {

docid_t make_volume_docid(std::uint16_t volume, std::uint32_t offset) {
  docid_t id{};
  id[0] = '1';
  put_be16(id.data() + 1, volume);
  put_be32(id.data() + 3, offset);
  return id;
}

docid_t make_file_docid(const char* name) {
  constexpr std::size_t kMaxName = DOCID_SIZE - 2;  // '2' first, a NUL last
  docid_t id{};
  id[0] = '2';
  for (std::size_t i = 0; i < kMaxName && name[i] != '\0'; ++i)
    id[1 + i] = static_cast<std::uint8_t>(name[i]);
  return id;
}

}  // namespace lumo
