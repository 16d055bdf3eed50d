// Document identifiers: 64 bytes, compared and copied whole.
//   volume form: '1', volume (BE16), record offset (BE32), zeros
//   file form:   '2', file name, NUL, zeros
//   none:        64 zero bytes
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "format/volume_format.h"

namespace lumo {

inline constexpr std::size_t DOCID_SIZE = 64;
using docid_t = std::array<std::uint8_t, DOCID_SIZE>;
inline constexpr docid_t null_docid{};

inline bool docid_equal(const std::uint8_t* a, const std::uint8_t* b) {
  return std::memcmp(a, b, DOCID_SIZE) == 0;
}
inline void docid_copy(std::uint8_t* dst, const std::uint8_t* src) {
  std::memcpy(dst, src, DOCID_SIZE);
}
// The volume number a docid carries: its BE16 number in the volume form, else 0.
inline std::uint16_t docid_volume(const std::uint8_t* id) {
  return id[0] == '1' ? get_be16(id + 1) : 0;
}
docid_t make_volume_docid(std::uint16_t volume, std::uint32_t offset);
docid_t make_file_docid(const char* name);  // name cut to 62 bytes

}  // namespace lumo
