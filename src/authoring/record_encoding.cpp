// Encoding one document record. All numbers are big-endian; the text block opens with
// its length, the tag 'V' and seven unused bytes, so the text starts 12 bytes in.
#include "authoring/record_encoding.h"

#include "format/volume_format.h"
#include "rules/text_codes.h"

namespace authoring::detail {
namespace {

namespace vf = lumo::volume_format;

// Builds the bytes of one record by appending to a caller's vector, and counts the same bytes
// without making them. encode_record writes the directory, then the link and extra blocks in
// either order, then the text, and puts the lengths of the text and of the record in last, once
// they are known. header_size and record_size add up the same parts, so a change to what is
// written must be made in the counting too. Resolved targets are matched by position, link by link
// and reference by reference.
std::uint16_t target_volume(const Target& t, const Placements& places) {
  return t.external ? t.external_volume : places.numbers[t.volume];
}

std::uint32_t target_offset(const Target& t, const Placements& places) {
  return t.external ? t.external_offset : places.offsets[t.volume][t.document];
}

// Grows the vector first and takes the pointer afterwards, since the resize may move the storage.
void put_be16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.resize(out.size() + 2);
  lumo::put_be16(out.data() + out.size() - 2, v);
}

void put_be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.resize(out.size() + 4);
  lumo::put_be32(out.data() + out.size() - 4, v);
}

// Overwrites four bytes that must already be there; it takes an index because appending may have
// moved the storage since.
void set_be32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  lumo::put_be32(out.data() + at, v);
}

void put_bytes(std::vector<std::uint8_t>& out, const std::string& bytes) {
  // As bytes, so that the copy is one move of memory rather than a char at a time.
  const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
  out.insert(out.end(), first, first + bytes.size());
}

std::size_t link_block_size(const Document& doc) {
  // No links means no block at all, not an empty one, which agrees with the early return in
  // put_link_block.
  return doc.links().empty() ? 0 : vf::kFirstEntry + vf::kLinkEntrySize * doc.links().size();
}

// The record begins at `start` of `out`: the directory's fields are placed from there.
void put_directory(std::vector<std::uint8_t>& out, std::size_t start, const Document& doc,
                   std::uint32_t next_in_chain) {
  put_be32(out, 0);                   // record length, set once the record is complete
  // The padding is measured from `start`, not from the vector's beginning, because earlier records
  // may already be in `out`.
  out.insert(out.end(), start + vf::kDirBlock - out.size(), 0);  // unread
  // The extra 1 is the zero byte that ends the name.
  put_be32(out, static_cast<std::uint32_t>(vf::kDirFixed + doc.name().size() + 1));
  out.push_back(vf::kDirectoryTag);
  out.push_back(static_cast<std::uint8_t>(doc.kind()));
  put_be32(out, next_in_chain);
  put_be16(out, 0);                   // no document one level up
  put_be32(out, 0);
  out.insert(out.end(), start + vf::kNameField - out.size(), 0);  // unread
  put_bytes(out, doc.name());
  out.push_back(0);
}

void put_link_block(std::vector<std::uint8_t>& out, const Document& doc,
                    const ResolvedDocument& targets, const Placements& places) {
  if (doc.links().empty()) return;
  // The block's length does not count its own four bytes.
  put_be32(out, static_cast<std::uint32_t>(link_block_size(doc) - 4));
  out.push_back(vf::kLinkTag);
  put_be16(out, static_cast<std::uint16_t>(doc.links().size()));
  for (std::size_t i = 0; i < doc.links().size(); ++i) {
    const Link& link = doc.links()[i];
    const Target& t = targets.links[i];
    out.push_back(link.flag);
    std::uint8_t key[2];
    link_key_bytes(link, key);
    out.push_back(key[0]);
    out.push_back(key[1]);
    if (t.function != 0) {
      put_be16(out, vf::kFunctionVolume);
      // The function number is stored negated in 32 bits: 1 becomes FFFFFFFFh and 2 becomes
      // FFFFFFFEh. Widening first keeps the negation from overflowing an int.
      put_be32(out, static_cast<std::uint32_t>(-static_cast<std::int64_t>(t.function)));
    } else {
      put_be16(out, target_volume(t, places));
      put_be32(out, target_offset(t, places));
    }
  }
}

void put_extra_blocks(std::vector<std::uint8_t>& out, const Document& doc) {
  for (const Block& b : doc.blocks()) {
    put_be32(out, static_cast<std::uint32_t>(vf::kBlockHead - vf::kLengthSize + b.bytes.size()));
    out.push_back(static_cast<std::uint8_t>(b.tag));
    put_bytes(out, b.bytes);
  }
}

std::size_t decimal_digits(std::uint32_t v) {
  // Starts at 1 so that 0 still takes one digit.
  std::size_t n = 1;
  for (; v >= 10; v /= 10) ++n;
  return n;
}

void put_decimal(std::vector<std::uint8_t>& out, std::uint32_t v) {
  const std::size_t n = decimal_digits(v);
  out.resize(out.size() + n);
  // Fills the reserved places from the last to the first: for 120 it writes '0', '2', then '1'.
  // The count comes from decimal_digits, so no leading zeros appear.
  for (std::size_t i = out.size(); i-- > out.size() - n; v /= 10) out[i] = static_cast<std::uint8_t>('0' + v % 10);
}

// "offset volume[ line]" and the LF that end a reference line.
void put_target_numbers(std::vector<std::uint8_t>& out, std::uint32_t offset, std::uint16_t volume,
                        std::uint32_t line) {
  put_decimal(out, offset);
  out.push_back(' ');
  put_decimal(out, volume);
  if (line != 0) {
    out.push_back(' ');
    put_decimal(out, line);
  }
  out.push_back('\n');
}

std::size_t target_numbers_size(std::uint32_t offset, std::uint16_t volume, std::uint32_t line) {
  return decimal_digits(offset) + 1 + decimal_digits(volume) + (line != 0 ? 1 + decimal_digits(line) : 0) + 1;
}

void put_text_block(std::vector<std::uint8_t>& out, const Document& doc,
                    const ResolvedDocument& targets, const Placements& places) {
  const std::size_t start = out.size();
  put_be32(out, 0);
  out.push_back(vf::kTextTag);
  out.insert(out.end(), vf::kTextLead - vf::kBlockHead, 0);
  // Counts reference pieces only, so it lags behind the piece index wherever literal text comes
  // between.
  std::size_t reference = 0;
  for (const Document::Piece& piece : doc.pieces()) {
    if (!piece.is_reference) {
      put_bytes(out, piece.bytes);
      continue;
    }
    const Target& t = targets.references[reference++];
    out.push_back(rules::REFERENCE_START);
    put_bytes(out, piece.bytes);
    out.push_back('\r');
    put_target_numbers(out, target_offset(t, places), target_volume(t, places), piece.target_line);
  }
  set_be32(out, start, static_cast<std::uint32_t>(out.size() - start - vf::kLengthSize));
}

}  // namespace

// Setting bit 20h makes "A" and "a" hash alike. For either, h starts at the length 1, becomes
// 15170 after the letter and ends as 2306. The result fits in 15 bits, and an empty name gives 0.
std::uint16_t name_hash(const std::string& name) {
  std::uint16_t h = static_cast<std::uint16_t>(name.size());
  for (unsigned char c : name) h = static_cast<std::uint16_t>((h * 15073u + (c | 0x20u)) & 0x7fff);
  return static_cast<std::uint16_t>((h * 15073u) & 0x7fff);
}

// Raw bytes win over a label, and a label over a key code. A one-letter label gets a zero second
// byte.
void link_key_bytes(const Link& link, std::uint8_t out[2]) {
  if (link.use_raw_key) {
    out[0] = link.raw_key[0];
    out[1] = link.raw_key[1];
  } else if (!link.label.empty()) {
    out[0] = static_cast<std::uint8_t>(link.label[0]);
    out[1] = link.label.size() > 1 ? static_cast<std::uint8_t>(link.label[1]) : 0;
  } else {
    // The high byte is stored plus one: F1 (13Bh) gives 02h 3Bh and Esc (1Bh) gives 01h 1Bh, so
    // these first bytes stay apart from those of printable labels.
    out[0] = static_cast<std::uint8_t>((link.key_code >> 8) + 1);
    out[1] = static_cast<std::uint8_t>(link.key_code & 0xFF);
  }
}

std::size_t header_size(const Document& doc) {
  std::size_t blocks = 0;
  for (const Block& b : doc.blocks()) blocks += vf::kBlockHead + b.bytes.size();
  // kNameField stands for everything ahead of the name. The order of link and extra blocks does
  // not matter to the sum.
  return vf::kNameField + doc.name().size() + 1 + link_block_size(doc) + blocks + vf::kTextLead;
}

std::size_t first_fill_count(const std::uint8_t* record, std::size_t size) {
  if (size <= vf::kMaxHeaderBytes) return size;
  // Searches backwards from the last byte that fits; an LF at index 4000 gives 4001. The bytes are
  // not interpreted, so a 0Ah within the header counts as well.
  for (std::size_t i = vf::kMaxHeaderBytes; i-- > 0;)
    if (record[i] == '\n') return i + 1;
  return vf::kMaxHeaderBytes;
}

// The size depends on the placements, since offsets are written in decimal: a target moving from
// 98 to 102 makes each reference to it one byte longer.
std::size_t record_size(const Document& doc, const ResolvedDocument& targets, const Placements& places) {
  std::size_t size = header_size(doc);
  std::size_t reference = 0;
  for (const Document::Piece& piece : doc.pieces()) {
    size += piece.bytes.size();
    if (!piece.is_reference) continue;
    const Target& t = targets.references[reference++];
    // RS before the shown text, CR after it, then the numbers.
    size += 2 + target_numbers_size(target_offset(t, places), target_volume(t, places), piece.target_line);
  }
  return size;
}

void encode_record(const Document& doc, const ResolvedDocument& targets, const Placements& places,
                   std::uint32_t next_in_chain, std::vector<std::uint8_t>& out) {
  // Remembered because `out` may already hold other records, and the directory padding and final
  // length are relative to this one.
  const std::size_t start = out.size();
  put_directory(out, start, doc, next_in_chain);
  if (doc.late_links()) {
    put_extra_blocks(out, doc);
    put_link_block(out, doc, targets, places);
  } else {
    put_link_block(out, doc, targets, places);
    put_extra_blocks(out, doc);
  }
  put_text_block(out, doc, targets, places);
  // Can only be set now that all blocks are in; like the block lengths, it leaves out its own
  // field.
  set_be32(out, start + vf::kRecordLength, static_cast<std::uint32_t>(out.size() - start - vf::kLengthSize));
}

}  // namespace authoring::detail
