// lumoinfo's steps from the command line to the reader.

#include "lumoinfo.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ostream>
#include <utility>

#include "info_cache.h"
#include "info_conversion.h"
#include "info_manual.h"
#include "manual_lookup.h"
#include "node_index.h"
#include "node_matching.h"
#include "reader_home.h"
#include "reader_launch.h"

namespace lumoinfo {
namespace {

// Turns the command line into a library folder and a place to open it, then starts the reader on
// them. run settles errors, --help and --version, finds the reader and calls prepare_reader_start,
// which goes to directory_start or manual_start. Both get their library through cached_library,
// with a callback that converts when no fresh generation is there; manual_start first tries the
// directory's library. The steps hand on a ReaderStart, whose error, when not empty, keeps the
// reader from being started.
constexpr const char* kUsage =
    "usage: lumoinfo [MANUAL [NODE...]]\n"
    "       lumoinfo '(MANUAL)NODE' [NODE...]\n"
    "Read GNU Info manuals in lumo.\n"
    "  (none)         the directory of every installed manual\n"
    "  MANUAL         that manual's Top: a dir entry's label (its node, as 'ls'),\n"
    "                 a name looked up along INFOPATH and the standard directories,\n"
    "                 the beginning of a dir entry's label, or a path to an Info file\n"
    "  MANUAL NODE... a node: a path of menu items from Top; the first may also name\n"
    "                 any node or anchor of the manual (exact, any case, or a unique\n"
    "                 beginning)\n"
    "  (MANUAL)NODE   that node or anchor of the manual; menu items may follow\n"
    "An anchor opens at its line. Manuals are converted on first use into\n"
    "$XDG_CACHE_HOME/lumo/info (~/.cache); the reader runs in $XDG_CONFIG_HOME/lumoinfo\n"
    "(~/.config), where it keeps its colours.\n"
    "  --help     show this help\n"
    "  --version  show the release\n";

// The separator goes between parts: {"a", "b"} with ", " gives "a, b", and no parts give an empty
// text.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
  return text;
}

// Resolves links, so that one file reached by several paths gets one cache key; a path that cannot
// be resolved is kept as given.
std::string absolute_path(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Besides the release this takes in the state of the program's file, so that a program rebuilt
// under the same release converts manuals afresh, where the path leads to that file.
std::string converter_version(const std::string& own_program) {
  return std::string("lumoinfo ") + LUMO_RELEASE + " " + source_stamp({absolute_path(own_program)}, "");
}

// True when the library can be used, even if the manual had problems.
bool report_conversion(const infoconv::ConversionResult& result, const std::string& folder,
                       std::string* error) {
  if (!result.ok) {
    *error = result.problems.empty() ? "the conversion failed" : joined(result.problems, "\nlumoinfo: ");
    return false;
  }
  // The problems of a damaged manual are kept for whoever wants them; the reader's screen
  // would only hide them.
  std::string problems = joined(result.problems, "\n");
  // A failure to write the list does not spoil the conversion: the result stays true, and
  // cached_library's callers here go by `ok`, not by the text in `error`.
  if (!problems.empty()) write_file_atomically(folder + "/problems.txt", problems + "\n", error);
  return true;
}

// The menus of every manual, taken from the converter's own reading of it: each
// manual's menus go to a file of their own.
bool convert(infoconv::ConversionRequest request, const std::string& folder, std::string* error) {
  // `request` is a copy, so setting the folder and the callback leaves the caller's request alone.
  request.output_dir = folder;
  std::vector<std::pair<std::string, std::string>> menus;
  // The callback refers to locals of this function, so it must not be called after convert
  // returns. It gathers the tables in memory, and they are written once the whole conversion has
  // succeeded.
  request.on_manual_read = [&](const infoconv::Manual& manual) {
    menus.push_back({folder + "/" + menus_file_name(manual.name), menus_table(manual)});
  };
  const infoconv::ConversionResult result = infoconv::convert_manuals(request);
  if (!report_conversion(result, folder, error)) return false;
  // These paths lie in the temporary folder, which cached_library renames after this returns; they
  // must not be kept for later.
  for (const auto& [path, table] : menus)
    if (!write_file_atomically(path, table, error)) return false;
  return true;
}

// The search path in its order is the origin, so each INFOPATH setting has a directory library of
// its own.
std::string directory_key(const std::vector<std::string>& search_path) {
  return cache_key("dir", joined(search_path, ":"));
}

std::string directory_stamp(const std::vector<std::string>& search_path, const std::string& version) {
  return source_stamp(files_of_directories(search_path), version);
}

// The braces of a ReaderStart hold the library, the configuration and the error, in that order. An
// empty configuration with no error opens the library at its own start.
ReaderStart directory_start(const std::string& root, const std::string& version) {
  const std::vector<std::string> search_path = infoconv::info_search_path();
  if (search_path.empty()) return {"", "", "no Info directory found (INFOPATH, /usr/share/info...)"};
  CachedLibrary library = cached_library(root, directory_key(search_path), directory_stamp(search_path, version),
                                         [&](const std::string& folder, std::string* error) {
    // Runs when there is no generation for the stamp, so a start from the cache does not read the
    // dir files here.
    infoconv::ConversionRequest request;
    request.directory = infoconv::read_directory(search_path);
    request.manual_paths = infoconv::directory_manuals(request.directory, search_path);
    request.with_directory = true;
    if (request.manual_paths.empty()) {
      *error = "no manuals in the dir files of " + joined(search_path, ", ");
      // On false, cached_library removes the temporary folder and hands the message back in
      // library.error.
      return false;
    }
    return convert(request, folder, error);
  });
  if (!library.ok) return {"", "", library.error};
  return {library.folder, "", ""};
}

// The directory's library when it is converted, fresh, and holds this very manual: there
// the manual's references into other manuals lead somewhere. Empty otherwise.
std::string directory_library_holding(const std::string& root, const std::string& version,
                                      const std::vector<std::string>& search_path,
                                      const std::string& manual, const std::string& path) {
  // The directory's stamp looks at every file of the search path: only worth it when the
  // directory has ever been converted.
  const std::string key = directory_key(search_path);
  if (access((root + "/" + key).c_str(), F_OK) != 0) return "";
  const std::string folder = existing_library(root, key, directory_stamp(search_path, version));
  // convert writes one menus file for each manual read, so this file shows that a manual of that
  // name is in the library.
  if (folder.empty() || access((folder + "/" + menus_file_name(manual)).c_str(), R_OK) != 0) return "";
  // The name alone is not enough, as a manual given by path may share it with another on the
  // search path. `path` must already be resolved, because it is compared with a resolved one.
  std::optional<std::string> found = infoconv::find_manual(manual, search_path);
  return found && absolute_path(*found) == path ? folder : "";
}

// Works in four steps: find the manual's file, choose or convert a library, settle which nodes to
// follow, and turn the matched node into a configuration. A failure in any of them returns with
// just the error set.
ReaderStart manual_start(const CommandLine& command, const std::string& root, const std::string& version) {
  const std::vector<std::string> search_path = infoconv::info_search_path();
  std::optional<infoconv::ManualPlace> place = infoconv::look_up_manual(command.manual, search_path);
  if (!place)
    return {"", "", "no manual '" + command.manual + "' (looked in " + joined(search_path, ", ") + ")"};
  // Resolved before use, because the cache key, the stamp and the comparison in
  // directory_library_holding all work on this text.
  const std::string path = absolute_path(place->main_file);
  const std::string manual = infoconv::manual_name_of(path);
  std::string folder = directory_library_holding(root, version, search_path, manual, path);
  const bool own_library = folder.empty();
  if (own_library) {
    // The stamp covers the main file and its numbered subfiles, so a change in another manual does
    // not cause a new conversion.
    CachedLibrary library = cached_library(root, cache_key(manual, path), source_stamp(manual_files(path), version),
                                           [&](const std::string& into, std::string* error) {
      infoconv::ConversionRequest request;
      request.manual_paths = {path};
      return convert(request, into, error);
    });
    if (!library.ok) return {"", "", library.error};
    folder = library.folder;
  }
  // Without nodes on the command line, the node of the dir entry that named the manual.
  const bool entry_node = command.nodes.empty() && !place->node.empty();
  const std::vector<std::string> nodes = entry_node ? std::vector<std::string>{place->node} : command.nodes;
  // A manual's own library opens at its Top; the directory's at the directory.
  if (own_library && nodes.empty()) return {folder, "", ""};

  NodeIndex index;
  std::string error;
  if (!read_node_index(folder, manual, &index, &error)) return {"", "", error};
  // The flag marks the first word as a node's name, not a menu item. It holds for "(sed)Invoking
  // sed" and for a dir entry's node, but not for the words of "sed 'Invoking sed'".
  NodeMatch match = match_node_path(index, nodes, entry_node || command.first_names_node);
  if (!match.node) return {"", "", match.error};
  // The matched line goes along with the document, so that an anchor opens at its own place. An
  // empty result means failure, with the reason in `error`.
  std::string configuration = entry_configuration(folder, std::string(match.node->document), match.node->line, &error);
  if (configuration.empty()) return {"", "", error};
  return {folder, configuration, ""};
}

// The reader runs in the user's one folder for it, whatever the manual, on a link to the
// library there.
void start_reader(const std::string& reader, const ReaderStart& start, std::string* error) {
  // An empty result from either step means that `error` is set, and the reader is not started.
  const std::string home = reader_home(error);
  if (home.empty()) return;
  const std::string configuration = configuration_from_home(home, start.library, start.configuration, error);
  if (!configuration.empty()) exec_reader(reader, home, configuration, error);
}

}  // namespace

// Works out the start, converting if need be, but does not start the reader.
ReaderStart prepare_reader_start(const CommandLine& command, const std::string& own_program) {
  std::string error;
  const std::string root = cache_root(&error);
  if (root.empty()) return {"", "", error};
  const std::string version = converter_version(own_program);
  // "dir" alone (or "(dir)Top") names the directory, as it does for info (a dir file is
  // no manual).
  const bool dir_top = command.nodes.empty() || (command.first_names_node && command.nodes.size() == 1 &&
                                                 command.nodes.front() == "Top");
  // "dir" and "(dir)Top" give the directory. "dir Top" does not: its node is a separate word,
  // first_names_node is false, and manual_start looks for a manual called dir.
  const bool directory = command.manual.empty() || (command.manual == "dir" && dir_top);
  return directory ? directory_start(root, version) : manual_start(command, root, version);
}

// Returns 0 for --help and --version, and 1 for whatever else comes back here.
int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CommandLine command = parse_command_line(argc, argv);
  // Tested first, so an unknown option wins even when --help stands before it.
  if (!command.error.empty()) {
    err << "lumoinfo: " << command.error << "\n";
    return 1;
  }
  if (command.help) {
    out << kUsage;
    return 0;
  }
  if (command.version) {
    out << "lumoinfo " << LUMO_RELEASE << "\n";
    return 0;
  }
  const std::string own_program = argc > 0 ? argv[0] : "lumoinfo";
  // Looked for before the manual is prepared, so that a missing reader is reported without a
  // conversion being run first.
  const std::string reader = find_reader(own_program);
  if (reader.empty()) {
    err << "lumoinfo: cannot find the lumo reader beside lumoinfo or on PATH\n";
    return 1;
  }
  ReaderStart start = prepare_reader_start(command, own_program);
  if (start.error.empty()) start_reader(reader, start, &start.error);
  // Needs no test: the reader takes over when it starts, so coming back from start_reader means
  // that it failed.
  err << "lumoinfo: " << start.error << "\n";
  return 1;
}

}  // namespace lumoinfo
