// Damaging a built volume image on purpose, for the tests of what the reader and
// lumovol make of damage: numbers put into a record's fields (named by the volume
// format's constants) or into the file's head, and truncation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "format/volume_format.h"

namespace testing_support {

class VolumePatch {
 public:
  explicit VolumePatch(std::string image) : bytes_(std::move(image)) {}
  explicit VolumePatch(const std::vector<std::uint8_t>& image)
      : bytes_(image.begin(), image.end()) {}

  // Fields of the record at record offset `record`; `at` counts from its first byte,
  // as the constants of lumo::volume_format do.
  std::uint32_t record_be32(std::uint32_t record, std::size_t at) const;
  VolumePatch& put_record_be32(std::uint32_t record, std::size_t at, std::uint32_t value);
  VolumePatch& put_record_be16(std::uint32_t record, std::size_t at, std::uint16_t value);
  VolumePatch& put_record_byte(std::uint32_t record, std::size_t at, std::uint8_t value);
  // Record-relative offsets of the block after the directory block (the link block,
  // when there is one) and of the block after that one.
  std::size_t first_block(std::uint32_t record) const;
  std::size_t second_block(std::uint32_t record) const;

  // Numbers at file offsets: the index size field, the slots.
  VolumePatch& put_file_be32(std::size_t at, std::uint32_t value);
  // Keeps the first `size` bytes.
  VolumePatch& truncate(std::size_t size);

  const std::string& bytes() const { return bytes_; }
  void write(const std::string& path) const;

 private:
  std::size_t file_offset(std::uint32_t record, std::size_t at, std::size_t width) const;
  std::string bytes_;
};

}  // namespace testing_support
