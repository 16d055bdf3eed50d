// Volume files, the name hash, document names to docids, and the one open document.
#pragma once

#include <cstdint>

namespace lumo {

extern int doc_fd;               // -1 while none is open
extern std::uint32_t doc_start;  // file offset of the document's first byte
extern std::uint32_t doc_len;    // length of the open document: reads stop at its end
extern std::uint32_t doc_cur;    // current position, relative to doc_start
extern std::uint8_t xbuf[64];

std::uint16_t name_hash(const char* name);
std::uint32_t flookup(const char* volume_file, const char* name);
int find_name(const char* name, std::uint8_t* docid);
int mdocopen(const std::uint8_t* docid);
int doc_open(const std::uint8_t* docid);
std::uint32_t doc_seek(std::uint32_t position);
std::uint32_t doc_tell();
long doc_read(void* dest, std::uint32_t count);
void xread(int fd, unsigned count);
void xseek(int fd, std::uint32_t offset);

}  // namespace lumo
