// The reader's working directory and its links to converted libraries.

#include "reader_home.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "info_cache.h"

namespace lumoinfo {
namespace {

constexpr const char* kLinksFolder = "lib";
constexpr const char* kDefaultConfiguration = "lumo";

std::string link_target(const std::string& link) {
  char target[PATH_MAX];
  const ssize_t length = readlink(link.c_str(), target, sizeof target);
  return length > 0 && static_cast<std::size_t>(length) < sizeof target
             ? std::string(target, static_cast<std::size_t>(length))
             : "";
}

// The link is made beside its place and renamed over it, so that a reader started at
// the same time never meets a half-made or missing one.
// *made tells whether the link was new.
bool point_link_at(const std::string& link, const std::string& target, bool* made, std::string* error) {
  *made = false;
  if (link_target(link) == target) return true;
  const std::string temporary = link + ".new-" + std::to_string(getpid());
  unlink(temporary.c_str());
  if (symlink(target.c_str(), temporary.c_str()) != 0 || rename(temporary.c_str(), link.c_str()) != 0) {
    *error = "cannot make the link " + link + ": " + std::strerror(errno);
    unlink(temporary.c_str());
    return false;
  }
  *made = true;
  return true;
}

void clear_dead_links(const std::string& links) {
  DIR* dir = opendir(links.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    const std::string path = links + "/" + entry->d_name;
    struct stat info;
    if (entry->d_name[0] != '.' && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        stat(path.c_str(), &info) != 0)
      unlink(path.c_str());
  }
  closedir(dir);
}

}  // namespace

std::string reader_home(std::string* error) {
  const std::string base = base_directory("XDG_CONFIG_HOME", ".config", "the reader to run in", error);
  if (base.empty()) return "";
  const std::string folder = base + "/lumoinfo";
  std::string ignored;
  // Once the folder is there, a mkdir that finds it and an lstat.
  if (make_private_folder(folder, &ignored)) return folder;
  if (!make_parents(folder.substr(0, folder.rfind('/')), error) || !make_private_folder(folder, error)) return "";
  return folder;
}

std::string configuration_from_home(const std::string& home, const std::string& library,
                                    const std::string& configuration, std::string* error) {
  const std::string links = home + "/" + kLinksFolder;
  const std::string name = cache_key("L", library);
  bool made = false;
  if (!make_private_folder(links, error) || !point_link_at(links + "/" + name, library, &made, error)) return "";
  if (made) clear_dead_links(links);
  return std::string(kLinksFolder) + "/" + name + "/" +
         (configuration.empty() ? kDefaultConfiguration : configuration);
}

}  // namespace lumoinfo
