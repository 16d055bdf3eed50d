// The document header: a plain file's first line, or a volume record's header
// (rules/record_header.h), every length checked against the first buffer.
#include "links/document_header.h"

#include <cstring>

#include "format/volume_format.h"
#include "links/document_loader.h"
#include "rules/choice_lines.h"
#include "rules/record_header.h"

namespace lumo {
namespace {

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
  if (b.count == 0 || !rules::is_bar_index_start(b.data[0])) return;
  out->kind = DOC_INDEX;
  out->bar = 1;
  const void* lf = std::memchr(b.data, '\n', b.count);
  const std::uint32_t first_line_end =
      lf ? static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(lf) - b.data) + 1 : b.count;
  out->text_off = static_cast<std::uint16_t>(first_line_end);
}

int parse_volume_doc(const buf& b, doc_header* out) {
  rules::record_header h;
  const rules::header_result result = rules::read_record_header(b.data, b.count, &h);
  out->kind = kind_of_letter(h.kind_letter);
  out->link_off = static_cast<std::uint16_t>(h.link_at);
  out->link_len = static_cast<std::uint16_t>(h.link_len);
  out->landing_off = static_cast<std::uint16_t>(h.landing_at);
  out->landing_len = static_cast<std::uint16_t>(h.landing_len);
  out->text_off = static_cast<std::uint16_t>(h.text_at);
  return result == rules::HEADER_OK;
}

}  // namespace

int parse_header(const std::uint8_t* docid, const buf& b, doc_header* out) {
  *out = {DOC_PLAIN, 0, 0, 0, 0, 0, 0};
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
