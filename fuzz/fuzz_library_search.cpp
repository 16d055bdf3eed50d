// Fuzz target: the library search (Shift-F7) against the word search (F7). Sections:
// main.vol, notes.txt, bar.idx (the fuzz library's plain and bar index files, which
// its key definitions name) and the phrase. Oracle: in every document the library
// search scans, it counts exactly the hits F7 stops at when pressed again and again
// from the top of that document; and the scan of a volume read whole finds what the
// scan of its file finds, record for record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "commands/commands_state.h"
#include "commands/library_docs.h"
#include "commands/library_scan.h"
#include "commands/search.h"
#include "config/config_model.h"
#include "format/volume_format.h"
#include "fuzz_harness.h"
#include "fuzz_library.h"
#include "links/document_loader.h"
#include "platform/pc.h"
#include "platform/scripted/scripted_backend.h"
#include "store/docid.h"
#include "store/open_document.h"
#include "store/store_state.h"

namespace {

struct Scanned {
  lumo::docid_t docid;
  std::string what;
  std::uint32_t lines;  // lines with a hit, by the library search's scan
};

// What a phrase typed at the prompt can be: printable bytes, at most 63 of them.
std::string phrase_of(std::string_view bytes) {
  std::string phrase;
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) != 0x7F && phrase.size() < 63) phrase += c;
  return phrase;
}

bool same_hits(const lumo::doc_hits& a, const lumo::doc_hits& b) {
  return a.lines == b.lines && a.bytes == b.bytes && std::strcmp(a.title, b.title) == 0 &&
         std::strcmp(a.name, b.name) == 0 && a.line_len == b.line_len && a.hit_col == b.hit_col &&
         std::memcmp(a.line, b.line, a.line_len) == 0;
}

// The hit lines the library search finds in one document, 0 when it cannot read it;
// with an image of the file, the scan of the image must find the same.
std::uint32_t scanned_lines(const lumo::docid_t& docid, int fd, const lumo::file_image* image,
                            std::uint32_t start, std::uint32_t length, const std::string& phrase,
                            lumo::scan_block& block, const std::string& what) {
  const lumo::scan_target target = lumo::target_of(phrase.c_str());
  lumo::doc_hits hits;
  const lumo::scan_result r = lumo::scan_document(docid.data(), fd, start, length, target, block,
                                                  [] { return 0; }, &hits);
  if (image != nullptr) {
    lumo::doc_hits in_image;
    const lumo::scan_result r2 = lumo::scan_document(docid.data(), *image, start, length, target,
                                                     [] { return 0; }, &in_image);
    if (r2 != r || !same_hits(hits, in_image))
      fuzz::oracle_failed("the scan of " + what + " read whole differs from the scan of its file");
  }
  return r == lumo::SCAN_DONE ? hits.lines : 0;
}

// Every document the library search looks through, as run_search walks them.
std::vector<Scanned> scan_library(const std::string& phrase) {
  namespace vf = lumo::volume_format;
  std::vector<Scanned> scanned;
  std::vector<std::uint8_t> data(lumo::SCAN_BLOCK_BYTES);
  lumo::scan_block block{data.data(), data.size()};
  for (const lumo::volume* v : lumo::volumes_in_file_order()) {
    const int fd = pc::dos_open(v->file, pc::DOS_RDONLY);
    if (fd < 0) continue;
    lumo::file_image image;
    const bool whole = lumo::read_whole_file(fd, lumo::WHOLE_VOLUME_BYTES, &image);
    const std::vector<std::uint32_t> offsets = lumo::volume_record_offsets(fd);
    if (whole && lumo::volume_record_offsets(image) != offsets)
      fuzz::oracle_failed(std::string("the records of ") + v->file + " read whole differ from those of its file");
    for (const std::uint32_t offset : offsets) {
      const std::uint32_t start = vf::rec_base + offset;
      std::uint8_t field[vf::kLengthSize];
      std::uint32_t length = 0;
      if (pc::dos_lseek(fd, static_cast<long>(start), pc::DOS_SEEK_SET) == static_cast<long>(start) &&
          pc::dos_read(fd, field, sizeof field) == static_cast<long>(sizeof field))
        length = vf::kLengthSize + lumo::get_be32(field);
      const lumo::docid_t docid = lumo::make_volume_docid(v->number, offset);
      const std::string what = std::string(v->file) + " record " + std::to_string(offset);
      scanned.push_back({docid, what, scanned_lines(docid, fd, whole ? &image : nullptr, start, length, phrase, block, what)});
    }
    pc::dos_close(fd);
  }
  for (const std::string& name : lumo::library_plain_files()) {
    const lumo::docid_t docid = lumo::make_file_docid(name.c_str());
    const int fd = lumo::mdocopen(docid.data());
    if (fd < 0) continue;
    scanned.push_back({docid, name, scanned_lines(docid, fd, nullptr, 0, lumo::opened_len, phrase, block, name)});
    pc::dos_close(fd);
  }
  return scanned;
}

// F7 from the top of the document, pressed until it finds nothing more (or once more
// than `most` times): the hits it stopped at.
std::uint32_t f7_hits(const std::string& phrase, std::uint32_t most) {
  lumo::reset_search();
  std::uint32_t hits = 0;
  while (hits <= most) {
    const lumo::textpos before = lumo::search_pos;
    lumo::search_doc(phrase.c_str());
    if (lumo::search_pos == before) break;
    ++hits;
  }
  return hits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_work_dir();
  fuzz::clear_work_dir();
  const auto s = fuzz::split_sections(std::string_view(reinterpret_cast<const char*>(data), size), 4);
  fuzz::put_files(fuzz::well_formed_library());
  fuzz::put_file("main.vol", s[0]);
  fuzz::put_file("notes.txt", s[1]);
  fuzz::put_file("bar.idx", s[2]);
  const std::string phrase = phrase_of(s[3]);
  if (!phrase.empty() && fuzz::run_reader({}, "LUMO", false, {})) {
    try {
      for (const Scanned& doc : scan_library(phrase)) {
        const std::uint32_t by_f7 = lumo::load_doc(doc.docid.data()) ? f7_hits(phrase, doc.lines) : 0;
        if (std::getenv("LUMO_FUZZ_SCREEN")) std::fprintf(stderr, "%s: %u hit lines\n", doc.what.c_str(), by_f7);
        if (by_f7 != doc.lines)
          fuzz::oracle_failed("the library search counts " + std::to_string(doc.lines) + " hit lines of '" + phrase +
                              "' in " + doc.what + ", F7 stops at " + std::to_string(by_f7));
      }
    } catch (const pc::ProcessExit&) {
      // The reader ended on a document it cannot read (its fatal error): nothing to compare.
    } catch (const pc::ScriptEnd&) {
    }
  }
  fuzz::end_input();
  return 0;
}
