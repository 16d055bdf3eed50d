// Text-mode video memory of the two adapters, reached by segment and offset. Offsets
// wrap inside the 32 KB of a segment, as the adapter's address decoding does.
#include "platform/machine.h"

namespace pc {
namespace detail {

std::uint16_t displayed_segment() { return machine().mode == 7 ? MONO_SEG : COLOR_SEG; }

std::uint8_t* segment_memory(std::uint16_t seg) {
  Machine& m = machine();
  if (seg == COLOR_SEG) return m.color_memory.data();
  if (seg == MONO_SEG) return m.mono_memory.data();
  return nullptr;
}

std::uint8_t* active_page_memory() {
  return segment_memory(displayed_segment()) + machine().page * PAGE_BYTES;
}

}  // namespace detail

namespace {
std::size_t wrap(std::uint32_t off) { return off % detail::VIDEO_BYTES; }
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

}  // namespace pc
