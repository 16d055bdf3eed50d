// One robustness case: the files of a small library (volumes, plain files, the
// configuration, the colours and printer files) as bytes, and what was done to them.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

using Rng = std::mt19937_64;
using Files = std::map<std::string, std::string>;  // file name -> bytes

// Where a document's record and its header blocks lie in its volume image.
struct RecordLayout {
  std::string volume;       // file name
  std::string name;         // document name
  std::size_t record = 0;   // file offset of the record
  std::size_t link_block = 0;  // file offset of the link block, 0 when none
  std::size_t text_block = 0;  // file offset of the text block
};

struct Case {
  Files files;
  std::vector<std::string> fifos;  // named pipes made beside the files, nobody writing
  std::vector<RecordLayout> records;
  std::vector<std::string> args;  // the command line after the program name
  std::string edition = "LUMO";
  bool mono = false;              // a monochrome adapter (mode 7) instead of colour
  std::vector<std::uint16_t> keys;
  std::string what;               // how the files were damaged, for the report
};

// The library every case starts from: a menu, an index, a list, a plain and a long
// document, plain files and a bar index file, with `odd_text` lines mixed into the
// texts when it is set. Empty `files` when the writer refused the library.
// `raw_references` are the digits after the CR of extra reference lines in the index.
Case base_case(Rng& rng, bool odd_text, const std::vector<std::string>& raw_references = {});

// Builds case number `index` of the run with this seed (each case from its own
// generator, so one case can be run again alone).
Case make_case(std::uint64_t seed, std::uint64_t index);

// Outcome of one child process.
enum class Outcome { normal_exit, fatal_exit, fault };
struct Result {
  Outcome outcome;
  std::string detail;  // for a fault: signal, sanitizer, timeout, stray file...
};

// Runs the reader over the case's files in `dir` in a child process; run_lumovol runs
// lumovol over the volumes there.
Result run_reader(const Case& c, const std::string& dir, int timeout_seconds);
Result run_lumovol(const std::string& dir, int timeout_seconds);

// Checks the driver itself: children that overflow a heap block, overflow a signed
// number and loop for ever must each be reported as a fault. True when they are.
bool self_test(const std::string& dir);

// Replaces the contents of `dir` with the case's files.
void write_case_files(const Case& c, const std::string& dir);

}  // namespace fuzz
