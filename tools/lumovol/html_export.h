// lumovol html: a library as a static web site, one page per document of every
// configured volume and per plain file the library links to.
#pragma once

#include <map>
#include <string>

#include "diagnostics.h"

namespace lumovol {

struct WebEdition {
  std::map<std::string, std::string> files;  // file name in the output directory -> contents
  Diagnostics problems;                      // "file:document: problem" lines
};

// Builds every page of the library configured in config_path. colors_path names the
// colours file; empty means colors.vyt in the configuration's directory, if it is there.
WebEdition export_library(const std::string& config_path, const std::string& colors_path);

}  // namespace lumovol
