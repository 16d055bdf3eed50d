// Reading a volume file whole for the library search.
#include "commands/volume_image.h"

#include <algorithm>
#include <cstring>

#include "platform/pc.h"

namespace lumo {

bool file_image::read_at(std::uint32_t offset, std::uint8_t* out, std::size_t count) const {
  if (offset > size || size - offset < count) return false;
  std::memcpy(out, data.get() + offset, count);
  return true;
}

std::size_t file_image::available(std::uint32_t offset, std::size_t count) const {
  if (offset >= size) return 0;
  return std::min(count, size - offset);
}

bool read_whole_file(int fd, long limit, file_image* image) {
  const long size = pc::dos_lseek(fd, 0, pc::DOS_SEEK_END);
  if (size < 0 || size > limit || pc::dos_lseek(fd, 0, pc::DOS_SEEK_SET) != 0) return false;
  const auto wanted = static_cast<std::size_t>(size);
  image->data.reset(new std::uint8_t[wanted > 0 ? wanted : 1]);
  image->size = 0;
  while (image->size < wanted) {
    const long got = pc::dos_read(fd, image->data.get() + image->size,
                                  static_cast<unsigned>(wanted - image->size));
    if (got < 0) {
      image->clear();
      return false;
    }
    if (got == 0) break;  // shorter than it was a moment ago: what is there is the file
    image->size += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace lumo
