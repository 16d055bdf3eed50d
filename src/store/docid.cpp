// Building docids: every byte after the content is zero, so docids compare whole.
#include "store/docid.h"

namespace lumo {

docid_t make_volume_docid(std::uint16_t volume, std::uint32_t offset) {
  docid_t id{};
  id[0] = '1';
  id[1] = static_cast<std::uint8_t>(volume >> 8);
  id[2] = static_cast<std::uint8_t>(volume);
  for (int i = 0; i < 4; ++i) id[3 + i] = static_cast<std::uint8_t>(offset >> (24 - 8 * i));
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
