// The one open document: opening it by docid, reading it by position relative to its
// start, and the checked reads and seeks that end the program when they fail.
#pragma once

#include <cstdint>

namespace lumo {

int mdocopen(const std::uint8_t* docid);
// Why the last mdocopen refused a document that is there (a plain file too large),
// as a message for the reader; nullptr when it did not.
const char* open_refusal();
int doc_open(const std::uint8_t* docid);
std::uint32_t doc_seek(std::uint32_t position);
std::uint32_t doc_tell();
long doc_read(void* dest, std::uint32_t count);
void xread(int fd, unsigned count);
void xseek(int fd, std::uint32_t offset);

}  // namespace lumo
