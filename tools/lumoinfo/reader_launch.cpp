// Starting lumo on a converted library.

#include "reader_launch.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "info_cache.h"
#include "info_conversion.h"
#include "rules/config_grammar.h"

namespace lumoinfo {
namespace {

constexpr std::size_t kLongestEntryName = 61;  // what the reader takes as its first document
constexpr const char* kReaderName = "lumo";

bool is_program(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The line the reader's grammar takes for an entry line.
bool is_entry_line(const std::string& line) { return rules::after_keyword(line.c_str(), "entry") != nullptr; }

// An entry opened at line 1 or 0 opens at its start, with no line to land on.
bool lands_inside(std::size_t line) { return line > 1; }

}  // namespace

std::string find_reader(const std::string& own_path) {
  char resolved[4096];
  ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
  std::string own = length > 0 ? std::string(resolved, static_cast<std::size_t>(length)) : own_path;
  if (own.find('/') != std::string::npos) {
    std::string beside = folder_of(own) + "/" + kReaderName;
    if (is_program(beside)) return beside;
  }
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty or relative PATH entry would make the reader depend on the folder we
    // change into: only absolute ones are looked through.
    if (folder.empty() || folder[0] != '/') continue;
    std::string candidate = folder + "/" + kReaderName;
    if (is_program(candidate)) return candidate;
  }
  return "";
}

std::string with_entry(const std::string& config, const std::string& document, std::size_t at_line) {
  std::string entry = document.find(' ') == std::string::npos ? document : "\"" + document + "\"";
  // The reader opens the entry at the line a startline line after it names, as it
  // follows a link that lands on a line.
  if (lands_inside(at_line)) entry += "\nstartline " + std::to_string(at_line);
  std::istringstream lines(config);
  std::string line, text;
  bool replaced = false;
  while (std::getline(lines, line)) {
    if (!replaced && is_entry_line(line)) {
      line = "entry " + entry;
      replaced = true;
    }
    text += line + "\n";
  }
  return text;
}

std::string entry_configuration(const std::string& library, const std::string& document,
                                std::size_t line, std::string* error) {
  if (document.size() > kLongestEntryName || document.find('"') != std::string::npos ||
      document.empty()) {
    *error = "the reader cannot open document \"" + document + "\" first";
    return "";
  }
  const std::string name = "node-" + text_digest(lands_inside(line) ? document + '\n' + std::to_string(line) : document);
  const std::string path = library + "/" + name + ".cfg";
  // Made at an earlier opening of the same node: the library's own is not read again.
  if (access(path.c_str(), R_OK) == 0) return name;
  std::ifstream in(library + "/" + infoconv::kConfigFile);
  if (!in) {
    *error = "cannot read " + library + "/" + infoconv::kConfigFile;
    return "";
  }
  std::ostringstream config;
  config << in.rdbuf();
  if (!write_file_atomically(path, with_entry(config.str(), document, line), error)) return "";
  return name;
}

void exec_reader(const std::string& reader, const std::string& folder,
                 const std::string& configuration, std::string* error) {
  if (chdir(folder.c_str()) != 0) {
    *error = "cannot change into " + folder + ": " + std::strerror(errno);
    return;
  }
  std::string program = reader;
  std::string config = configuration;
  char* argv[] = {program.data(), config.data(), nullptr};
  execv(program.c_str(), argv);
  *error = "cannot start " + reader + ": " + std::strerror(errno);
}

}  // namespace lumoinfo
