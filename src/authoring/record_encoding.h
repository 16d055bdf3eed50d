// The bytes of one document record: directory block, link block, extra blocks and
// text block, with every target already resolved to a volume and record offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "authoring/volume_writer.h"

namespace authoring::detail {

// The reader's name index hash, in 16-bit arithmetic.
std::uint16_t name_hash(const std::string& name);

// A link or reference target after resolution: a function, or a document given by
// the index of its volume in the library and its index in that volume.
struct Target {
  int function = 0;
  std::size_t volume = 0;
  std::size_t document = 0;
  // A document of a volume outside the library: its number and offset are known.
  bool external = false;
  std::uint16_t external_volume = 0;
  std::uint32_t external_offset = 0;
};

// Targets of one document, in the order of its links and of its reference pieces.
struct ResolvedDocument {
  std::vector<Target> links;
  std::vector<Target> references;
};

// Record offsets of every document (per volume) and the number of every volume.
struct Placements {
  std::vector<std::vector<std::uint32_t>> offsets;
  std::vector<std::uint16_t> numbers;
};

// Bytes of the header up to and including the 12 bytes that open the text block.
std::size_t header_size(const Document& doc);

// How many bytes of a record the reader's first fill keeps: the whole record when it
// is at most 4096 bytes long, else everything up to the last line feed among its
// first 4096 bytes (all 4096 when there is none).
std::size_t first_fill_count(const std::uint8_t* record, std::size_t size);

// The size encode_record would give, counted without making the bytes: the layout asks
// it of every document once a pass.
std::size_t record_size(const Document& doc, const ResolvedDocument& targets, const Placements& places);

// The whole record, appended to `out`; next_in_chain is the record offset of the next
// document of the same index slot, 0 at the chain's end.
void encode_record(const Document& doc, const ResolvedDocument& targets, const Placements& places,
                   std::uint32_t next_in_chain, std::vector<std::uint8_t>& out);

// Key bytes of a link entry (label letters, key code or raw bytes).
void link_key_bytes(const Link& link, std::uint8_t out[2]);

}  // namespace authoring::detail
