// The header of a volume record: the kind letter, the link block directly after the
// directory block, then blocks passed by their lengths up to the text block, every
// block checked against the bytes handed in.
#pragma once

#include <cstdint>

namespace rules {

struct record_header {
  std::uint8_t kind_letter = 0;
  std::uint32_t link_at = 0;   // the link block's first byte; 0: no link block
  std::uint32_t link_len = 0;  // its length field
  // The first landing block (a line for each link entry) that lies whole within the
  // bytes, between the directory block and the text; 0: none.
  std::uint32_t landing_at = 0;
  std::uint32_t landing_len = 0;  // its length field
  std::uint32_t text_at = 0;   // where the text begins
};

enum header_result {
  HEADER_OK,
  HEADER_NO_KIND,       // the bytes end before the kind letter
  HEADER_NO_TEXT,       // a block's length and tag lie past the bytes: no text block is found
  HEADER_LINK_PAST,     // the link block runs past the bytes
  HEADER_TEXT_PAST,     // the text block's lead runs past the bytes
};

// How the length fields of the directory block and the blocks after it are read: by
// their low 16 bits, as the reader has always read the format, or whole, as lumovol
// check reads them, reporting a length whose high bits are set as damage.
enum length_reading { LENGTHS_LOW_16_BITS, LENGTHS_WHOLE };

// Reads the header of the record at `record`, of which `available` bytes are there.
header_result read_record_header(const std::uint8_t* record, std::uint32_t available, record_header* out,
                                 length_reading lengths = LENGTHS_LOW_16_BITS);

}  // namespace rules
