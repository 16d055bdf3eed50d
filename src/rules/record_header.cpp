// Walking a record's header blocks within the bytes handed in.
#include "rules/record_header.h"

#include "format/volume_format.h"

namespace rules {
namespace {

namespace vf = lumo::volume_format;

// Places and lengths are 64-bit here: a whole length field added to a place never wraps.
std::uint64_t length_at(const std::uint8_t* field, length_reading lengths) {
  const std::uint32_t value = lumo::get_be32(field);
  return lengths == LENGTHS_WHOLE ? value : value & 0xFFFF;
}

// A block's length and tag, or false when the block's first five bytes are not there.
bool read_block(const std::uint8_t* record, std::uint32_t available, std::uint64_t p, length_reading lengths,
                std::uint64_t* len, std::uint8_t* tag) {
  if (p + vf::kBlockHead > available) return false;
  *len = length_at(record + p, lengths);
  *tag = record[p + vf::kBlockTag];
  return true;
}

}  // namespace

header_result read_record_header(const std::uint8_t* record, std::uint32_t available, record_header* out,
                                 length_reading lengths) {
  *out = {};
  // The kind letter lies past the directory block's length field: one check covers both.
  if (vf::kKindLetter + 1 > available) return HEADER_NO_KIND;
  out->kind_letter = record[vf::kKindLetter];
  std::uint64_t len = 0;
  std::uint8_t tag = 0;
  std::uint64_t p = vf::kDirTag + length_at(record + vf::kDirBlock, lengths);
  if (!read_block(record, available, p, lengths, &len, &tag)) return HEADER_NO_TEXT;
  if (tag == vf::kLinkTag) {
    // The whole link block must be there: its entries are read from it.
    if (p + vf::kLengthSize + len > available) return HEADER_LINK_PAST;
    out->link_at = static_cast<std::uint32_t>(p);
    out->link_len = static_cast<std::uint32_t>(len);
  }
  while (tag != vf::kTextTag) {
    if (tag == vf::kLandingTag && out->landing_at == 0 && p + vf::kLengthSize + len <= available) {
      out->landing_at = static_cast<std::uint32_t>(p);
      out->landing_len = static_cast<std::uint32_t>(len);
    }
    p += vf::kLengthSize + len;
    if (!read_block(record, available, p, lengths, &len, &tag)) return HEADER_NO_TEXT;
  }
  p += vf::kTextLead;
  if (p > available) return HEADER_TEXT_PAST;
  out->text_at = static_cast<std::uint32_t>(p);
  return HEADER_OK;
}

}  // namespace rules
