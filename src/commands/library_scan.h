// One document searched for a phrase straight from its file, in large blocks, by the
// rules of the word search (F7): lines as the buffer pool cuts them, text to its end mark.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/phrase_prefilter.h"
#include "commands/volume_image.h"

namespace lumo {

enum scan_result { SCAN_DONE, SCAN_UNREADABLE, SCAN_STOPPED };

inline constexpr std::size_t HIT_CONTEXT = 112;  // bytes of the first hit's line kept
inline constexpr std::size_t SHORT_TEXT = 64;   // a title or a name, with its NUL

// What the scan found in one document.
struct doc_hits {
  std::uint32_t lines = 0;        // lines with a hit (F7 stops once on each)
  std::uint64_t bytes = 0;        // bytes of the document read
  char title[SHORT_TEXT] = "";    // the first title line's text, or empty
  char name[SHORT_TEXT] = "";     // a volume document's name from its record
  // The first hit's line, from a little before the hit: its searchable text only.
  std::uint8_t line[HIT_CONTEXT] = {};
  std::size_t line_len = 0;
  std::size_t hit_col = 0;  // where the phrase begins in `line`
};

// The block the scan reads into, given by the caller for the whole library search.
struct scan_block {
  std::uint8_t* data;
  std::size_t size;  // at least SCAN_BLOCK_BYTES
};
inline constexpr std::size_t SCAN_BLOCK_BYTES = 64 * 1024 + 4097;

// The phrase searched for, with its prefilter's anchors worked out once for the search.
struct scan_target {
  const char* text;
  std::size_t length;
  phrase_anchors anchors;
};
scan_target target_of(const char* text);

// Searches the document `docid`, which lies in the open DOS file `fd` from `start` and is
// `length` bytes long (less when the file ends sooner), for `target`, ASCII case ignored.
// SCAN_UNREADABLE when the reader could not make it current (its header does not read);
// SCAN_STOPPED when `stop`, asked about once a megabyte, answers 1.
scan_result scan_document(const std::uint8_t* docid, int fd, std::uint32_t start,
                          std::uint32_t length, const scan_target& target, scan_block& block,
                          int (*stop)(), doc_hits* out);
// The same search in the image of the document's file, with the same results.
scan_result scan_document(const std::uint8_t* docid, const file_image& image, std::uint32_t start,
                          std::uint32_t length, const scan_target& target, int (*stop)(),
                          doc_hits* out);

}  // namespace lumo
