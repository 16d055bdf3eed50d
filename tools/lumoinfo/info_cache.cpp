// The cache of converted manuals: where it is, when a generation is fresh, and the
// conversion into a temporary folder renamed into place.

#include "info_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace lumoinfo {
namespace {

// Finds or makes the folder of a converted manual, root/key/g-stamp. The stamp hashes the
// converter's version and the state of the source files, so a generation counts as fresh when a
// folder of that name exists, and no separate record is kept. cached_library checks the folders
// from the one above the root downwards, then returns the generation it finds or lets the caller's
// converter fill a temporary sibling that is renamed into place. existing_library makes the same
// lookup without creating anything.
constexpr mode_t kPrivateFolder = 0700;
constexpr const char* kGenerationPrefix = "g-";
constexpr const char* kTemporaryPrefix = ".tmp-";
// A temporary folder this old belongs to a conversion that was interrupted; a younger
// one may be another lumoinfo converting right now.
constexpr std::time_t kAbandonedAfterSeconds = 600;
constexpr std::size_t kLongestNamePart = 40;

// Folds one field into a running hash: the result goes back in as `hash` for the next field. Bytes
// are read as unsigned char, so that one above 7Fh is not sign-extended into the upper bits, and
// the product wraps modulo 2^64.
std::uint64_t fnv1a(std::uint64_t hash, const std::string& bytes) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * kPrime;
  return (hash ^ 0xFF) * kPrime;  // a field end, so that "ab","c" differs from "a","bc"
}
constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;

// Zero-padded to a fixed 16 digits, which with the final null fill the 17 bytes: 255 gives
// 00000000000000ff.
std::string hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Reads errno, so it must be called before anything else can change it.
std::string system_error(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Takes off one suffix at most: "sed.info.gz" gives "sed.info", but "a.gz.xz" gives "a.gz".
std::string without_compression(const std::string& name) {
  for (const char* suffix : {".gz", ".xz", ".bz2"})
    if (ends_with(name, suffix)) return name.substr(0, name.size() - std::strlen(suffix));
  return name;
}

// A folder that cannot be opened counts as empty. The names are sorted because readdir promises no
// order, and source_stamp hashes files in the order given: unsorted, an unchanged folder could get
// a new stamp.
std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// A folder of the cache must be a real folder of this user that nobody else may write
// into: otherwise another user could put a library of their choosing in front of us.
bool is_private_folder(const std::string& path, std::string* error) {
  struct stat info;
  // lstat judges a symbolic link as itself, so a link to a folder fails the S_ISDIR test below.
  if (lstat(path.c_str(), &info) != 0) {
    *error = system_error("cannot use", path);
    return false;
  }
  // Of the permissions, the write bits for group and others decide: 0755 passes, 0775 does not.
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & (S_IWGRP | S_IWOTH))) {
    *error = path + " is not a folder of your own that only you can write: the cache is not used";
    return false;
  }
  return true;
}

void remove_folder(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

// Measures from the folder's own last change; one that has vanished meanwhile is not abandoned, as
// there is nothing to remove.
bool is_abandoned(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && std::time(nullptr) - info.st_mtime > kAbandonedAfterSeconds;
}

// `current` is a bare name such as "g-" and the stamp, not a path. Entries with neither prefix are
// left alone.
void clear_old_generations(const std::string& key_folder, const std::string& current) {
  for (const std::string& name : folder_entries(key_folder)) {
    const std::string path = key_folder + "/" + name;
    if (name.rfind(kGenerationPrefix, 0) == 0 && name != current) remove_folder(path);
    if (name.rfind(kTemporaryPrefix, 0) == 0 && is_abandoned(path)) remove_folder(path);
  }
}

}  // namespace

bool make_private_folder(const std::string& path, std::string* error) {
  // A folder already there is no failure: is_private_folder then decides whether it will do, which
  // also covers another process making it at the same moment. mkdir makes one level, so the parent
  // must exist.
  if (mkdir(path.c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
    *error = system_error("cannot create", path);
    return false;
  }
  return is_private_folder(path, error);
}

// The parents above the cache's own folders may be shared ones; only the folders from
// "lumo" on are held to being private.
bool make_parents(const std::string& path, std::string* error) {
  std::error_code failure;
  std::filesystem::create_directories(path, failure);
  if (failure) {
    *error = "cannot create " + path + ": " + failure.message();
    return false;
  }
  return true;
}

// The variable's value is used as it stands, while `home_folder` is appended to HOME:
// XDG_CACHE_HOME=/var/c gives /var/c, HOME=/home/u gives /home/u/.cache.
std::string base_directory(const char* variable, const char* home_folder, const char* purpose,
                           std::string* error) {
  const char* xdg = std::getenv(variable);
  // A relative XDG_... folder is to be ignored, as the base directory rules say.
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/" + home_folder;
  *error = std::string("neither ") + variable + " nor HOME names a folder for " + purpose;
  return "";
}

std::string cache_root(std::string* error) {
  const std::string base = base_directory("XDG_CACHE_HOME", ".cache", "the cache", error);
  return base.empty() ? "" : base + "/lumo/info";
}

// For /usr/share/info/sed.info.gz the stem is "sed.info-": sed.info-1.gz and sed.info-2 are taken,
// sed.info-old is not. Subfiles follow in name order, "-10" before "-2", which is enough for a
// stamp.
std::vector<std::string> manual_files(const std::string& main_file) {
  std::vector<std::string> files{main_file};
  const std::size_t slash = main_file.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : main_file.substr(0, slash);
  const std::string stem =
      without_compression(slash == std::string::npos ? main_file : main_file.substr(slash + 1)) + "-";
  for (const std::string& name : folder_entries(folder)) {
    if (name.rfind(stem, 0) != 0) continue;
    const std::string number = without_compression(name.substr(stem.size()));
    if (!number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      files.push_back(folder + "/" + name);
  }
  return files;
}

std::vector<std::string> files_of_directories(const std::vector<std::string>& directories) {
  std::vector<std::string> files;
  for (const std::string& folder : directories)
    for (const std::string& name : folder_entries(folder)) files.push_back(folder + "/" + name);
  return files;
}

// The contents are not read. The paths and their order count too, so a reordered search path gives
// another stamp.
std::string source_stamp(const std::vector<std::string>& files, const std::string& converter_version) {
  std::uint64_t hash = fnv1a(kFnvBasis, converter_version);
  for (const std::string& file : files) {
    hash = fnv1a(hash, file);
    struct stat info;
    if (stat(file.c_str(), &info) != 0) {
      // An unreadable entry still leaves its mark, so that the stamp changes once the file
      // appears.
      hash = fnv1a(hash, "missing");
      continue;
    }
    hash = fnv1a(hash, std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
                           std::to_string(info.st_mtim.tv_nsec) + ":" + std::to_string(info.st_ino));
  }
  return hex(hash);
}

std::string text_digest(const std::string& text) { return hex(fnv1a(kFnvBasis, text)); }

// The name is cut to 40 bytes, and bytes outside the plain set become '_': "a/b c" starts the key
// as "a_b_c-". The digest of the origin keeps apart names that become alike this way.
std::string cache_key(const std::string& name, const std::string& origin) {
  std::string safe;
  for (char c : name.substr(0, kLongestNamePart)) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '+' || c == '.';
    safe += plain ? c : '_';
  }
  // The "m" keeps the key from being empty at the front or a hidden name: ".x" becomes "m.x".
  if (safe.empty() || safe[0] == '.') safe.insert(0, "m");
  return safe + "-" + text_digest(origin);
}

CachedLibrary cached_library(const std::string& root, const std::string& key,
                             const std::string& stamp, const Converter& convert) {
  CachedLibrary result;
  const std::string key_folder = root + "/" + key;
  const std::string generation = std::string(kGenerationPrefix) + stamp;
  // Set before anything is known to exist: callers must look at `ok` before they use `folder`.
  result.folder = key_folder + "/" + generation;

  // `root` must have two folders above its last part: from /home/u/.cache/lumo/info this takes
  // /home/u/.cache/lumo, and the parents made below end at /home/u/.cache.
  const std::string lumo_folder = root.substr(0, root.rfind('/'));
  if (!make_parents(lumo_folder.substr(0, lumo_folder.rfind('/')), &result.error) ||
      !make_private_folder(lumo_folder, &result.error) || !make_private_folder(root, &result.error) ||
      !make_private_folder(key_folder, &result.error))
    return result;

  struct stat info;
  if (lstat(result.folder.c_str(), &info) == 0) {
    result.ok = is_private_folder(result.folder, &result.error);
    return result;
  }

  // Made inside the key's folder, so that the rename stays within one parent. mkdtemp writes the
  // final name over the X's and creates the folder as 0700, the mode the generation keeps.
  std::string temporary = key_folder + "/" + kTemporaryPrefix + "XXXXXX";
  if (!mkdtemp(temporary.data())) {
    result.error = system_error("cannot create a folder in", key_folder);
    return result;
  }
  // The mask belongs to the whole process, so it is put back right after the conversion; meanwhile
  // new files get no group or other permissions.
  const mode_t old_mask = umask(077);
  const bool written = convert(temporary, &result.error);
  umask(old_mask);
  if (!written) {
    remove_folder(temporary);
    rmdir(key_folder.c_str());  // only when nothing else is in it
    return result;
  }
  if (rename(temporary.c_str(), result.folder.c_str()) != 0) {
    // Another lumoinfo put the same generation in place first: theirs is as good.
    const int failure = errno;
    remove_folder(temporary);
    // rename reports one of these two when the target folder exists and is not empty. `converted`
    // then stays false, yet the call succeeds.
    if (failure != EEXIST && failure != ENOTEMPTY) {
      // remove_folder may have changed errno, which system_error is about to read.
      errno = failure;
      result.error = system_error("cannot put in place", result.folder);
      return result;
    }
  } else {
    result.converted = true;
  }
  // Reached once the new generation is in place, so a failed conversion leaves the older ones
  // standing.
  clear_old_generations(key_folder, generation);
  result.ok = true;
  return result;
}

std::string existing_library(const std::string& root, const std::string& key, const std::string& stamp) {
  const std::string folder = root + "/" + key + "/" + kGenerationPrefix + stamp;
  std::string ignored;
  // Checks from the root down and stops at the first folder that fails. The reasons are dropped,
  // since a missing generation is an ordinary answer here.
  return is_private_folder(root, &ignored) && is_private_folder(root + "/" + key, &ignored) &&
                 is_private_folder(folder, &ignored)
             ? folder
             : "";
}

// The temporary file lies beside the target so that rename can replace it in one step; mkstemp
// creates it for the user alone.
bool write_file_atomically(const std::string& path, const std::string& text, std::string* error) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    *error = system_error("cannot create", temporary);
    return false;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take just part of the text, so the loop goes on from `done`; an interrupted call
    // is repeated, and any other failure shows as `done` falling short.
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool all_written = done == text.size();
  // close comes first in the condition, so the descriptor is closed even after a short write, and
  // a failure reported by close counts as well.
  const bool complete = close(fd) == 0 && all_written;
  if (!complete || rename(temporary.c_str(), path.c_str()) != 0) {
    *error = system_error("cannot write", path);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace lumoinfo
