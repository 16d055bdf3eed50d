// Patching volume images: every write is checked to lie inside the image, so a test
// that aims at the wrong field fails instead of writing past the end.
#include "support/volume_patch.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace testing_support {

namespace vf = lumo::volume_format;

// The file offset of a record's field, or npos (and a failed test) when the field
// does not lie inside the image.
std::size_t VolumePatch::file_offset(std::uint32_t record, std::size_t at,
                                     std::size_t width) const {
  const std::size_t offset = vf::rec_base + record + at;
  if (offset + width <= bytes_.size()) return offset;
  ADD_FAILURE() << "record " << record << " field " << at << " lies outside the image";
  return std::string::npos;
}

std::uint32_t VolumePatch::record_be32(std::uint32_t record, std::size_t at) const {
  const std::size_t offset = file_offset(record, at, 4);
  return offset == std::string::npos ? 0 : lumo::get_be32(bytes_.data() + offset);
}

VolumePatch& VolumePatch::put_record_be32(std::uint32_t record, std::size_t at,
                                          std::uint32_t value) {
  const std::size_t offset = file_offset(record, at, 4);
  if (offset != std::string::npos) lumo::put_be32(bytes_.data() + offset, value);
  return *this;
}

VolumePatch& VolumePatch::put_record_be16(std::uint32_t record, std::size_t at,
                                          std::uint16_t value) {
  const std::size_t offset = file_offset(record, at, 2);
  if (offset != std::string::npos) lumo::put_be16(bytes_.data() + offset, value);
  return *this;
}

VolumePatch& VolumePatch::put_record_byte(std::uint32_t record, std::size_t at,
                                          std::uint8_t value) {
  const std::size_t offset = file_offset(record, at, 1);
  if (offset != std::string::npos) bytes_[offset] = static_cast<char>(value);
  return *this;
}

std::size_t VolumePatch::first_block(std::uint32_t record) const {
  return vf::dir_end(record_be32(record, vf::kDirBlock));
}

std::size_t VolumePatch::second_block(std::uint32_t record) const {
  const std::size_t first = first_block(record);
  return first + vf::kLengthSize + record_be32(record, first);
}

VolumePatch& VolumePatch::put_file_be32(std::size_t at, std::uint32_t value) {
  if (at + 4 <= bytes_.size())
    lumo::put_be32(bytes_.data() + at, value);
  else
    ADD_FAILURE() << "file offset " << at << " lies outside the image";
  return *this;
}

VolumePatch& VolumePatch::truncate(std::size_t size) {
  if (size < bytes_.size()) bytes_.resize(size);
  return *this;
}

void VolumePatch::write(const std::string& path) const { write_file(path, bytes_); }

}  // namespace testing_support
