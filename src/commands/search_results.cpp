// The results document of a library search. Each search adds one list document to the
// reader's own volume, a file it makes in the host's temporary directory; documents
// already in the history stay as they were. A result line is a reference line whose
// hidden part also carries the phrase (in hex) and, for a plain file, its name, so that
// Enter can open the document at its first hit however long ago the list was made.
#include "commands/search_results.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/commands_state.h"
#include "commands/search.h"
#include "config/config_model.h"
#include "config/config_state.h"
#include "format/volume_format.h"
#include "navigation/link_selection.h"
#include "navigation/special_docs.h"
#include "platform/pc.h"
#include "rules/choice_lines.h"
#include "rules/text_codes.h"
#include "screen/message_line.h"
#include "screen/text_writer.h"
#include "store/text_buffers.h"
#include "window/drawing.h"

namespace lumo {

namespace {

using namespace volume_format;

constexpr char RECORD_NAME[] = "library-search";
// A result line lies within the columns the selection bar covers.
constexpr std::size_t LABEL_END_COL = 24;  // the title or name ends before this column
constexpr std::size_t MAX_TARGET = 64;
constexpr char HEX[] = "0123456789ABCDEF";

// One shown cell of a byte, escaped where the text writer would read it as a code.
void put_shown(std::string& out, std::uint8_t c) {
  if (c < 0x20 && c != rules::REFERENCE_START) c = '?';
  if (c == '[' || c == ']' || c == '\\') out.push_back('\\');
  out.push_back(static_cast<char>(c));
}

void put_shown(std::string& out, const char* text) {
  for (; *text; ++text) put_shown(out, static_cast<std::uint8_t>(*text));
}

std::string plural(std::uint32_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

const char* label_of(const search_hit& h) {
  if (h.hits.title[0] != '\0') return h.hits.title;
  if (h.docid[0] == '2') return reinterpret_cast<const char*>(h.docid.data() + 1);
  return h.hits.name;
}

// The first hit's line (searchable text: no control byte but RS) as the reader shows
// it: the cells its bytes make (a highlight mark, RS or FAh a blank, an escaped byte
// itself), and the cells where the phrase begins and ends.
struct shown_line {
  std::string cells;
  std::size_t hit_first = 0, hit_end = 0;
};

shown_line shown_cells(const doc_hits& d, std::size_t target_len) {
  shown_line shown;
  const std::size_t hit_last = d.hit_col + std::max<std::size_t>(target_len, 1) - 1;
  bool end_seen = false;
  for (std::size_t i = 0; i < d.line_len; ++i) {
    if (i == d.hit_col) shown.hit_first = shown.cells.size();
    std::uint8_t c = d.line[i];
    if (c == '\\' && i + 1 < d.line_len) {
      c = d.line[++i];
      if (i == d.hit_col) shown.hit_first = shown.cells.size();
    } else if (rules::shows_as_blank(c)) {
      c = ' ';
    }
    shown.cells.push_back(static_cast<char>(c < 0x20 ? '?' : c));
    if (!end_seen && i >= hit_last) {
      shown.hit_end = shown.cells.size();
      end_seen = true;
    }
  }
  if (!end_seen) shown.hit_end = shown.cells.size();
  return shown;
}

// Where the excerpt begins: at the line's first non-blank cell (a centred title's
// blanks say nothing in a list) when the phrase fits in `room` cells with a few after
// it, else at a word a little before the phrase.
std::size_t first_shown(const shown_line& line, std::size_t room) {
  constexpr std::size_t AFTER = 8;
  std::size_t from = 0;
  while (from < line.hit_first && line.cells[from] == ' ') ++from;
  const std::size_t needed = line.hit_end - from + AFTER;
  if (needed <= room) return from;
  const std::size_t cut = std::min(from + needed - room, line.hit_first);
  for (std::size_t i = cut; i < line.hit_first; ++i)
    if (line.cells[i] == ' ') return i + 1;
  return cut;
}

// A highlight mark that takes no cell: the mark, then a backspace that gives its cell
// back to the text after it.
void put_mark(std::string& out, char mark) {
  out.push_back(mark);
  out.push_back('\b');
}

// RS, a blank, the title or name, the number of hit lines, and the first hit's line as
// the reader shows it with the phrase alone highlighted, all within the selection bar's
// columns; then the hidden target.
void put_result_line(std::string& out, const char* target, const search_hit& h) {
  out.push_back(static_cast<char>(rules::REFERENCE_START));
  out.push_back(' ');
  std::size_t cells = rules::SELECTION_BAR_FIRST_COL;
  const char* label = label_of(h);
  const std::size_t label_len = std::strlen(label);
  for (std::size_t i = 0; cells < LABEL_END_COL; ++i, ++cells)
    put_shown(out, static_cast<std::uint8_t>(i < label_len ? label[i] : ' '));
  char count[16];
  std::snprintf(count, sizeof count, " %4u  ", static_cast<unsigned>(h.hits.lines));
  out += count;
  cells += std::strlen(count);
  const std::size_t target_len = std::strlen(target);
  const shown_line line = shown_cells(h.hits, target_len);
  const std::size_t room = rules::SELECTION_BAR_LAST_COL + 1 - cells;
  const std::size_t from = first_shown(line, room);
  const std::size_t end = std::min(line.cells.size(), from + room);
  for (std::size_t i = from; i < end; ++i) {
    if (i == line.hit_first) put_mark(out, '[');
    if (i == line.hit_end) put_mark(out, ']');
    put_shown(out, static_cast<std::uint8_t>(line.cells[i]));
  }
  if (line.hit_first < end && line.hit_end >= end) put_mark(out, ']');
  out.push_back('\r');
  const bool file = h.docid[0] == '2';
  out += file ? std::string("0 0 ")
              : std::to_string(get_be32(h.docid.data() + 3)) + " " +
                    std::to_string(get_be16(h.docid.data() + 1)) + " ";
  for (std::size_t i = 0; i < target_len; ++i) {
    out.push_back(HEX[static_cast<std::uint8_t>(target[i]) >> 4]);
    out.push_back(HEX[static_cast<std::uint8_t>(target[i]) & 0xF]);
  }
  if (file) {
    out += " @";
    out += reinterpret_cast<const char*>(h.docid.data() + 1);
  }
  out.push_back('\n');
}

std::string results_text(const char* target, const std::vector<search_hit>& hits,
                         const search_summary& summary) {
  std::string text = "[Search all documents for: ";
  put_shown(text, target);
  text += "]\n";
  std::uint32_t lines = 0;
  for (const search_hit& h : hits) lines += h.hits.lines;
  text += " " + plural(lines, "hit", "hits") + " in " +
          plural(static_cast<std::uint32_t>(hits.size()), "document.", "documents.") + "\n";
  if (summary.skipped > 0)
    text += " " + plural(summary.skipped, "unreadable document skipped.",
                         "unreadable documents skipped.") + "\n";
  if (summary.stopped)
    text += " Stopped by a key after " + std::to_string(summary.documents) + " of " +
            plural(summary.total, "document.", "documents.") + "\n";
  text += "\n";
  for (const search_hit& h : hits) put_result_line(text, target, h);
  return text;
}

// A list record: its length, the directory block with kind 'L' and the name, and the
// text block.
std::string list_record(const std::string& text) {
  const std::uint32_t name_field = sizeof RECORD_NAME;  // with its NUL
  const std::uint32_t dir_len = kDirFixed + name_field;
  std::string record(dir_end(dir_len) + kTextLead, '\0');
  put_be32(record.data() + kDirBlock, dir_len);
  record[kDirTag] = kDirectoryTag;
  record[kKindLetter] = kKindList;
  std::memcpy(record.data() + kNameField, RECORD_NAME, name_field);
  const std::uint32_t block = dir_end(dir_len);
  put_be32(record.data() + block, static_cast<std::uint32_t>(kTextLead - kLengthSize + text.size()));
  record[block + kBlockTag] = kTextTag;
  record += text;
  put_be32(record.data() + kRecordLength, static_cast<std::uint32_t>(record.size() - kLengthSize));
  return record;
}

bool write_all(int fd, const std::string& bytes) {
  return pc::dos_write(fd, bytes.data(), static_cast<unsigned>(bytes.size())) ==
         static_cast<long>(bytes.size());
}

// The reader's own volume: made at the first search, an empty name index and the one
// spare byte that keeps records off offset 0.
bool own_volume_ready() {
  if (own_volume_number() != 0) return true;
  char name[256];
  const int fd = pc::dos_create_temp(name, sizeof name);
  if (fd < 0) return false;
  std::string head(rec_base + 1, '\0');
  put_be32(head.data() + kIndexSizeField, index_size_field(1));
  const bool written = write_all(fd, head);
  pc::dos_close(fd);
  return written && add_own_volume(name) != 0;
}

// Appends the record to the own volume: its record offset, or 0.
std::uint32_t append_record(const std::string& record) {
  const int fd = pc::dos_open(own_volume.file, pc::DOS_RDWR);
  if (fd < 0) return 0;
  const long end = pc::dos_lseek(fd, 0, pc::DOS_SEEK_END);
  const bool written = end > static_cast<long>(rec_base) && write_all(fd, record);
  pc::dos_close(fd);
  return written ? static_cast<std::uint32_t>(end - rec_base) : 0;
}

int hex_digit(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool read_decimal(const std::uint8_t** p, std::uint32_t* value) {
  std::uint64_t v = 0;
  int digits = 0;
  for (; **p >= '0' && **p <= '9' && digits < 10; ++*p, ++digits) v = v * 10 + (**p - '0');
  *value = static_cast<std::uint32_t>(v);
  return digits > 0 && v <= 0xFFFFFFFFu;
}

// The hidden part of a result line: the document and the phrase.
bool parse_result_line(const std::uint8_t* line, docid_t* docid, char target[MAX_TARGET + 1]) {
  const std::uint8_t* p = line;
  while (*p != '\r' && *p != '\n') ++p;
  if (*p++ != '\r') return false;
  std::uint32_t offset = 0, volume = 0;
  if (!read_decimal(&p, &offset) || *p++ != ' ' || !read_decimal(&p, &volume) || *p++ != ' ' ||
      volume > 0xFFFF)
    return false;
  std::size_t n = 0;
  while (n < MAX_TARGET && hex_digit(p[0]) >= 0 && hex_digit(p[1]) >= 0) {
    target[n++] = static_cast<char>(hex_digit(p[0]) << 4 | hex_digit(p[1]));
    p += 2;
  }
  target[n] = '\0';
  if (n == 0) return false;
  if (offset != 0 || volume != 0) {
    *docid = make_volume_docid(static_cast<std::uint16_t>(volume), offset);
    return true;
  }
  if (p[0] != ' ' || p[1] != '@') return false;
  p += 2;
  char name[rules::MAX_FILE_NAME + 1];
  std::size_t len = 0;
  while (len < rules::MAX_FILE_NAME && p[len] != '\n' && p[len] != '\r') {
    name[len] = static_cast<char>(p[len]);
    ++len;
  }
  name[len] = '\0';
  if (len == 0) return false;
  *docid = make_file_docid(name);
  return true;
}

}  // namespace

int show_search_results(const char* target, const std::vector<search_hit>& hits,
                        const search_summary& summary) {
  std::uint32_t offset = 0;
  if (own_volume_ready()) offset = append_record(list_record(results_text(target, hits, summary)));
  if (offset == 0) {
    show_message("Can't write the search results.");
    return 0;
  }
  if (!open_docid(make_volume_docid(own_volume_number(), offset).data())) {
    show_message("Can't get document.");
    return 0;
  }
  return 1;
}

int is_search_results_doc() {
  const std::uint16_t own = own_volume_number();
  return own != 0 && current_doc().docid[0] == '1' && docid_volume(current_doc().docid) == own;
}

void choose_cmd() {
  const textpos line = is_search_results_doc() ? get_sel_pos() : 0;
  const std::uint8_t* text = line ? line_text(line) : nullptr;
  if (text == nullptr || !rules::is_reference_line(text)) {
    select_cmd();
    return;
  }
  docid_t target{};
  char phrase[MAX_TARGET + 1];
  if (!parse_result_line(text, &target, phrase)) {
    show_message("Can't get document.");
    return;
  }
  if (!open_docid(target.data())) {
    show_message("Can't get document.");
    return;
  }
  // The document opens at its first hit, as F7 would find it from its first line;
  // F7 and Enter then go on from there.
  std::memcpy(search_target, phrase, sizeof search_target);
  reset_search();
  show_message("Searching for: ");
  scr_puts(search_target);
  search_doc(search_target);
}

}  // namespace lumo
