// The document header: a plain file's first line, or a volume record's directory
// block, link block and text block, every length checked against the first buffer.
#include "links/document_header.h"

#include <cstring>

#include "format/volume_format.h"
#include "links/document_loader.h"

namespace lumo {
namespace {

using volume_format::kBlockHead;
using volume_format::kBlockTag;
using volume_format::kDirBlock;
using volume_format::kKindLetter;
using volume_format::kLengthSize;

std::uint16_t kind_of_letter(std::uint8_t letter) {
  switch (letter) {
    case volume_format::kKindMenu: return DOC_LINKS;
    case volume_format::kKindIndex: return DOC_INDEX;
    case volume_format::kKindList: return DOC_LIST;
    default: return DOC_PLAIN;
  }
}

// A bar index file hides its first line. A first line that does not end inside the
// buffer leaves its text at the buffer's end, which only a file that is nothing but
// that line can accept (parse_header checks it).
void parse_plain(const buf& b, doc_header* out) {
  if (b.count == 0 || b.data[0] != '|') return;
  out->kind = DOC_INDEX;
  out->bar = 1;
  const void* lf = std::memchr(b.data, '\n', b.count);
  const std::uint32_t first_line_end =
      lf ? static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(lf) - b.data) + 1 : b.count;
  out->text_off = static_cast<std::uint16_t>(first_line_end);
}

// A block's length (low 16 bits, as the format has always been read) and tag, or
// 0 when the block's first five bytes are not in the buffer.
int read_block(const buf& b, std::uint32_t p, std::uint32_t* len, std::uint8_t* tag) {
  if (p + kBlockHead > b.count) return 0;
  *len = get_be32(b.data + p) & 0xFFFF;
  *tag = b.data[p + kBlockTag];
  return 1;
}

int parse_volume_doc(const buf& b, doc_header* out) {
  // The kind letter lies past the directory block's length field: one check covers both.
  if (kKindLetter + 1 > b.count) return 0;
  out->kind = kind_of_letter(b.data[kKindLetter]);
  std::uint32_t len = 0;
  std::uint8_t tag = 0;
  std::uint32_t p = volume_format::dir_end(get_be32(b.data + kDirBlock) & 0xFFFF);
  if (!read_block(b, p, &len, &tag)) return 0;
  if (tag == volume_format::kLinkTag) {
    // The whole link block must lie in the buffer: its entries are read there.
    if (p + kLengthSize + len > b.count) return 0;
    out->link_off = static_cast<std::uint16_t>(p);
    out->link_len = static_cast<std::uint16_t>(len);
  }
  while (tag != volume_format::kTextTag) {
    p += kLengthSize + len;
    if (!read_block(b, p, &len, &tag)) return 0;
  }
  p += volume_format::kTextLead;
  if (p > b.count) return 0;
  out->text_off = static_cast<std::uint16_t>(p);
  return 1;
}

}  // namespace

int parse_header(const std::uint8_t* docid, const buf& b, doc_header* out) {
  *out = {DOC_PLAIN, 0, 0, 0, 0};
  int parsed = 1;
  if (docid[0] == '2') {
    parse_plain(b, out);
  } else {
    parsed = parse_volume_doc(b, out);
  }
  // Backward movement stops at text_off within the first buffer, so the text has to
  // begin there: a header or hidden first line that fills a buffer with more of the
  // document after it leaves the text nowhere to begin.
  return parsed && (out->text_off < b.count || b.last);
}

}  // namespace lumo
