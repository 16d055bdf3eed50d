// The results of a library search as a document of the reader's own volume: written
// into a temporary volume file, opened like any document, and followed with Enter.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/library_scan.h"
#include "store/docid.h"

namespace lumo {

struct search_hit {
  docid_t docid;
  doc_hits hits;
};

struct search_summary {
  std::uint32_t documents = 0;  // documents looked through
  std::uint32_t total = 0;      // documents the library holds
  std::uint32_t skipped = 0;    // unreadable documents (or volume files) passed over
  bool stopped = false;         // a key stopped the search
};

// Writes the results document and makes it current, recorded in the history: 1, or 0
// with a message and nothing changed when it cannot be written or opened.
int show_search_results(const char* target, const std::vector<search_hit>& hits,
                        const search_summary& summary);

// 1 while the current document is a results document.
int is_search_results_doc();

// Enter: on a result line of a results document, opens that document at its first hit
// as the word search shows a hit; anywhere else, the usual selection.
void choose_cmd();

}  // namespace lumo
