// The small library the fuzz targets read and the seed corpora are made from.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

using Rng = std::mt19937_64;
using Files = std::map<std::string, std::string>;  // file name -> bytes

// The configuration of the library: volume 7 main.vol and 1000 help.vol, entry "menu",
// and key definitions that open the other documents (F2-F5, Alt-F1, Alt-F2).
inline constexpr const char* LIBRARY_CONFIG =
    "Config\nentry menu\nkeydefs\n316 @notes.txt\n317 @bar.idx\n318 long\n"
    "319 (help.vol)helpdoc\n360 titles\n361 edge\nendkeydefs\n"
    "domain main\nentry menu\nvolumes\n7 main.vol\n1000 help.vol\nendvolumes\nenddomain\n"
    "endconfig\n";

// main.vol, help.vol, notes.txt, bar.idx, other.txt and lumo.cfg. With `odd_text`, odd
// lines are mixed into the texts and an "edge" document probes the 4 KB header limit;
// `raw_references` are the digits after the CR of extra reference lines in the index.
// Without the volumes when the writer refused the library.
Files seed_library(Rng& rng, bool odd_text, const std::vector<std::string>& raw_references = {});

// The well-formed library (seed_library of a fixed generator, no odd text), made once.
const Files& well_formed_library();

// Writes these files into the working directory.
void put_files(const Files& files);

}  // namespace fuzz

namespace fuzz {

// The walk through a document the file targets type: End and back, paging, the
// arrows, link choice by Tab, Enter and letter, the key definitions, search, the
// history and the higher document.
const std::vector<std::uint16_t>& document_walk();

}  // namespace fuzz
