// The one open document: a record of a volume file or a whole plain file, read by
// position relative to its start and never past its end.
#include "store/open_document.h"

#include <cstring>

#include "config/config_model.h"
#include "format/volume_format.h"
#include "platform/pc.h"
#include "rules/text_codes.h"
#include "screen/fatal.h"
#include "store/docid.h"
#include "store/store_state.h"
#include "store/text_buffers.h"
#include "store/volume_lookup.h"

namespace lumo {

namespace {

// Text positions are 32-bit document offsets plus POS_BIAS, with a buffer's length to
// spare past the end: a longer file would show cut short or with positions wrapped.
constexpr long kMaxPlainBytes = 0x7FFFFFFFL - POS_BIAS - BUF_SIZE;

const char* refusal = nullptr;

int open_plain_file(const std::uint8_t* docid) {
  char name[DOCID_SIZE];
  std::memcpy(name, docid + 1, DOCID_SIZE - 1);
  name[DOCID_SIZE - 1] = '\0';
  const int fd = pc::dos_open(library_file(name).c_str(), pc::DOS_RDONLY);
  if (fd < 0) return -1;
  const long size = pc::dos_lseek(fd, 0, pc::DOS_SEEK_END);
  if (size < 0) fatal("mdocopen: can't lseek");
  if (size > kMaxPlainBytes) {
    pc::dos_close(fd);
    refusal = "File too large (2 GB or more).";
    return -1;
  }
  // Trailing Ctrl-Z bytes are padding, not text. An empty file (or one of nothing but
  // Ctrl-Z) has no last byte to look at and is simply an empty document: reading at
  // offset -1 for it would end the program over a harmless file.
  std::uint32_t len = static_cast<std::uint32_t>(size);
  while (len > 0) {
    std::uint8_t last = 0;
    if (pc::dos_lseek(fd, len - 1, pc::DOS_SEEK_SET) != static_cast<long>(len - 1) ||
        pc::dos_read(fd, &last, 1) != 1)
      fatal("mdocopen: can't read");
    if (last != rules::CTRL_Z) break;
    --len;
  }
  pc::dos_lseek(fd, 0, pc::DOS_SEEK_SET);
  opened_start = 0;
  opened_len = len;
  return fd;
}

int open_volume_record(const std::uint8_t* docid) {
  const volume* v = find_vol(docid_volume(docid));
  if (!v) return -1;
  const int fd = pc::dos_open(volume_file_name(v).c_str(), pc::DOS_RDONLY);
  if (fd < 0) {
    set_fatal_context("%s: cannot open the file of volume %u named in the configuration", v->file,
                      static_cast<unsigned>(v->number));
    fatal("can't open %s", v->file);
  }
  opened_start = volume_format::rec_base + get_be32(docid + 3);
  xseek(fd, opened_start);
  xread(fd, volume_format::kLengthSize);
  opened_len = volume_format::kLengthSize + get_be32(xbuf + volume_format::kRecordLength);
  return fd;
}

}  // namespace

int mdocopen(const std::uint8_t* docid) {
  refusal = nullptr;
  if (docid[0] == '2') return open_plain_file(docid);
  if (docid[0] == '1') return open_volume_record(docid);
  fatal("invalid docid");
}

const char* open_refusal() { return refusal; }

int doc_open(const std::uint8_t* docid) {
  const int fd = mdocopen(docid);
  if (fd < 0) return 0;
  if (cur_doc.doc_fd >= 0) pc::dos_close(cur_doc.doc_fd);
  cur_doc.doc_fd = fd;
  cur_doc.doc_start = opened_start;
  cur_doc.doc_len = opened_len;
  doc_seek(0);
  return 1;
}

std::uint32_t doc_seek(std::uint32_t position) {
  cur_doc.doc_cur = position;
  xseek(cur_doc.doc_fd, cur_doc.doc_start + position);
  return position;
}

std::uint32_t doc_tell() { return cur_doc.doc_cur; }

long doc_read(void* dest, std::uint32_t count) {
  // Every open document has a known length, an empty plain file's 0 included, so
  // reads always stop at its end. (A record length that wraps to 0 in a damaged volume
  // therefore gives an empty document, which the loader refuses, rather than one that
  // runs on into the records after it.)
  const std::uint32_t left =
      cur_doc.doc_cur < cur_doc.doc_len ? cur_doc.doc_len - cur_doc.doc_cur : 0;
  if (count > left) count = left;
  return pc::dos_read(cur_doc.doc_fd, dest, count);
}

void xread(int fd, unsigned count) {
  if (count > sizeof xbuf) fatal("xread: read err -- cnt %d ret %d", static_cast<int>(count), -1);
  const long got = pc::dos_read(fd, xbuf, count);
  if (got != static_cast<long>(count))
    fatal("xread: read err -- cnt %d ret %d", static_cast<int>(count), static_cast<int>(got));
}

void xseek(int fd, std::uint32_t offset) {
  if (pc::dos_lseek(fd, static_cast<long>(offset), pc::DOS_SEEK_SET) != static_cast<long>(offset))
    fatal("xseek: lseek err");
}

}  // namespace lumo
