// The volume file format in one place: where the name index, a record's directory
// block, its link block and its text block keep each field, and the byte orders.
// Shared by the reader, the writer, lumovol, the tests and the robustness driver.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lumo {

// Byte orders. Numbers in volume files and document headers are unsigned big-endian;
// only the slots of the name index are little-endian. Bytes may be char or uint8_t.
template <typename Byte>
constexpr std::uint16_t get_be16(const Byte* p) {
  static_assert(sizeof(Byte) == 1);
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) << 8 |
                                    static_cast<std::uint8_t>(p[1]));
}
template <typename Byte>
constexpr std::uint32_t get_be32(const Byte* p) {
  return static_cast<std::uint32_t>(get_be16(p)) << 16 | get_be16(p + 2);
}
template <typename Byte>
constexpr std::uint32_t get_le32(const Byte* p) {
  static_assert(sizeof(Byte) == 1);
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(p[i]);
  return v;
}
template <typename Byte>
constexpr void put_be16(Byte* p, std::uint16_t v) {
  static_assert(sizeof(Byte) == 1);
  p[0] = static_cast<Byte>(v >> 8);
  p[1] = static_cast<Byte>(v & 0xFF);
}
template <typename Byte>
constexpr void put_be32(Byte* p, std::uint32_t v) {
  put_be16(p, static_cast<std::uint16_t>(v >> 16));
  put_be16(p + 2, static_cast<std::uint16_t>(v & 0xFFFF));
}
template <typename Byte>
constexpr void put_le32(Byte* p, std::uint32_t v) {
  static_assert(sizeof(Byte) == 1);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<Byte>((v >> (8 * i)) & 0xFF);
}

namespace volume_format {

// --- The file's head and its name index (file offsets) ---

// BE32: 4 x slots + 2. The reader reads it with the two bytes after it, unused.
inline constexpr std::uint32_t kIndexSizeField = 12;
inline constexpr std::uint32_t kIndexHeadBytes = 6;
// Slot i holds, LE32 at kIndexStart + kSlotSize * i, the record offset of the first
// record of chain i, or 0 for an empty chain.
inline constexpr std::uint32_t kIndexStart = 18;
inline constexpr std::uint32_t kSlotSize = 4;
inline constexpr std::uint32_t kMaxSlots = 128;
constexpr std::uint32_t index_size_field(std::uint32_t slots) { return kSlotSize * slots + 2; }
constexpr std::uint32_t slot_at(std::uint32_t slot) { return kIndexStart + kSlotSize * slot; }

// Record offsets count from rec_base, where the records begin: the largest index
// ends there. Offset 0 means "no record", so no record begins at rec_base itself.
inline constexpr std::uint32_t rec_base = 530;
static_assert(kIndexStart + kSlotSize * kMaxSlots <= rec_base);

// --- A record (offsets from the record's first byte) ---

// BE32 n: the bytes of the record after this field; the document is 4 + n bytes.
inline constexpr std::uint32_t kRecordLength = 0;
// Every length field (of the record and of each block) is BE32 and counts the bytes
// after itself.
inline constexpr std::uint32_t kLengthSize = 4;
// The directory block: its BE32 length L (the bytes from kDirTag to the end of the
// name), the tag 'D', the kind letter, the index chain, the document one level up
// and the name field, which ends the block.
inline constexpr std::uint32_t kDirBlock = 10;
inline constexpr std::uint32_t kDirTag = kDirBlock + kLengthSize;  // 14
inline constexpr std::uint32_t kKindLetter = 15;
inline constexpr std::uint32_t kChainNext = 16;  // BE32 record offset of the next in the chain, 0 ends it
inline constexpr std::uint32_t kUpVolume = 20;   // BE16, not used by the reader
inline constexpr std::uint32_t kUpOffset = 22;   // BE32, not used by the reader
inline constexpr std::uint32_t kNameField = 50;  // the NUL-terminated name
// The bytes a lookup reads before the name field, and the part of L that is not the
// name field (L = kDirFixed + name field length).
inline constexpr std::uint32_t kRecordHead = kNameField;
inline constexpr std::uint32_t kDirFixed = kNameField - kDirTag;  // 36
inline constexpr std::uint32_t kMaxNameField = 64;
inline constexpr std::uint32_t kMaxNameLength = kMaxNameField - 1;  // and its NUL
// Where the block after the directory block begins, from the directory length L.
constexpr std::uint32_t dir_end(std::uint32_t dir_len) { return kDirTag + dir_len; }

// Kind letters at kKindLetter.
inline constexpr char kKindMenu = 'M';
inline constexpr char kKindIndex = 'I';
inline constexpr char kKindList = 'L';
inline constexpr char kKindPlain = 'P';

// --- Header blocks after the directory block (offsets from the block's start) ---

// Every block: BE32 length n, a tag byte, n - 1 further bytes; 4 + n bytes in all.
inline constexpr std::uint32_t kBlockTag = kLengthSize;           // 4
inline constexpr std::uint32_t kBlockHead = kBlockTag + 1;        // length and tag
inline constexpr char kDirectoryTag = 'D';
inline constexpr char kLinkTag = 'L';  // only directly after the directory block
inline constexpr char kTextTag = 'V';
// Landing lines: a BE32 line (1 = the text's first) for each link entry in table order,
// where following it opens its target; 0, or no entry here, opens it at its start.
inline constexpr char kLandingTag = 'J';
inline constexpr std::uint32_t kLandingSize = 4;

// The link block: BE16 entry count, then 9-byte entries.
inline constexpr std::uint32_t kLinkCount = 5;
inline constexpr std::uint32_t kFirstEntry = 7;
inline constexpr std::uint32_t kLinkEntrySize = 9;
// A link entry (offsets from the entry): flag, two key bytes, BE16 target volume,
// BE32 target record offset. Volume and offset lie as in a volume-form docid.
inline constexpr std::uint32_t kEntryFlag = 0;
inline constexpr std::uint32_t kEntryKey = 1;
inline constexpr std::uint32_t kEntryVolume = 3;
inline constexpr std::uint32_t kEntryOffset = 5;
inline constexpr std::uint32_t kEntryTargetSize = 6;
// A target volume of 0xFFFF makes a function link: its offset is the negated number.
inline constexpr std::uint16_t kFunctionVolume = 0xFFFF;
constexpr std::uint32_t entry_at(std::uint32_t i) { return kFirstEntry + kLinkEntrySize * i; }

// The text block: the text begins this far into the block and runs to the record's end.
inline constexpr std::uint32_t kTextLead = 12;

// The reader takes a document's header from its first buffer, which holds at most
// this many bytes of the record.
inline constexpr std::size_t kMaxHeaderBytes = 4096;

}  // namespace volume_format
}  // namespace lumo
