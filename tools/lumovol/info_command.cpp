// lumovol info: GNU Info manuals converted into a library.
#include <iostream>

#include "commands.h"
#include "info_conversion.h"
#include "manual_lookup.h"

namespace lumovol {
namespace {

// Turns the command line into one conversion request, runs it and reports on it. Manuals come
// either from the names given, each looked up along the Info path, or, with no names, from the
// directory files found there. Usage errors return 2 before any lookup. Problems go to the error
// stream, while the summary and the verbose counts go to normal output.
constexpr const char* info_usage =
    "usage: lumovol info [-o DIR] [MANUAL...]\n"
    "Converts GNU Info manuals into a library in DIR (default: the current directory):\n"
    "lumo.cfg, one volume per manual, menus.vol (each manual's Top, and the directory of\n"
    "every manual when no MANUAL is named) and nodes.tsv (manual, node, volume, document,\n"
    "line). A MANUAL is a name looked up as info looks it up (INFOPATH, then the standard\n"
    "directories) or a path to an Info file. -v also counts the links followed and\n"
    "lists those that lead nowhere.\n";

// Each pair reads followed/not followable, so "menu entries 5/1" means five entries lead somewhere
// and one does not.
void report_counts(const infoconv::LinkCounts& c, std::ostream& out) {
  out << "links followed / not followable: menu entries " << c.menu_followed << "/" << c.menu_unfollowable
      << ", Next/Prev/Up " << c.pointer_followed << "/" << c.pointer_unfollowable << ", cross-references "
      << c.xref_followed << "/" << c.xref_unfollowable << ", index entries " << c.index_followed << "/"
      << c.index_unfollowable << "\n"
      << "not followable: " << c.to_other_manual_missing << " name a manual not converted, " << c.to_missing_node
      << " a node that does not exist, " << c.to_directory_missing << " the directory, not converted; "
      << c.landed_on_line
      << " land on a line\n";
}

}  // namespace

int info_command(const Args& args, std::ostream& out, std::ostream& err) {
  infoconv::ConversionRequest request;
  request.output_dir = ".";
  std::vector<std::string> names;
  bool verbose = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Arguments are handled left to right, so help wins only over what follows it: a bad option
    // before it has already returned 2.
    if (args[i] == "--help" || args[i] == "-h") {
      out << info_usage;
      return 0;
    }
    if (args[i] == "-o") {
      if (i + 1 == args.size()) {
        err << "lumovol info: -o needs a directory\n" << info_usage;
        return 2;
      }
      // The next argument is taken whatever it looks like: "-o -v" names the directory "-v" and
      // does not turn on the verbose report.
      request.output_dir = args[++i];
    } else if (args[i] == "-v" || args[i] == "--verbose") {
      verbose = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      err << "lumovol info: unknown option '" << args[i] << "'\n" << info_usage;
      return 2;
    } else {
      names.push_back(args[i]);
    }
  }
  while (request.output_dir.size() > 1 && request.output_dir.back() == '/') request.output_dir.pop_back();
  const std::vector<std::string> path = infoconv::info_search_path();
  int status = 0;
  if (names.empty()) {
    request.with_directory = true;
    request.directory = infoconv::read_directory(path);
    for (const std::string& p : request.directory.problems) err << "lumovol info: " << p << "\n";
    if (request.directory.dir_files.empty()) {
      err << "lumovol info: no dir file found on the Info path\n";
      return 1;
    }
    std::vector<std::string> missing;
    request.manual_paths = infoconv::directory_manuals(request.directory, path, &missing);
    // A manual that the directory lists but that is not installed is only reported; it leaves the
    // exit status alone, unlike a name the user typed.
    for (const std::string& m : missing) err << "lumovol info: the directory names manual '" << m << "', which is not installed\n";
  } else {
    for (const std::string& n : names) {
      std::optional<infoconv::ManualPlace> found = infoconv::look_up_manual(n, path);
      if (!found) {
        err << "lumovol info: no manual '" << n << "'\n";
        // Remembers the failure but goes on, so that the names that do resolve are still
        // converted. With one of two names found, the library is written and the command still
        // returns 1.
        status = 1;
        continue;
      }
      request.manual_paths.push_back(found->main_file);
    }
    if (request.manual_paths.empty()) return 1;
  }
  const infoconv::ConversionResult result = infoconv::convert_manuals(request);
  for (const std::string& p : result.problems) err << "lumovol info: " << p << "\n";
  // Tested after the problems are printed, so a failed conversion still tells the user why.
  if (!result.ok) return 1;
  out << "wrote " << request.output_dir << "/" << result.config_file << ", " << result.volumes.size()
      << " volumes, " << result.nodes.size() << " nodes and anchors in " << infoconv::kNodesFile << "\n";
  if (verbose) {
    report_counts(result.counts, out);
    for (const std::string& line : result.unfollowable) out << "  " << line << "\n";
  }
  return status;
}

}  // namespace lumovol
