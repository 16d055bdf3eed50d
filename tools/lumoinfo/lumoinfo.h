// lumoinfo: GNU Info manuals read in lumo. The command line, the conversion into the
// cache, the node looked up, and the reader started on it.
#pragma once

#include <iosfwd>
#include <string>

#include "command_line.h"

namespace lumoinfo {

// What the reader is to open: a converted library and the configuration to start it on.
struct ReaderStart {
  std::string library;        // the cache folder
  std::string configuration;  // base name in the folder; empty for its lumo.cfg
  std::string error;          // for standard error; the start is not possible
};

// Finds the manual (or every manual), converts what is not in the cache or has changed,
// and finds the node. `own_program` goes into the stamp, so that a new lumoinfo
// converts afresh.
ReaderStart prepare_reader_start(const CommandLine& command, const std::string& own_program);

// The whole program: standard output for --help and --version, standard error for
// every failure (status 1), before the terminal is touched.
int run(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace lumoinfo
