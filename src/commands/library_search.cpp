// The library search (Shift-F7): the phrase typed on the message line, every volume
// document and named plain file searched from its file in configuration order, with
// progress on the message line and a key to stop, and the hits shown as a document.
#include "commands/library_search.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "commands/commands_state.h"
#include "commands/library_docs.h"
#include "commands/library_scan.h"
#include "commands/search_results.h"
#include "config/config_model.h"
#include "format/volume_format.h"
#include "platform/pc.h"
#include "screen/fatal.h"
#include "screen/keyboard.h"
#include "screen/keys.h"
#include "screen/message_line.h"
#include "screen/stop_key.h"
#include "screen/text_writer.h"
#include "store/docid.h"
#include "store/open_document.h"
#include "store/store_state.h"
#include "window/reading_cursor.h"
#include "window/typed_text.h"

namespace lumo {

namespace {

// The stop key is asked after this many documents or bytes, whichever comes first, and
// the progress shown then: often enough to answer at once, rarely enough to cost nothing.
constexpr std::uint32_t POLL_DOCUMENTS = 64;
constexpr std::uint64_t POLL_BYTES = 1u << 20;
// Images of volumes read while counting the documents are kept for the scan up to this
// much memory; the rest are read again when their turn comes.
constexpr std::size_t KEPT_IMAGE_BYTES = 16u << 20;

struct search_run {
  scan_target target;
  scan_block block;
  std::vector<search_hit> hits;
  search_summary summary;
  std::uint32_t docs_since_poll = 0;
  std::uint64_t bytes_since_poll = 0;
};

search_run* running = nullptr;  // the run whose progress the stop poll shows

void show_progress(const search_run& run) {
  char text[80];
  std::snprintf(text, sizeof text, "Searching all documents: %u of %u",
                static_cast<unsigned>(run.summary.documents),
                static_cast<unsigned>(run.summary.total));
  show_message(text);
}

// Asked while a long document is read, and between documents.
int stop_now() {
  if (running != nullptr) show_progress(*running);
  return stop_key_pressed();
}

bool poll_due(search_run& run, const doc_hits& d) {
  ++run.docs_since_poll;
  run.bytes_since_poll += d.bytes;
  // The first document is followed by a poll, so a key typed with the command is seen.
  if (run.summary.documents != 1 && run.docs_since_poll < POLL_DOCUMENTS &&
      run.bytes_since_poll < POLL_BYTES)
    return false;
  run.docs_since_poll = 0;
  run.bytes_since_poll = 0;
  return true;
}

// A volume as the search goes through it: its records, and its bytes where it was read
// whole.
struct volume_docs {
  std::vector<std::uint32_t> offsets;
  file_image image;
};

// Notes what the scan of one document found; false when the search is to end (a key
// stopped it).
bool note_scan(search_run& run, const docid_t& docid, scan_result r, doc_hits& d,
               const char* file_name) {
  ++run.summary.documents;
  if (r == SCAN_STOPPED) {
    run.summary.stopped = true;
    return false;
  }
  if (r == SCAN_UNREADABLE) ++run.summary.skipped;
  if (r == SCAN_DONE && d.lines > 0) {
    if (file_name != nullptr && d.name[0] == '\0')
      std::snprintf(d.name, sizeof d.name, "%s", file_name);
    run.hits.push_back(search_hit{docid, d});
  }
  if (poll_due(run, d) && stop_now()) {
    run.summary.stopped = true;
    return false;
  }
  return true;
}

bool scan_file_doc(search_run& run, const docid_t& docid, int fd, std::uint32_t start,
                   std::uint32_t length, const char* file_name) {
  doc_hits d;
  const scan_result r =
      scan_document(docid.data(), fd, start, length, run.target, run.block, stop_now, &d);
  return note_scan(run, docid, r, d, file_name);
}

// A record's length, which its first bytes give, or 0 where they do not read.
template <typename ReadAt>
std::uint32_t record_length(ReadAt read_at) {
  std::uint8_t length_field[volume_format::kLengthSize];
  if (!read_at(length_field, sizeof length_field)) return 0;
  return volume_format::kLengthSize + get_be32(length_field);  // wraps as the reader's does
}

bool scan_volume(search_run& run, const volume& v, const volume_docs& docs, int fd) {
  const bool whole = docs.image.held();
  for (std::uint32_t offset : docs.offsets) {
    const std::uint32_t start = volume_format::rec_base + offset;
    const docid_t docid = make_volume_docid(v.number, offset);
    const std::uint32_t length = record_length([&](std::uint8_t* out, unsigned count) {
      if (whole) return docs.image.read_at(start, out, count);
      return pc::dos_lseek(fd, static_cast<long>(start), pc::DOS_SEEK_SET) == static_cast<long>(start) &&
             pc::dos_read(fd, out, count) == static_cast<long>(count);
    });
    doc_hits d;
    const scan_result r = whole ? scan_document(docid.data(), docs.image, start, length, run.target, stop_now, &d)
                                : scan_document(docid.data(), fd, start, length, run.target, run.block, stop_now, &d);
    if (!note_scan(run, docid, r, d, nullptr)) return false;
  }
  return true;
}

// The records of the open volume file `fd`, read whole where it is small enough and
// `kept_bytes` leaves room to keep its image for the scan.
volume_docs list_volume(int fd, std::size_t* kept_bytes) {
  volume_docs docs;
  const auto room = static_cast<long>(std::min<std::size_t>(WHOLE_VOLUME_BYTES, KEPT_IMAGE_BYTES - *kept_bytes));
  if (read_whole_file(fd, room, &docs.image)) {
    *kept_bytes += docs.image.size;
    docs.offsets = volume_record_offsets(docs.image);
  } else {
    docs.offsets = volume_record_offsets(fd);
  }
  return docs;
}

void run_search(search_run& run) {
  const std::vector<const volume*> volumes = volumes_in_file_order();
  const std::vector<std::string> files = library_plain_files();
  // The total is known before the first document is read, for the progress shown.
  std::vector<volume_docs> docs(volumes.size());
  std::size_t kept_bytes = 0;
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const int fd = pc::dos_open(volume_file_name(volumes[i]).c_str(), pc::DOS_RDONLY);
    if (fd < 0) continue;
    docs[i] = list_volume(fd, &kept_bytes);
    pc::dos_close(fd);
    run.summary.total += static_cast<std::uint32_t>(docs[i].offsets.size());
  }
  run.summary.total += static_cast<std::uint32_t>(files.size());
  show_progress(run);
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const int fd = pc::dos_open(volume_file_name(volumes[i]).c_str(), pc::DOS_RDONLY);
    if (fd < 0) {
      ++run.summary.skipped;  // a volume file that does not open counts as one
      continue;
    }
    if (!docs[i].image.held()) read_whole_file(fd, WHOLE_VOLUME_BYTES, &docs[i].image);
    const bool go_on = scan_volume(run, *volumes[i], docs[i], fd);
    pc::dos_close(fd);
    docs[i].image.clear();
    if (!go_on) return;
  }
  for (const std::string& name : files) {
    const docid_t docid = make_file_docid(name.c_str());
    // The reader's own opening of a plain file: its length less trailing Ctrl-Z.
    const int fd = mdocopen(docid.data());
    if (fd < 0) continue;  // gone since it was listed
    const bool go_on = scan_file_doc(run, docid, fd, 0, opened_len, name.c_str());
    pc::dos_close(fd);
    if (!go_on) return;
  }
}

}  // namespace

void library_search_cmd() {
  show_message("Search all documents for:");
  const std::uint16_t key = first_typed_key();
  // Enter alone repeats the last library search.
  if (key != KEY_ENTER) read_typed_text(key, library_target, sizeof library_target);
  end_typing();
  if (library_target[0] == '\0') {
    show_message("No search target.");
    return;
  }
  search_run run;
  run.target = target_of(library_target);
  run.block.size = SCAN_BLOCK_BYTES;
  run.block.data = static_cast<std::uint8_t*>(xcalloc(1, run.block.size));
  running = &run;
  run_search(run);
  running = nullptr;
  std::free(run.block.data);
  if (run.hits.empty()) {
    show_message(run.summary.stopped ? "Search stopped." : "Not found.");
    return;
  }
  show_message("");
  show_search_results(library_target, run.hits, run.summary);
}

}  // namespace lumo
