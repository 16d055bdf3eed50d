// The library every benchmark reads: a long plain document, and two volumes holding
// the same many small documents, one spread over 128 index slots and one in a single
// chain. set_up_reader writes it into the working directory and starts the reader.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

inline constexpr int kLongLines = 20000;   // lines of the long document, title excluded
inline constexpr int kLookupDocs = 5000;   // documents in each lookup volume
inline constexpr int kNeedleLine = 19990;  // the only line of the long document with the needle
inline constexpr const char* kNeedle = "needle";

// What the long document holds, for the byte counts of the reports.
struct LongText {
  std::uint64_t bytes = 0;                // the whole text
  std::uint64_t bytes_before_needle = 0;  // the text a search reads before its hit line
};
const LongText& long_text();

// The special name that opens a lookup document through the volume of `slots` slots
// (128 or 1), e.g. "**(spread.vol)topic-0042".
std::string lookup_name(int slots, int index);
// The n-th of many names held by neither lookup volume, restricted to the volume of
// `slots` slots.
std::string missing_name(int slots, int n);

// Writes the volumes and the configuration into the working directory, installs the
// scripted PC and runs the reader's start-up on them. False with a message in *error
// when the library cannot be written or the start-up ends the program.
bool set_up_reader(std::string* error);

// Makes the long document current and shows it from its first line, with or without
// paced video writes. False when it cannot be opened.
bool show_long_document(bool fast_video);

}  // namespace bench
