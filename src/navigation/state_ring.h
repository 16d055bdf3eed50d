// A ring of the last few reading states, newest on top: the one type of both the
// history (F6) and the higher-document stack (Esc). Which states enter it is the
// caller's rule; the ring only keeps them, overwriting the oldest once it is full.
#pragma once

#include <array>
#include <cstdint>

namespace lumo {

template <typename Entry, int Size>
class StateRing {
  static_assert(Size > 0);

 public:
  // 1 once the blank state before the first document has been pushed.
  int started() const { return held_ >= 0; }
  // The states held: -1 before the first push, then 0 up to Size.
  int count() const { return held_; }
  // The newest state held but `newer` (0: the newest itself); `newer` below count().
  const Entry& newest(int newer = 0) const {
    std::uint16_t index = next_;
    for (int k = 0; k <= newer; ++k) index = step_back(index);
    return entries_[index];
  }

  // The first push takes the blank state the reader has before its first document:
  // it is not kept, it only starts the ring. Later pushes keep `entry` as the newest,
  // dropping the oldest from a full ring.
  void push(const Entry& entry) {
    if (++held_ == 0) return;
    if (held_ > Size) held_ = Size;
    entries_[next_] = entry;
    next_ = step_on(next_);
  }
  // Takes the newest state off into `out`; 0 when none is held.
  int pop(Entry& out) {
    if (held_ <= 0) return 0;
    --held_;
    next_ = step_back(next_);
    out = entries_[next_];
    return 1;
  }
  // Forgets the `n` newest states (n at most count()).
  void drop_newest(int n) {
    for (int k = 0; k < n; ++k) next_ = step_back(next_);
    held_ = static_cast<std::int16_t>(held_ - n);
  }

 private:
  static std::uint16_t step_back(std::uint16_t index) {
    return static_cast<std::uint16_t>((index + Size - 1) % Size);
  }
  static std::uint16_t step_on(std::uint16_t index) {
    return static_cast<std::uint16_t>((index + 1) % Size);
  }

  std::array<Entry, Size> entries_{};
  std::int16_t held_ = -1;
  std::uint16_t next_ = 0;
};

}  // namespace lumo
