// Text-mode video memory of the two adapters, reached by segment and offset. Offsets
// wrap inside the 32 KB of a segment, as the adapter's address decoding does.
#include <bit>
#include <cstring>
#include <vector>

#include "platform/crt_port.h"
#include "platform/machine.h"

namespace pc {
namespace detail {

std::uint16_t displayed_segment() { return machine().mode == 7 ? MONO_SEG : COLOR_SEG; }

std::uint8_t* active_page_memory() {
  return segment_memory(displayed_segment()) + machine().page * PAGE_BYTES;
}

}  // namespace detail

namespace {

std::size_t wrap(std::uint32_t off) { return off % detail::VIDEO_BYTES; }

// A block that runs past neither the end of its segment's memory nor offset FFFFh.
bool within_segment(std::uint16_t off, std::uint16_t count) {
  return static_cast<std::size_t>(off) + count <= detail::VIDEO_BYTES;
}

}  // namespace

// Memory outside the two video segments is not modelled: reads give FFh (an open
// bus), writes go nowhere.
std::uint8_t peekb(std::uint16_t seg, std::uint16_t off) {
  std::uint8_t* mem = detail::segment_memory(seg);
  if (!mem) return 0xFF;
  detail::note_video_access(seg);
  return mem[wrap(off)];
}

void pokeb(std::uint16_t seg, std::uint16_t off, std::uint8_t value) {
  std::uint8_t* mem = detail::segment_memory(seg);
  if (!mem) return;
  detail::note_video_access(seg);
  mem[wrap(off)] = value;
}

std::uint16_t peekw(std::uint16_t seg, std::uint16_t off) {
  std::uint8_t* mem = detail::segment_memory(seg);
  if (!mem) return 0xFFFF;
  detail::note_video_access(seg);
  return static_cast<std::uint16_t>(mem[wrap(off)] | mem[wrap(off + 1u)] << 8);
}

void pokew(std::uint16_t seg, std::uint16_t off, std::uint16_t value) {
  std::uint8_t* mem = detail::segment_memory(seg);
  if (!mem) return;
  detail::note_video_access(seg);
  mem[wrap(off)] = static_cast<std::uint8_t>(value & 0xFF);
  mem[wrap(off + 1u)] = static_cast<std::uint8_t>(value >> 8);
}

void poke_words(std::uint16_t seg, std::uint16_t off, const std::uint16_t* words,
                std::uint16_t count) {
  std::uint8_t* mem = detail::segment_memory(seg);
  if (!mem || count == 0) return;
  const auto bytes = static_cast<std::uint16_t>(count * 2);
  if (count > detail::VIDEO_BYTES / 2 || !within_segment(off, bytes)) {
    for (std::uint16_t i = 0; i < count; ++i)
      pokew(seg, static_cast<std::uint16_t>(off + 2 * i), words[i]);
    return;
  }
  std::uint8_t* at = mem + off;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, words, bytes);  // the PC's own byte order: low byte first
  } else {
    for (std::uint16_t i = 0; i < count; ++i) {
      at[2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
      at[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
    }
  }
  // No port is read between the words, so the beam stays where it is for all of them.
  detail::note_video_accesses(seg, count);
}

void movedata(std::uint16_t src_seg, std::uint16_t src_off, std::uint16_t dst_seg,
              std::uint16_t dst_off, std::uint16_t count) {
  if (count == 0) return;
  std::uint8_t* src = detail::segment_memory(src_seg);
  std::uint8_t* dst = detail::segment_memory(dst_seg);
  if (src && dst && within_segment(src_off, count) && within_segment(dst_off, count)) {
    std::memmove(dst + dst_off, src + src_off, count);
    const long words = (count + 1) / 2;
    detail::note_video_accesses(src_seg, words);
    detail::note_video_accesses(dst_seg, words);
    return;
  }
  // Outside video memory, or wrapping round: byte by byte, every read before any write.
  std::vector<std::uint8_t> block(count);
  for (std::uint16_t i = 0; i < count; ++i)
    block[i] = peekb(src_seg, static_cast<std::uint16_t>(src_off + i));
  for (std::uint16_t i = 0; i < count; ++i)
    pokeb(dst_seg, static_cast<std::uint16_t>(dst_off + i), block[i]);
}

}  // namespace pc
