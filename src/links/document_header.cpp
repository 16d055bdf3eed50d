// The document header: a plain file's first line, or a volume record's directory
// block, link block and text block, every length checked against the first buffer.
#include "links/document_header.h"

#include <cstring>

#include "links/document_loader.h"
#include "store/byte_order.h"

namespace lumo {
namespace {

constexpr std::uint32_t DIR_BLOCK = 10;   // the directory block's length field
constexpr std::uint32_t KIND_LETTER = 15;
constexpr std::uint32_t TEXT_LEAD = 12;   // text begins this far into the text block

std::uint16_t kind_of_letter(std::uint8_t letter) {
  switch (letter) {
    case 'M': return DOC_LINKS;
    case 'I': return DOC_INDEX;
    case 'L': return DOC_LIST;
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
  if (p + 5 > b.count) return 0;
  *len = get_be32(b.data + p) & 0xFFFF;
  *tag = b.data[p + 4];
  return 1;
}

int parse_volume_doc(const buf& b, doc_header* out) {
  // The kind letter lies past the directory block's length field: one check covers both.
  if (KIND_LETTER + 1 > b.count) return 0;
  out->kind = kind_of_letter(b.data[KIND_LETTER]);
  std::uint32_t len = 0;
  std::uint8_t tag = 0;
  std::uint32_t p = DIR_BLOCK + 4 + (get_be32(b.data + DIR_BLOCK) & 0xFFFF);
  if (!read_block(b, p, &len, &tag)) return 0;
  if (tag == 'L') {
    // The whole link block must lie in the buffer: its entries are read there.
    if (p + 4 + len > b.count) return 0;
    out->link_off = static_cast<std::uint16_t>(p);
    out->link_len = static_cast<std::uint16_t>(len);
  }
  while (tag != 'V') {
    p += 4 + len;
    if (!read_block(b, p, &len, &tag)) return 0;
  }
  p += TEXT_LEAD;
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
