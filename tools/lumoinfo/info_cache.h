// The per-user cache of converted manuals: $XDG_CACHE_HOME/lumo/info (or ~/.cache/...),
// one folder per manual (or for the whole directory), holding one generation named
// after the state of the files it was converted from. A generation is converted into a
// temporary folder and renamed into place whole, so that a reader never sees half a
// conversion, two lumoinfo at once each find a complete one, and an interrupted
// conversion leaves only a temporary folder that a later run clears away. Everything in
// the cache is readable by its user alone.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lumoinfo {

// The cache's root for this user, from the environment; empty (and *error) when there
// is no absolute XDG_CACHE_HOME and no HOME.
std::string cache_root(std::string* error);
// A base directory of the user's: the environment's `variable` where it is absolute,
// else `home_folder` in HOME; empty and *error (naming `purpose`) when neither is.
std::string base_directory(const char* variable, const char* home_folder, const char* purpose,
                           std::string* error);

// The files a manual is read from: its main file and, beside it, the subfiles of a
// split manual (the main file's name without compression suffix, "-", a number, any
// compression suffix).
std::vector<std::string> manual_files(const std::string& main_file);

// Every file of the given directories (the Info search path), for the directory of all
// manuals: a changed dir file or manual anywhere on the path changes the stamp.
std::vector<std::string> files_of_directories(const std::vector<std::string>& directories);

// A short text that changes whenever one of the files changes (name, size, time of last
// change) or the converter does (`converter_version`).
std::string source_stamp(const std::vector<std::string>& files, const std::string& converter_version);

// A digest of `text` as 16 hex digits, for names of files in the cache.
std::string text_digest(const std::string& text);

// The cache folder's name for a manual or the directory: its name made safe, and a
// digest of where it comes from, so that two manuals of one name never share a folder.
std::string cache_key(const std::string& name, const std::string& origin);

// Writes a library into the given (empty, private) folder; false and *error when it
// could not.
using Converter = std::function<bool(const std::string& folder, std::string* error)>;

struct CachedLibrary {
  bool ok = false;
  bool converted = false;  // this call converted it (else it was there already)
  std::string folder;      // the generation's folder
  std::string error;
};

// The generation of `key` for `stamp` under `root`: the one there, else converted now.
// Older generations and abandoned temporary folders of the key are removed.
CachedLibrary cached_library(const std::string& root, const std::string& key,
                             const std::string& stamp, const Converter& convert);

// The generation's folder of `key` for `stamp` when it is there (and private); empty
// otherwise. Nothing is created or converted.
std::string existing_library(const std::string& root, const std::string& key, const std::string& stamp);

// `path` made when missing (0700) and then held to being a real folder of this user that
// nobody else may write into; false and *error otherwise.
bool make_private_folder(const std::string& path, std::string* error);

// `path` and the folders above it made as mkdir -p makes them (they may be shared ones).
bool make_parents(const std::string& path, std::string* error);

// Writes `text` to `path` through a temporary file renamed over it, readable by the
// user alone.
bool write_file_atomically(const std::string& path, const std::string& text, std::string* error);

}  // namespace lumoinfo
