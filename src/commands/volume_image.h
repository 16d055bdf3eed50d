// A volume file read whole into memory for the library search, so that walking its name
// index and reading its many small documents costs one read instead of several system
// calls for each record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lumo {

// The bytes of one file as a single read gave them: what reads at any offset of the
// file would give, as long as the file does not change during the search.
struct file_image {
  // Left uninitialised until read: clearing a megabyte costs as much as searching it.
  std::unique_ptr<std::uint8_t[]> data;
  std::size_t size = 0;

  // The `count` bytes at `offset`, all of them or false (as a seek and a read of exactly
  // that many bytes would succeed or fail).
  bool read_at(std::uint32_t offset, std::uint8_t* out, std::size_t count) const;
  // The bytes from `offset` on, at most `count` of them (fewer where the file ends).
  std::size_t available(std::uint32_t offset, std::size_t count) const;
  // Whether a read filled it (with a file of no bytes too).
  bool held() const { return data != nullptr; }
  void clear() {
    data.reset();
    size = 0;
  }
};

// Volumes up to this size are read whole; larger ones are read a document at a time.
inline constexpr long WHOLE_VOLUME_BYTES = 8L << 20;

// Reads the open file `fd` whole into `image` when it holds no more than `limit` bytes;
// false when it is larger or a seek or read fails (the caller then reads it piecemeal).
bool read_whole_file(int fd, long limit, file_image* image);

}  // namespace lumo
